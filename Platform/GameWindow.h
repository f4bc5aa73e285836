#pragma once
#include <string>
#include <string_view>

struct SDL_Window;

// What the window tells the shell between frames.
struct WindowEvent {
    enum class Kind {
        Other,            // taken from the queue, nothing for the shell to do
        MouseButtonDown,  // button: 1 left, 2 middle, 3 right
        ActivationChanged,  // active: the window has the focus and is not minimised
        Quit,             // the window was closed or the program was asked to end
    };
    Kind kind = Kind::Other;
    int button = 0;
    bool active = false;
};

// The game's one window with its OpenGL compatibility context.
//
// Opening it is split into the steps the shell takes (window, optional fullscreen
// mode, centring, context) so the shell can ask the player about a refused
// fullscreen mode in between. A new window counts as activated: the first event it
// gives is an activation, as the system sends when a new window comes to the front.
class GameWindow {
public:
    enum class ContextResult { Ok, NoPixelFormat, NoContext, CannotActivate };

    GameWindow() = default;
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // A borderless visible window at (0, 0) whose pixel format asks for RGBA colour
    // and depth of `depthBits` (falling back to a 24- then 16-bit depth buffer), one
    // stencil bit and double buffering. False when there is no display to show it on:
    // none could be opened, or the window library fell back to a driver that shows
    // nothing, which it may use only when SDL_VIDEODRIVER asks for it by name.
    // A size larger than the display is shrunk to fit it (Width() and Height() say what
    // was made).
    bool Open(std::string_view title, int width, int height, int depthBits);
    // A driver that draws where nobody sees it ("offscreen", "dummy"), not asked for
    // in `asked` (the SDL_VIDEODRIVER value, a comma-separated list; empty when unset).
    static bool IsUnaskedHiddenDriver(std::string_view driver, std::string_view asked);
    bool PixelFormatFound() const { return m_pixelFormatFound; }

    // Switches the display to width x height; false when the mode is refused.
    bool EnterFullscreen(int width, int height, int depthBits);
    void CentreOnDesktop();
    // Makes the context current and shows a black frame, so nothing that lay on the
    // screen before shows through until the game draws.
    ContextResult CreateContext();
    // Asks for buffer swaps on the display's vertical refresh where the driver offers
    // that, so a frame costs no more than the screen shows; the environment variable
    // GLOWMARSH_SWAP_INTERVAL=0 turns it off (tests, benchmarks). After CreateContext.
    void SyncSwapsToDisplay();
    // The swap interval the environment asks for: 0 only for "0", 1 otherwise.
    static int WantedSwapInterval(const char* environmentValue);
    void Close();  // context, fullscreen mode and window; safe to call twice

    void Raise();
    void HideCursor();
    void SwapBuffers();

    bool PollEvent(WindowEvent& event);  // false when nothing was waiting
    bool WaitEvent(WindowEvent& event);  // blocks until something happens

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void DrawableSize(int& width, int& height) const;
    static void DesktopSize(int& width, int& height);  // of the first display
    void Position(int& x, int& y) const;

    SDL_Window* SdlWindow() const { return m_window; }  // for the rest of Platform/ only

private:
    WindowEvent Translate(const void* sdlEvent);
    void ShowBlackFrames();

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;  // SDL_GLContext
    static void FitToDisplay(int& width, int& height);

    bool m_videoStarted = false;
    bool m_glLibraryLoaded = false;
    bool m_pixelFormatFound = false;
    bool m_fullscreen = false;
    bool m_focused = true;
    bool m_minimised = false;
    bool m_reportedActive = false;
    int m_width = 0;
    int m_height = 0;
};
