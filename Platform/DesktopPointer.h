#pragma once
#include <cstdint>

class GameWindow;

// The mouse as the game sees it: a cursor on the desktop in screen pixels, the
// buttons held right now, and a way to put the cursor somewhere. Virtual so tests can
// move a cursor of their own; the real one asks SDL for the global mouse state.
class DesktopPointer {
public:
    static constexpr uint8_t kLeft = 1, kMiddle = 2, kRight = 4;

    virtual ~DesktopPointer() = default;
    virtual void Position(int& x, int& y) const;
    virtual uint8_t HeldButtons() const;  // kLeft | kMiddle | kRight
    virtual void MoveTo(int x, int y);
    // Top-left corner of the game window on the desktop; (0, 0) without one.
    virtual void WindowOrigin(const GameWindow* window, int& x, int& y) const;
};
