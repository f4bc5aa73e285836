/*
 * Gathers keyboard, mouse and controller into state that the game queries between polls. Poll
 * takes one snapshot per call: controller values are overwritten, action flags are cleared and
 * raised again from the keys that are down, and mouse buttons and cursor are brought up to date.
 * Keys reach actions in two ways, through bindings that BindKey changes and through fixed scan
 * codes that always apply. Mouse presses arrive separately through SetMouseButton and are only
 * released by polling. A script can take the place of the keyboard.
 */
#include "torvStatic/Input/InputDevice.h"

#include "Platform/GameWindow.h"
#include "torvStatic/Input/InputScript.h"
#include "Base/KeyNameTable.h"

#include <utility>

namespace {

// DirectInput scan codes of the keys Poll listens to itself.
constexpr int kKeyUp = 0xC8, kKeyDown = 0xD0, kKeyLeft = 0xCB, kKeyRight = 0xCD;
// F12 also stands in kFixedKeys, so one press raises both the screenshot action and action 383.
constexpr int kKeyLeftCtrl = 0x1D, kKeyF12 = 0x58, kKeyPause = 0xC5;

// Keys that set an action of their own, whatever the bindings say.
constexpr std::pair<int, int> kFixedKeys[] = {
    {0x0E, InputDevice::kActionBackspace}, {0x1C, InputDevice::kActionEnter},
    {0x2A, InputDevice::kActionShift},     {0x36, InputDevice::kActionShift},
    {0x3A, InputDevice::kActionCapsLock},  {0x39, InputDevice::kActionSpace},
    {0x01, InputDevice::kActionEscape},
    // Letters A..Z in action order.
    {0x1E, 336}, {0x30, 337}, {0x2E, 338}, {0x20, 339}, {0x12, 340}, {0x21, 341}, {0x22, 342},
    {0x23, 343}, {0x17, 344}, {0x24, 345}, {0x25, 346}, {0x26, 347}, {0x32, 348}, {0x31, 349},
    {0x18, 350}, {0x19, 351}, {0x10, 352}, {0x13, 353}, {0x1F, 354}, {0x14, 355}, {0x16, 356},
    {0x2F, 357}, {0x11, 358}, {0x2D, 359}, {0x15, 360}, {0x2C, 361},
    // Digits 1..9 and 0, main row and number pad alike.
    {0x02, 362}, {0x03, 363}, {0x04, 364}, {0x05, 365}, {0x06, 366}, {0x07, 367}, {0x08, 368},
    {0x09, 369}, {0x0A, 370}, {0x0B, 371},
    {0x4F, 362}, {0x50, 363}, {0x51, 364}, {0x4B, 365}, {0x4C, 366}, {0x4D, 367}, {0x47, 368},
    {0x48, 369}, {0x49, 370}, {0x52, 371},
    // F1..F15.
    {0x3B, 372}, {0x3C, 373}, {0x3D, 374}, {0x3E, 375}, {0x3F, 376}, {0x40, 377}, {0x41, 378},
    {0x42, 379}, {0x43, 380}, {0x44, 381}, {0x57, 382}, {0x58, 383}, {0x64, 384}, {0x65, 385},
    {0x66, 386},
    {0x38, InputDevice::kActionLeftAlt},   {0xB8, InputDevice::kActionRightAlt},
    {0x0D, InputDevice::kActionVolumeUp},  {0x4E, InputDevice::kActionVolumeUp},
    {0xB0, InputDevice::kActionVolumeUp},
    {0x0C, InputDevice::kActionVolumeDown}, {0x4A, InputDevice::kActionVolumeDown},
    {0xAE, InputDevice::kActionVolumeDown},
};

// Indexed like m_mouseButtons: button 1 is left, 2 is middle, 3 is right.
constexpr uint8_t kButtonMasks[3] = {DesktopPointer::kLeft, DesktopPointer::kMiddle, DesktopPointer::kRight};
// Scales raw axis values: 5000 becomes 0.5 and -10000 becomes -1.
constexpr float kRawToUnit = 0.0001f;

}  // namespace

// A null pointer argument is replaced by a default DesktopPointer, so m_pointer can be used
// without a test everywhere else.
InputDevice::InputDevice(std::unique_ptr<DesktopPointer> pointer)
    : m_pointer(pointer ? std::move(pointer) : std::make_unique<DesktopPointer>())
{
    // Until BindKey is called, bindable actions are raised only by the fixed keys.
    m_bindings.fill(kUnbound);
    int desktopWidth = 0, desktopHeight = 0;
    GameWindow::DesktopSize(desktopWidth, desktopHeight);  // 0 x 0 before video is up
    // The cursor's home starts at the desktop's centre: 1920 x 1080 gives 960, 540.
    m_homeX = desktopWidth / 2;
    m_homeY = desktopHeight / 2;
}

int32_t InputDevice::Init()
{
    m_keyboard.Start();
    m_controllers.Open(m_selectedJoystick);
    m_joystickPresent = m_controllers.Count() > 0;
    // The result is 0 even without a keyboard or controller; polling copes with either being
    // absent.
    return 0;
}

void InputDevice::Poll()
{
    PollController();
    // Must come before PollKeyboard, which only raises flags; without it a released key would stay
    // down. It also ends whatever SetKeyState put in, so such a value lasts until the next Poll at
    // most.
    m_actions.fill(0);
    PollKeyboard();
    PollMouseButtons();
    PollCursor();
}

void InputDevice::FollowScript(const InputScript* script)
{
    // The script is borrowed and must outlive its use here. Null hands control back to the
    // keyboard; either way counting restarts at frame 0.
    m_script = script;
    m_scriptFrame = 0;
}

void InputDevice::PollController()
{
    ControllerReading reading;
    // When no reading can be had, axes, buttons and hat keep the values of the last one.
    if (!m_controllers.Read(reading))
        return;
    for (size_t i = 0; i < m_joystickAxes.size(); ++i)
        m_joystickAxes[i] = static_cast<float>(reading.axes[i]) * kRawToUnit;
    m_joystickButtons = reading.buttons;
    m_joystickPov = reading.pov == ControllerReading::kPovCentred ? kPovCentred
                                                                   : static_cast<float>(reading.pov / 100);
}

// Flags are only ever set here, so several keys can raise one action.
void InputDevice::PollKeyboard()
{
    KeyboardScanCodes::State keys;
    if (m_script) {
        // Advances one script frame per Poll, so playback follows the number of polls and not the
        // time passed.
        m_script->KeysAt(m_scriptFrame++, keys);
    } else {
        if (!m_keyboard.Started())
            return;  // no keyboard: key-driven actions stay 0
        m_keyboard.ReadState(keys);
    }

    // Movement can come from the bound key or from the arrow keys below, which work whatever is
    // bound.
    for (int action : {kActionForward, kActionBackward, kActionTurnLeft, kActionTurnRight})
        SetBoundWhenDown(keys, action);
    SetWhenDown(keys, kKeyUp, kActionForward);
    SetWhenDown(keys, kKeyDown, kActionBackward);
    SetWhenDown(keys, kKeyLeft, kActionTurnLeft);
    SetWhenDown(keys, kKeyRight, kActionTurnRight);
    SetWhenDown(keys, kKeyLeftCtrl, kActionLeftCtrl);
    SetBoundWhenDown(keys, kActionJump);
    SetBoundWhenDown(keys, kActionCam);
    SetWhenDown(keys, kKeyF12, kActionScreenshot);
    SetWhenDown(keys, kKeyPause, kActionPause);
    // 277 and M's letter action are looked at although nothing binds them.
    for (int action : {kActionPowerUp1, kActionPowerUp2, kActionMap, kActionUnbound277, kActionLetterA + ('M' - 'A')})
        SetBoundWhenDown(keys, action);
    // The order against the bound keys does not matter, since no step here lowers a flag.
    for (const auto& [scanCode, action] : kFixedKeys)
        SetWhenDown(keys, scanCode, action);
}

void InputDevice::SetWhenDown(const KeyboardScanCodes::State& keys, int scanCode, int action)
{
    // Only the scan code is checked; action must already be a valid index into m_actions.
    if (scanCode >= 0 && scanCode < KeyboardScanCodes::kKeyCount &&
        (keys[static_cast<size_t>(scanCode)] & KeyboardScanCodes::kDown) != 0)
        m_actions[static_cast<size_t>(action)] = 1;
}

void InputDevice::SetBoundWhenDown(const KeyboardScanCodes::State& keys, int action)
{
    const int scanCode = GetBinding(action);
    // An action without a key is skipped and keeps whatever another key gave it.
    if (scanCode != kUnbound)
        SetWhenDown(keys, scanCode, action);
}

// A press is reported by the shell as it happens; it stays down while the button is
// held, and a click released before the next Poll is still seen by that one Poll.
void InputDevice::PollMouseButtons()
{
    // A click pressed and released between two polls is kept by the first, which only marks it as
    // seen, and dropped by the second. Without the mark the first Poll would erase it before the
    // game could look.
    const uint8_t held = m_pointer->HeldButtons();
    for (size_t i = 0; i < m_mouseButtons.size(); ++i) {
        // Polling never starts a press: a button held on the desktop but not reported through
        // SetMouseButton stays up.
        if (m_mouseButtons[i] == 0)
            continue;
        if ((held & kButtonMasks[i]) == 0 && m_clickSeen[i])
            m_mouseButtons[i] = 0;
        else
            m_clickSeen[i] = true;
    }
}

void InputDevice::PollCursor()
{
    // Saved before the new position is read, so that the difference between the two is the
    // movement since the last Poll.
    m_previousMouseX = m_mouseX;
    m_previousMouseY = m_mouseY;
    m_pointer->Position(m_mouseX, m_mouseY);
    m_pointer->WindowOrigin(m_window, m_windowLeft, m_windowTop);
}

void InputDevice::SetKeyState(int code, uint8_t value)
{
    if (IsAction(code))
        m_actions[static_cast<size_t>(code)] = value;
}

void InputDevice::BindKey(int action, const char* keyName)
{
    if (action < kFirstBindable || action >= kActionCount || !keyName)
        return;
    // A name the table does not know leaves the earlier binding in place. Two actions may share a
    // key, because bindings are stored per action.
    if (const auto scanCode = KeyNameTable::ScanCodeOf(keyName))
        m_bindings[static_cast<size_t>(action - kFirstBindable)] = *scanCode;
}

int InputDevice::GetBinding(int action) const
{
    // The table holds only actions from kFirstBindable on, hence the offset below. Other actions
    // count as unbound, which lets PollKeyboard ask about any action.
    if (action < kFirstBindable || action >= kActionCount)
        return kUnbound;
    return m_bindings[static_cast<size_t>(action - kFirstBindable)];
}

void InputDevice::SetMouseButton(int button, uint8_t state)
{
    if (button < 1 || button > 3)
        return;
    const auto index = static_cast<size_t>(button - 1);
    m_mouseButtons[index] = state;
    // A new press has not been through a Poll yet, so the mark of the previous click must go;
    // otherwise a quick second click could be lost.
    m_clickSeen[index] = false;
}

bool InputDevice::IsMouseButtonDown(int button) const
{
    return button >= 1 && button <= 3 && m_mouseButtons[static_cast<size_t>(button - 1)] != 0;
}

void InputDevice::SetMouseHome(int x, int y)
{
    // Only stores the place; the cursor moves when WarpMouseHome is called.
    m_homeX = x;
    m_homeY = y;
}

void InputDevice::WarpMouseHome()
{
    m_pointer->MoveTo(m_homeX, m_homeY);
}

void InputDevice::SelectJoystick(const std::string& name)
{
    // If no controller has this name, the first one is selected.
    m_selectedJoystick = 0;
    for (int i = 0; i < m_controllers.Count(); ++i) {
        if (m_controllers.Name(i) == name) {
            m_selectedJoystick = i;
            break;
        }
    }
    // The name search above needs the open list, so closing comes after it. Reopening applies the
    // new index.
    m_controllers.Close();
    m_joystickPresent = false;
    m_controllers.Open(m_selectedJoystick);
    // Counted again, because a controller may have gone or appeared by the time of reopening.
    m_joystickPresent = m_controllers.Count() > 0;
}

float InputDevice::GetJoystickAxis(int index) const
{
    // An index outside the stored axes reads as a centred stick.
    if (index < 0 || index >= kJoystickAxes)
        return 0.0f;
    return m_joystickAxes[static_cast<size_t>(index)];
}

void InputDevice::ConsumeJoystickButton(int index)
{
    // Hides the press from later queries until the next successful controller reading, which sets
    // it again if the button is still held.
    if (index >= 0 && index < kJoystickButtons)
        m_joystickButtons[static_cast<size_t>(index)] = false;
}

bool InputDevice::IsJoystickButtonDown(int index) const
{
    // The range test comes first, so a bad index is never used on the array and counts as not
    // pressed.
    return index >= 0 && index < kJoystickButtons && m_joystickButtons[static_cast<size_t>(index)];
}
