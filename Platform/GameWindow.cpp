#include "Platform/GameWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

void SetPixelFormatWishes(int colourBits, int depthBits)
{
    const int channel = colourBits >= 24 ? 8 : 5;
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, colourBits >= 24 ? 8 : 6);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_RED_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_GREEN_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_BLUE_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 2);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && SDL_strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

}  // namespace

bool GameWindow::IsUnaskedHiddenDriver(std::string_view driver, std::string_view asked)
{
    // "evdev" is the dummy driver with the console's input devices.
    if (!EqualsIgnoringCase(driver, "offscreen") && !EqualsIgnoringCase(driver, "dummy") &&
        !EqualsIgnoringCase(driver, "evdev"))
        return false;
    while (!asked.empty()) {
        const size_t comma = asked.find(',');
        if (EqualsIgnoringCase(Trimmed(asked.substr(0, comma)), driver))
            return false;
        asked = comma == std::string_view::npos ? std::string_view() : asked.substr(comma + 1);
    }
    return true;
}

int GameWindow::WantedSwapInterval(const char* environmentValue)
{
    return environmentValue && std::string_view(environmentValue) == "0" ? 0 : 1;
}

GameWindow::~GameWindow()
{
    Close();
}

bool GameWindow::Open(std::string_view title, int width, int height, int depthBits)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        SDL_Log("GameWindow: no video: %s", SDL_GetError());
        return false;
    }
    m_videoStarted = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!driver || IsUnaskedHiddenDriver(driver, asked ? asked : ""))
        return false;  // the caller tells the player; Close undoes the start

    FitToDisplay(width, height);
    const std::string name(title);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN;
    // The GL library stays loaded across the tries: a window that cannot be made
    // unloads what it loaded, and the next try would load the driver all over again
    // (a depth of 32 bits, which the settings ask for, is refused by many drivers).
    if (!m_glLibraryLoaded)
        m_glLibraryLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
    // Ask for the depth buffer the settings name first; many drivers top out at 24 bits.
    for (int depth : {depthBits, 24, 16}) {
        if (depth > depthBits || (depth != depthBits && m_window))
            continue;
        SetPixelFormatWishes(depthBits, depth);
        m_window = SDL_CreateWindow(name.c_str(), 0, 0, width, height, flags);
    }
    if (!m_window) {
        // The window system is there but offers no visual for our wishes.
        SDL_Log("GameWindow: no window: %s", SDL_GetError());
        m_pixelFormatFound = false;
        return true;
    }
    m_pixelFormatFound = true;
    m_width = width;
    m_height = height;
    m_focused = true;
    m_minimised = false;
    m_reportedActive = true;  // a new window comes up in front, with the focus
    Raise();
    return true;
}

// A size larger than the display (a garbled Settings.ini) cannot be made into a window,
// and would end the game for want of one: it shrinks to the display's size instead.
void GameWindow::FitToDisplay(int& width, int& height)
{
    SDL_Rect display{};
    if (SDL_GetDisplayBounds(0, &display) != 0 || display.w <= 0 || display.h <= 0)
        return;
    if (width <= display.w && height <= display.h)
        return;
    std::fprintf(stderr, "GameWindow: a window of %dx%d does not fit the display of %dx%d; it is made %dx%d\n",
                 width, height, display.w, display.h, std::min(width, display.w), std::min(height, display.h));
    width = std::min(width, display.w);
    height = std::min(height, display.h);
}

bool GameWindow::EnterFullscreen(int width, int height, int depthBits)
{
    if (!m_window)
        return false;
    const int display = SDL_GetWindowDisplayIndex(m_window);
    const int count = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(display, i, &mode) != 0 || mode.w != width || mode.h != height)
            continue;
        if (depthBits > 0 && static_cast<int>(SDL_BITSPERPIXEL(mode.format)) > depthBits)
            continue;
        if (SDL_SetWindowDisplayMode(m_window, &mode) == 0 &&
            SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN) == 0) {
            m_fullscreen = true;
            return true;
        }
    }
    return false;
}

void GameWindow::CentreOnDesktop()
{
    int desktopWidth = 0, desktopHeight = 0;
    DesktopSize(desktopWidth, desktopHeight);
    if (m_window)
        SDL_SetWindowPosition(m_window, desktopWidth / 2 - m_width / 2, desktopHeight / 2 - m_height / 2);
}

GameWindow::ContextResult GameWindow::CreateContext()
{
    if (!m_window || !m_pixelFormatFound)
        return ContextResult::NoPixelFormat;
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) {
        SDL_Log("GameWindow: no GL context: %s", SDL_GetError());
        return ContextResult::NoContext;
    }
    if (SDL_GL_MakeCurrent(m_window, m_context) != 0) {
        SDL_Log("GameWindow: GL context not current: %s", SDL_GetError());
        return ContextResult::CannotActivate;
    }
    ShowBlackFrames();
    return ContextResult::Ok;
}

// Until its first swap a window with no window manager shows whatever lay on the
// screen where it opened (the launcher's page, for one); the game's first picture
// comes only once its title is loaded. Both buffers are cleared to black and shown at
// once. The two calls come through SDL, which loads the driver: the platform library
// links no GL of its own.
void GameWindow::ShowBlackFrames()
{
    using ClearColourCall = void (*)(float, float, float, float);
    using ClearCall = void (*)(unsigned);
    constexpr unsigned kColourBufferBit = 0x00004000;  // GL_COLOR_BUFFER_BIT
    const auto clearColour = reinterpret_cast<ClearColourCall>(SDL_GL_GetProcAddress("glClearColor"));
    const auto clear = reinterpret_cast<ClearCall>(SDL_GL_GetProcAddress("glClear"));
    if (!clearColour || !clear)
        return;
    clearColour(0.0f, 0.0f, 0.0f, 1.0f);
    for (int buffer = 0; buffer < 2; ++buffer) {
        clear(kColourBufferBit);
        SDL_GL_SwapWindow(m_window);
    }
}

// Refused by drivers without swap control; then frames go out as fast as they are drawn.
void GameWindow::SyncSwapsToDisplay()
{
    if (m_context)
        SDL_GL_SetSwapInterval(WantedSwapInterval(SDL_getenv("GLOWMARSH_SWAP_INTERVAL")));
}

void GameWindow::Close()
{
    if (m_context) {
        SDL_GL_MakeCurrent(m_window, nullptr);
        SDL_GL_DeleteContext(m_context);
        m_context = nullptr;
    }
    if (m_window) {
        if (m_fullscreen)
            SDL_SetWindowFullscreen(m_window, 0);  // gives the desktop its mode back
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
    }
    m_fullscreen = false;
    if (m_glLibraryLoaded) {
        SDL_GL_UnloadLibrary();
        m_glLibraryLoaded = false;
    }
    if (m_videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        m_videoStarted = false;
    }
}

void GameWindow::Raise()
{
    if (!m_window)
        return;
    SDL_RaiseWindow(m_window);
}

void GameWindow::HideCursor()
{
    SDL_ShowCursor(SDL_DISABLE);
}

void GameWindow::SwapBuffers()
{
    if (m_window)
        SDL_GL_SwapWindow(m_window);
}

bool GameWindow::PollEvent(WindowEvent& event)
{
    SDL_Event sdlEvent;
    if (!SDL_PollEvent(&sdlEvent))
        return false;
    event = Translate(&sdlEvent);
    return true;
}

bool GameWindow::WaitEvent(WindowEvent& event)
{
    SDL_Event sdlEvent;
    if (!SDL_WaitEvent(&sdlEvent))
        return false;
    event = Translate(&sdlEvent);
    return true;
}

WindowEvent GameWindow::Translate(const void* raw)
{
    const SDL_Event& sdlEvent = *static_cast<const SDL_Event*>(raw);
    switch (sdlEvent.type) {
    case SDL_QUIT:
        return {WindowEvent::Kind::Quit, 0, false};
    case SDL_MOUSEBUTTONDOWN:
        if (sdlEvent.button.button >= SDL_BUTTON_LEFT && sdlEvent.button.button <= SDL_BUTTON_RIGHT)
            return {WindowEvent::Kind::MouseButtonDown, sdlEvent.button.button, false};
        return {};
    case SDL_WINDOWEVENT:
        switch (sdlEvent.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            return {WindowEvent::Kind::Quit, 0, false};
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            m_focused = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            m_focused = false;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            m_minimised = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            m_minimised = false;
            break;
        default:
            return {};
        }
        {
            // A minimised window is inactive even while it keeps the focus.
            const bool active = m_focused && !m_minimised;
            if (active == m_reportedActive)
                return {};
            m_reportedActive = active;
            return {WindowEvent::Kind::ActivationChanged, 0, active};
        }
    default:
        return {};
    }
}

void GameWindow::DrawableSize(int& width, int& height) const
{
    width = m_width;
    height = m_height;
    if (m_window)
        SDL_GL_GetDrawableSize(m_window, &width, &height);
}

void GameWindow::DesktopSize(int& width, int& height)
{
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        width = mode.w;
        height = mode.h;
    } else {
        width = height = 0;
    }
}

void GameWindow::Position(int& x, int& y) const
{
    x = y = 0;
    if (m_window)
        SDL_GetWindowPosition(m_window, &x, &y);
}
