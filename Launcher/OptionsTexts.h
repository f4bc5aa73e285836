#pragma once

// The texts of the options page and its dialogs that are the launcher's own.
namespace options_texts {

inline constexpr const char* kSettingsNotSaved =
    "The settings could not be saved: the file data\\config\\Settings.ini cannot be written "
    "(is it read-only, or its folder missing?). The setting shown is not in effect.";
inline constexpr const char* kNoControllers = "No Controllers Found...";
inline constexpr const char* kControllerCaption = "Select Controller";
// The desktop's joystick tester, started by Calibrate where it is installed.
inline constexpr const char* kCalibrationTool = "jstest-gtk";

}  // namespace options_texts
