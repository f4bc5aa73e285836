#pragma once
#include <SDL.h>

#include <cstdlib>

// SDL started with the dummy video driver, so tests can push key events and attach
// virtual joysticks without a display. Keeps the joystick subsystem up for its
// lifetime, which keeps virtual joysticks attached while the code under test opens
// and closes its own view of them.
//
// It starts and ends only its own share of SDL's subsystems: a suite sharing the test
// program with one that holds a GL window for the program's life (GlTestWindow) must not
// close that window's video under it. Doing so unloaded the GL driver, and the leak
// checker could then no longer tell the driver's allocations from ours.
class SdlTestSession {
public:
    SdlTestSession()
    {
        // A driver already started (a GL window's) is kept; otherwise the dummy one.
        m_setDriver = SDL_WasInit(SDL_INIT_VIDEO) == 0 && std::getenv("SDL_VIDEODRIVER") == nullptr;
        if (m_setDriver)
            setenv("SDL_VIDEODRIVER", "dummy", 1);
        // Under a real driver SDL drops joystick input while none of the program's
        // windows has the focus, and a test's hidden window never has it.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        m_ok = SDL_InitSubSystem(kSubsystems) == 0;
    }
    ~SdlTestSession()
    {
        if (m_ok)
            SDL_QuitSubSystem(kSubsystems);
        if (m_setDriver)
            unsetenv("SDL_VIDEODRIVER");
        SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
    }
    SdlTestSession(const SdlTestSession&) = delete;
    SdlTestSession& operator=(const SdlTestSession&) = delete;

    bool Ok() const { return m_ok; }

    static void PushKey(SDL_Scancode key, bool down)
    {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = key;
        SDL_PushEvent(&event);
    }
    static void DrainEvents()
    {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
    }

    // A virtual controller with five axes, twelve buttons and one hat; its device
    // index, or -1.
    static int AttachPad(const char* name)
    {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = 5;
        desc.nbuttons = 12;
        desc.nhats = 1;
        desc.name = name;
        return SDL_JoystickAttachVirtualEx(&desc);
    }

private:
    static constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_JOYSTICK;
    bool m_ok = false;
    bool m_setDriver = false;
};
