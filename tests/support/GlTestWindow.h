#pragma once
#include "Platform/GameWindow.h"
#include "support/PrivateDisplay.h"

#include <cstdlib>

// A small window with a current OpenGL context on a display of the test's own, so
// tests can read back what reached OpenGL. Ready() is false when no display or
// context could be had (the test then skips).
class GlTestWindow {
public:
    GlTestWindow()
    {
        if (m_display.Name().empty())
            return;
        setenv("DISPLAY", m_display.Name().c_str(), 1);
        unsetenv("SDL_VIDEODRIVER");
        m_ready = m_window.Open("gl test", 64, 64, 24) && m_window.PixelFormatFound() &&
                  m_window.CreateContext() == GameWindow::ContextResult::Ok;
    }
    bool Ready() const { return m_ready; }

private:
    PrivateDisplay m_display;
    GameWindow m_window;
    bool m_ready = false;
};
