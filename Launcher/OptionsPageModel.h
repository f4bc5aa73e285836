#pragma once
#include "Launcher/LauncherSettings.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// What the options page shows and stores, without a window: the screen size, the
// texture quality, the control type and the nine action edits. Every choice is written
// to Settings.ini the moment it is made; each call that writes says whether all its
// writes were stored, so the page can tell the player when the file refuses them.
//
// Keyboard mode: the edits hold key names; showing the page stores what it shows (the
// launcher's defaults for missing keys, a lower-case letter upper-cased). A typed key
// that another action holds already is refused and the action keeps its key. Joystick
// mode: the edits show the controller's assignments in short forms ("Y-Axis", "X-Rot",
// "But 3") and are never written to the keyboard section.
class OptionsPageModel final {
public:
    enum class Mode { Keyboard, Joystick, Unknown };
    enum class Quality { Medium, High };
    static constexpr size_t kActions = 9;  // in the order of settings::kActions
    static constexpr size_t kForward = 0, kBackward = 1, kTurnLeft = 2, kTurnRight = 3, kJump = 4, kCam = 5,
                            kPU1 = 6, kPU2 = 7, kMap = 8;

    struct State {
        std::optional<size_t> resolution;  // index into settings::kResolutions
        std::optional<Quality> quality;
        Mode mode = Mode::Unknown;
        std::array<std::string, kActions> texts;  // what each action's edit shows
    };

    enum class KeyOutcome {
        Stored,     // the key is the action's now
        InUse,      // another action holds it: nothing changed
        Ignored,    // nothing to store (an empty text, joystick mode)
        NotSaved,   // the file refused the write; the edit shows the key all the same
    };

    // What the controller dialog hands back on OK: the controller's name and, per
    // action, an axis name ("Y-Axis"), a button name ("Button 3") or anything else for
    // an action it could not assign.
    struct ControllerChoice {
        std::string controllerName;
        std::array<std::string, kActions> assigned;
    };

    // `runScript` starts one of the installation's texture scripts by its game path.
    OptionsPageModel(const LauncherSettings& settings, std::function<void(const std::string&)> runScript);

    // Reads the file afresh; in keyboard mode stores the nine keys it shows. False when
    // a write failed.
    bool Show();
    bool SetResolution(size_t index);
    bool SetQuality(Quality quality);
    // Stores the control type, then fills the edits for it as Show does.
    bool SetMode(Mode mode);
    // The edit of `action` now holds `typed` (one typed character, normally).
    KeyOutcome TypeKey(size_t action, std::string_view typed);
    // A key chosen on the on-screen keyboard; refused like a typed one.
    KeyOutcome PickKey(size_t action, std::string_view name);
    // What the on-screen keyboard greys for `action`: the other actions' keys.
    std::array<std::string, kActions> BoundKeysFor(size_t action) const;
    bool ApplyController(const ControllerChoice& choice);

    const State& Shown() const { return m_state; }

    // Short forms of joystick values on the page.
    static std::string AxisDisplay(std::string_view value);
    static std::string ButtonDisplay(std::string_view value);
    // A typed key as stored: a blank as "SPACE", one lower-case letter upper-cased.
    static std::string NormaliseKey(std::string_view typed);
    static const char* ScriptFor(Quality quality);

private:
    bool FillKeyboard();
    void FillJoystick();
    bool WriteKey(size_t action, const std::string& name);
    KeyOutcome StoreKey(size_t action, std::string name);

    const LauncherSettings& m_settings;
    std::function<void(const std::string&)> m_runScript;
    State m_state;
};
