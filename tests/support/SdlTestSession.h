#pragma once
#include <SDL.h>

#include <cstdlib>

// SDL started with the dummy video driver, so tests can push key events and attach
// virtual joysticks without a display. Keeps the joystick subsystem up for its
// lifetime, which keeps virtual joysticks attached while the code under test opens
// and closes its own view of them.
class SdlTestSession {
public:
    SdlTestSession()
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        m_ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_JOYSTICK) == 0;
    }
    ~SdlTestSession() { SDL_Quit(); }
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
    bool m_ok = false;
};
