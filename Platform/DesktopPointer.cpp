#include "Platform/DesktopPointer.h"

#include "Platform/GameWindow.h"

#include <SDL.h>

// Over one of our windows the pointer is taken from the window's own motion events,
// which report every move, jumps included. SDL's desktop-wide state is refreshed only
// by relative motion and clicks: a jump (a tablet, a touch screen, a remote desktop,
// a warp) would leave the game's cursor behind until the next relative move.
void DesktopPointer::Position(int& x, int& y) const
{
    x = y = 0;
    if (SDL_Window* window = SDL_GetMouseFocus()) {
        int left = 0, top = 0, inWindowX = 0, inWindowY = 0;
        SDL_GetWindowPosition(window, &left, &top);
        SDL_GetMouseState(&inWindowX, &inWindowY);
        x = left + inWindowX;
        y = top + inWindowY;
        return;
    }
    SDL_GetGlobalMouseState(&x, &y);
}

uint8_t DesktopPointer::HeldButtons() const
{
    const Uint32 held = SDL_GetGlobalMouseState(nullptr, nullptr);
    uint8_t buttons = 0;
    if (held & SDL_BUTTON_LMASK)
        buttons |= kLeft;
    if (held & SDL_BUTTON_MMASK)
        buttons |= kMiddle;
    if (held & SDL_BUTTON_RMASK)
        buttons |= kRight;
    return buttons;
}

void DesktopPointer::MoveTo(int x, int y)
{
    SDL_WarpMouseGlobal(x, y);
}

void DesktopPointer::WindowOrigin(const GameWindow* window, int& x, int& y) const
{
    x = y = 0;
    if (window)
        window->Position(x, y);
}
