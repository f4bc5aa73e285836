#include "Platform/DesktopPointer.h"

#include "Platform/GameWindow.h"

#include <SDL.h>

void DesktopPointer::Position(int& x, int& y) const
{
    x = y = 0;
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
