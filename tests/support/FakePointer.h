#pragma once
#include "Platform/DesktopPointer.h"

// A desktop mouse the test moves: where the cursor is, which buttons are held and
// where the game window sits. Records where the game last put the cursor.
struct PointerScript {
    int x = 0, y = 0;
    uint8_t held = 0;
    int windowLeft = 0, windowTop = 0;
    int moves = 0;
};

class FakePointer final : public DesktopPointer {
public:
    explicit FakePointer(PointerScript& script) : m_script(script) {}
    void Position(int& x, int& y) const override { x = m_script.x, y = m_script.y; }
    uint8_t HeldButtons() const override { return m_script.held; }
    void MoveTo(int x, int y) override
    {
        m_script.x = x;
        m_script.y = y;
        ++m_script.moves;
    }
    void WindowOrigin(const GameWindow*, int& x, int& y) const override
    {
        x = m_script.windowLeft;
        y = m_script.windowTop;
    }

private:
    PointerScript& m_script;
};
