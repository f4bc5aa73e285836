/*
 * Keeps what the options page shows in m_state and writes the player's choices to the settings.
 * Show rebuilds that state from the file, and SetMode refills the action texts for the chosen
 * control type. TypeKey and PickKey meet in StoreKey, which needs keyboard mode and compares the
 * new key with the texts of the other actions, so those texts must be filled first. A failed write
 * does not undo m_state; the caller learns of it from the return value.
 */
#include "Launcher/OptionsPageModel.h"

#include "Base/AsciiCase.h"
#include "Base/SettingsContract.h"

#include <cstdio>

namespace {

using settings::Key;

// The page writes the map through the Map edit as "MAP"; the key is the same one.
constexpr Key kMapEditKey{"Controls_Keyboard", "MAP", "M", "M"};
// The page's own defaults for the two axes, shown as the controller dialog names them.
constexpr Key kPageForwardBackward{"Controls_Joystick", "ForwardBackward", "Y-Axis", nullptr};
constexpr Key kPageLeftRight{"Controls_Joystick", "LeftRight", "X-Axis", nullptr};

// Actions other than kMap index the settings table directly, so its order must match the action
// constants. The index is not checked here: callers keep it below kActions.
const Key& KeyboardKey(size_t action)
{
    return action == OptionsPageModel::kMap ? kMapEditKey : settings::kKeyboard[action];
}

// "Button 1" .. "Button 12" as the controller dialog names buttons; 0 for anything else.
int DialogButtonNumber(std::string_view value)
{
    constexpr std::string_view kPrefix = "Button ";
    // One or two characters must follow the prefix, so "Button " and "Button 123" both give 0.
    if (value.substr(0, kPrefix.size()) != kPrefix || value.size() > kPrefix.size() + 2 || value.size() == kPrefix.size())
        return 0;
    int number = 0;
    for (char c : value.substr(kPrefix.size())) {
        if (c < '0' || c > '9')
            return 0;
        number = number * 10 + (c - '0');
    }
    // A leading zero is refused: "Button 3" gives 3, but "Button 03" gives 0.
    return number >= 1 && number <= settings::kButtonCount && value[kPrefix.size()] != '0' ? number : 0;
}

}  // namespace

OptionsPageModel::OptionsPageModel(const LauncherSettings& settings, std::function<void(const std::string&)> runScript)
    : m_settings(settings), m_runScript(std::move(runScript))
{
}

bool OptionsPageModel::Show()
{
    // Clearing first means a screen size or quality the page does not offer shows as no choice,
    // not as the one shown before.
    m_state = {};
    const int width = m_settings.ReadInt(settings::kWidth);
    const int height = m_settings.ReadInt(settings::kHeight);
    for (size_t i = 0; i < settings::kResolutions.size(); ++i)
        if (settings::kResolutions[i].width == width && settings::kResolutions[i].height == height)
            m_state.resolution = i;
    const std::string quality = m_settings.Read(settings::kTextureQuality);
    if (EqualsIgnoreCase(quality, "MEDIUM"))
        m_state.quality = Quality::Medium;
    else if (EqualsIgnoreCase(quality, "HIGH"))
        m_state.quality = Quality::High;
    const std::string type = m_settings.Read(settings::kControlType);
    if (EqualsIgnoreCase(type, settings::kKeyboardControl))
        return FillKeyboard();
    if (EqualsIgnoreCase(type, settings::kJoystickControl))
        FillJoystick();
    // In joystick mode or with an unknown control type nothing was written, so there is no failure
    // to report.
    return true;
}

bool OptionsPageModel::SetResolution(size_t index)
{
    // An index outside the table changes nothing, and true here means that no write failed.
    if (index >= settings::kResolutions.size())
        return true;
    const settings::Resolution& r = settings::kResolutions[index];
    // The && stops at the first failure: when the width is refused, the height is not written. The
    // page shows the new choice either way.
    const bool stored = m_settings.Write(settings::kWidth, std::to_string(r.width)) &&
                        m_settings.Write(settings::kHeight, std::to_string(r.height));
    m_state.resolution = index;
    return stored;
}

bool OptionsPageModel::SetQuality(Quality quality)
{
    const bool stored = m_settings.Write(settings::kTextureQuality,
                                         quality == Quality::High ? settings::kQualityHigh : settings::kQualityMedium);
    m_state.quality = quality;
    // The script runs even when the setting could not be stored; an empty function is skipped, as
    // calling it would throw.
    if (m_runScript)
        m_runScript(ScriptFor(quality));
    return stored;
}

const char* OptionsPageModel::ScriptFor(Quality quality)
{
    return quality == Quality::High ? "Data\\Config\\High.sh" : "Data\\Config\\Medium.sh";
}

bool OptionsPageModel::SetMode(Mode mode)
{
    if (mode == Mode::Unknown)
        return true;
    const bool keyboard = mode == Mode::Keyboard;
    const bool stored =
        m_settings.Write(settings::kControlType, keyboard ? settings::kKeyboardControl : settings::kJoystickControl);
    if (!keyboard) {
        FillJoystick();
        return stored;
    }
    // Called in a statement of its own, so that a refused control type does not short-circuit it
    // and leave the edits unfilled.
    const bool filled = FillKeyboard();
    return stored && filled;
}

bool OptionsPageModel::FillKeyboard()
{
    m_state.mode = Mode::Keyboard;
    bool stored = true;
    for (size_t i = 0; i < kActions; ++i) {
        m_state.texts[i] = NormaliseKey(m_settings.Read(KeyboardKey(i)));
        // A refused write is remembered but does not end the loop, so the remaining edits still
        // get their texts.
        if (!WriteKey(i, m_state.texts[i]))
            stored = false;
    }
    return stored;
}

void OptionsPageModel::FillJoystick()
{
    m_state.mode = Mode::Joystick;
    const std::string forward = AxisDisplay(m_settings.Read(kPageForwardBackward));
    const std::string side = AxisDisplay(m_settings.Read(kPageLeftRight));
    // One axis serves two opposite actions, so both edits of a pair show the same text.
    m_state.texts[kForward] = m_state.texts[kBackward] = forward;
    m_state.texts[kTurnLeft] = m_state.texts[kTurnRight] = side;
    // Buttons fill the edits from kJump upwards, so kJoystickButtons may have at most five entries
    // (indexes 4 to 8) before this runs past the texts.
    for (size_t b = 0; b < settings::kJoystickButtons.size(); ++b)
        m_state.texts[kJump + b] = ButtonDisplay(m_settings.Read(settings::kJoystickButtons[b]));
}

bool OptionsPageModel::WriteKey(size_t action, const std::string& name)
{
    return m_settings.Write(KeyboardKey(action), name);
}

OptionsPageModel::KeyOutcome OptionsPageModel::TypeKey(size_t action, std::string_view typed)
{
    return StoreKey(action, NormaliseKey(typed));
}

OptionsPageModel::KeyOutcome OptionsPageModel::PickKey(size_t action, std::string_view name)
{
    // The name is taken as given, without the normalising a typed key gets.
    return StoreKey(action, std::string(name));
}

OptionsPageModel::KeyOutcome OptionsPageModel::StoreKey(size_t action, std::string name)
{
    if (action >= kActions || m_state.mode != Mode::Keyboard || name.empty())
        return KeyOutcome::Ignored;
    // The action's own text is left out, so choosing the key it already has is stored again, not
    // refused. Letter case is ignored: while kJump shows "SPACE", "space" for kCam gives InUse.
    for (size_t other = 0; other < kActions; ++other)
        if (other != action && EqualsIgnoreCase(m_state.texts[other], name))
            return KeyOutcome::InUse;
    m_state.texts[action] = name;
    return WriteKey(action, name) ? KeyOutcome::Stored : KeyOutcome::NotSaved;
}

std::array<std::string, OptionsPageModel::kActions> OptionsPageModel::BoundKeysFor(size_t action) const
{
    std::array<std::string, kActions> bound = m_state.texts;
    // The action's own key is blanked so that it stays selectable on the on-screen keyboard.
    if (action < kActions)
        bound[action].clear();
    return bound;
}

// Only names the game understands are stored: an action the dialog could not assign,
// or a button the file cannot name, keeps what the file holds.
bool OptionsPageModel::ApplyController(const ControllerChoice& choice)
{
    bool stored = m_settings.Write(settings::kControllerName, choice.controllerName);
    // `first` is the lower action of a neighbouring pair: kForward also sets kBackward, and
    // kTurnLeft also sets kTurnRight. Only the assignment of the lower one is read.
    const auto axis = [&](const Key& key, size_t first) {
        const std::string& value = choice.assigned[first];
        if (settings::AxisIndex(value) < 0)
            return;
        // Write stands before `&& stored` so that an earlier failure cannot skip it; the order
        // matters for the buttons below as well.
        stored = m_settings.Write(key, value) && stored;
        m_state.texts[first] = m_state.texts[first + 1] = AxisDisplay(value);
    };
    axis(settings::kForwardBackwardAxis, kForward);
    axis(settings::kLeftRightAxis, kTurnLeft);
    for (size_t b = 0; b < settings::kJoystickButtons.size(); ++b) {
        const int number = DialogButtonNumber(choice.assigned[kJump + b]);
        if (number == 0)
            continue;
        char name[16];
        // The file pads the number to two digits and the page does not: "Button 3" is stored as
        // "Button_03" and shown as "But 3".
        std::snprintf(name, sizeof name, "Button_%02d", number);
        stored = m_settings.Write(settings::kJoystickButtons[b], name) && stored;
        m_state.texts[kJump + b] = "But " + std::to_string(number);
    }
    return stored;
}

std::string OptionsPageModel::AxisDisplay(std::string_view value)
{
    if (EqualsIgnoreCase(value, "X-ROTATION"))
        return "X-Rot";
    if (EqualsIgnoreCase(value, "Y-ROTATION"))
        return "Y-Rot";
    return std::string(value);
}

std::string OptionsPageModel::ButtonDisplay(std::string_view value)
{
    const int number = settings::ButtonNumber(value);
    // A value without a positive button number is shown as it stands in the settings.
    return number > 0 ? "But " + std::to_string(number) : std::string(value);
}

// Normalising a result again changes nothing (" " gives "SPACE", which stays "SPACE").
// FillKeyboard needs this, as it passes in names that were stored normalised before.
std::string OptionsPageModel::NormaliseKey(std::string_view typed)
{
    if (typed == " ")
        return "SPACE";
    if (typed.size() == 1 && typed[0] >= 'a' && typed[0] <= 'z')
        return std::string(1, static_cast<char>(typed[0] - 'a' + 'A'));
    return std::string(typed);
}
