#pragma once
#include "Platform/DesktopPointer.h"
#include "Platform/GameControllers.h"
#include "Platform/KeyboardScanCodes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class GameWindow;
class InputScript;

// Keyboard, mouse and game controllers folded into 512 action flags, refreshed once a
// frame by Poll. Game code asks whether an action is down and often clears it after
// handling it, so a held key acts once.
//
// Keyboard bindings live here and are global: the last reader of the settings file
// decides them for everyone. The controller's axes, buttons and hat are read straight
// from the selected controller at each Poll.
class InputDevice {
public:
    static constexpr int kActionCount = 512;
    static constexpr int kFirstBindable = 257;
    static constexpr int kUnbound = -1;

    // Action codes the game reads.
    static constexpr int kActionBackspace = 8;
    static constexpr int kActionEnter = 13;
    static constexpr int kActionShift = 16;
    static constexpr int kActionCapsLock = 20;
    static constexpr int kActionSpace = 32;
    static constexpr int kActionForward = 257;
    static constexpr int kActionBackward = 258;
    static constexpr int kActionTurnLeft = 261;
    static constexpr int kActionTurnRight = 262;
    static constexpr int kActionJump = 263;
    static constexpr int kActionPowerUp1 = 274;
    static constexpr int kActionPowerUp2 = 275;
    static constexpr int kActionMap = 276;
    static constexpr int kActionUnbound277 = 277;  // bindable, but no reader binds it
    static constexpr int kActionPause = 304;
    static constexpr int kActionEscape = 306;
    static constexpr int kActionScreenshot = 308;
    static constexpr int kActionCam = 313;
    static constexpr int kActionLeftCtrl = 316;
    // Nothing sets these two; the game flow and the hero clear them with the rest.
    static constexpr int kActionUnset317 = 317;
    static constexpr int kActionUnset318 = 318;
    static constexpr int kActionLetterA = 336;  // ..361 for Z
    static constexpr int kActionDigit1 = 362;   // ..370 for 9
    static constexpr int kActionDigit0 = 371;
    static constexpr int kActionF1 = 372;  // ..386 for F15
    static constexpr int kActionF4 = kActionF1 + 3;
    static constexpr int kActionF5 = kActionF1 + 4;
    static constexpr int kActionF6 = kActionF1 + 5;
    static constexpr int kActionF12 = kActionF1 + 11;
    static constexpr int kActionLeftAlt = 387;
    static constexpr int kActionRightAlt = 388;
    static constexpr int kActionVolumeUp = 416;
    static constexpr int kActionVolumeDown = 417;

    static constexpr int kJoystickAxes = 5;
    static constexpr int kJoystickButtons = 128;
    static constexpr float kPovCentred = -1.0f;

    // `pointer` stands in for the desktop's mouse in tests; null means the real one.
    explicit InputDevice(std::unique_ptr<DesktopPointer> pointer = nullptr);
    ~InputDevice() = default;
    InputDevice(const InputDevice&) = delete;
    InputDevice& operator=(const InputDevice&) = delete;

    void SetWindow(GameWindow* window) { m_window = window; }  // before Init
    // Starts the keyboard and opens the selected controller. 0 on success; a
    // controller that is missing or cannot be opened is not a failure.
    int32_t Init();
    void Poll();  // once per frame, before the frame's logic
    // While a script is followed the keyboard is not read: the n-th Poll from here on
    // takes the keys the script gives frame n. Null returns to the keyboard.
    void FollowScript(const InputScript* script);

    bool IsKeyDown(int code) const { return IsAction(code) && m_actions[static_cast<size_t>(code)] != 0; }
    void SetKeyState(int code, uint8_t value);  // codes outside 0..511 are ignored
    void ClearKeys() { m_actions.fill(0); }

    // Binds a bindable action (257..511) to the key of a stored key name; an unknown
    // name or an action outside that range leaves every binding as it was.
    void BindKey(int action, const char* keyName);
    int GetBinding(int action) const;  // the scan code, or kUnbound

    void SetMouseButton(int button, uint8_t state);  // 1 left, 2 middle, 3 right
    bool IsMouseButtonDown(int button) const;

    int GetMouseX() const { return m_mouseX; }  // screen pixels at the last Poll
    int GetMouseY() const { return m_mouseY; }
    int GetPreviousMouseX() const { return m_previousMouseX; }
    int GetPreviousMouseY() const { return m_previousMouseY; }
    int GetWindowLeft() const { return m_windowLeft; }
    int GetWindowTop() const { return m_windowTop; }
    void SetMouseHome(int x, int y);
    int GetMouseHomeX() const { return m_homeX; }
    int GetMouseHomeY() const { return m_homeY; }
    void WarpMouseHome();

    int32_t GetJoystickCount() const { return m_controllers.Count(); }
    std::string GetJoystickName(int32_t index) const { return m_controllers.Name(index); }
    // Selects the first controller of that name (exactly, with case) or else the
    // first one, and sets the controllers up again.
    void SelectJoystick(const std::string& name);
    bool IsJoystickPresent() const { return m_joystickPresent; }
    float GetJoystickAxis(int index) const;  // 0..4 as X, Y, Z, X rotation, Y rotation; 0 otherwise
    bool IsJoystickButtonDown(int index) const;
    // Takes a press for the rest of the frame, as SetKeyState(code, 0) does an action's.
    void ConsumeJoystickButton(int index);
    float GetJoystickPov() const { return m_joystickPov; }  // whole degrees, or kPovCentred

private:
    static bool IsAction(int code) { return code >= 0 && code < kActionCount; }
    void PollController();
    void PollKeyboard();
    void SetWhenDown(const KeyboardScanCodes::State& keys, int scanCode, int action);
    void SetBoundWhenDown(const KeyboardScanCodes::State& keys, int action);
    void PollMouseButtons();
    void PollCursor();

    std::array<uint8_t, kActionCount> m_actions{};
    std::array<int32_t, 256> m_bindings{};  // [action - 257] = scan code
    std::array<uint8_t, 3> m_mouseButtons{};
    std::array<bool, 3> m_clickSeen{};  // the button's press has been through one Poll
    int m_mouseX = 0, m_mouseY = 0;
    int m_previousMouseX = 0, m_previousMouseY = 0;
    int m_windowLeft = 0, m_windowTop = 0;
    int m_homeX = 0, m_homeY = 0;

    bool m_joystickPresent = false;
    std::array<float, kJoystickAxes> m_joystickAxes{};
    std::array<bool, kJoystickButtons> m_joystickButtons{};
    float m_joystickPov = kPovCentred;
    int m_selectedJoystick = 0;

    GameWindow* m_window = nullptr;  // borrowed from the shell
    const InputScript* m_script = nullptr;  // borrowed from the shell
    uint32_t m_scriptFrame = 0;
    std::unique_ptr<DesktopPointer> m_pointer;
    KeyboardScanCodes m_keyboard;
    GameControllers m_controllers;
};
