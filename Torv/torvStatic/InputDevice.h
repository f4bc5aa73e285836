#pragma once
#include <array>
#include <cstdint>

class GameWindow;

// Keyboard, mouse and controllers folded into 512 action flags. Placeholder until
// the input issue: it keeps the flags and mouse buttons the shell sets and reads no
// device.
class InputDevice {
public:
    static constexpr int kActionCount = 512;
    static constexpr int kActionPause = 304;

    void SetWindow(GameWindow* window) { m_window = window; }
    bool Init() { return true; }
    void Poll() {}
    void SetMouseHome(int x, int y) { m_homeX = x; m_homeY = y; }
    int GetMouseHomeX() const { return m_homeX; }
    int GetMouseHomeY() const { return m_homeY; }

    bool IsKeyDown(int code) const { return InRange(code) && m_actions[code] != 0; }
    void SetKeyState(int code, uint8_t value)
    {
        if (InRange(code))
            m_actions[code] = value;
    }
    void ClearKeys() { m_actions.fill(0); }

    void SetMouseButton(int button, uint8_t state)
    {
        if (button >= 1 && button <= 3)
            m_mouseButtons[button - 1] = state;
    }
    bool IsMouseButtonDown(int button) const
    {
        return button >= 1 && button <= 3 && m_mouseButtons[button - 1] != 0;
    }

private:
    static bool InRange(int code) { return code >= 0 && code < kActionCount; }

    std::array<uint8_t, kActionCount> m_actions{};
    std::array<uint8_t, 3> m_mouseButtons{};
    int m_homeX = 0;
    int m_homeY = 0;
    GameWindow* m_window = nullptr;
};
