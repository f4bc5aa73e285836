#pragma once

// The settings file both programs share, as the game names it. Paths match
// without regard to case, so it lives in the installation's Data/config/.
inline constexpr const char* kSettingsFile = "\\data\\config\\Settings.ini";
