#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>

#include "support/InstallationFolder.h"
#include "support/SdlTestSession.h"

// A player in joystick mode: a virtual controller (five axes, twelve buttons, one hat)
// attached for the object's life, and the installation's Settings.ini asking for
// joystick control by its name, with any further [Controls_Joystick] lines given (a
// rebound button). The test moves the controller; the input device reads it at its
// next Poll, after its Init.
class VirtualPad {
public:
    static constexpr const char* kName = "Pad One";

    explicit VirtualPad(const InstallationFolder& folder, const std::string& joystickLines = "")
    {
        folder.Write("Data/config/Settings.ini", "[Controls]\nControlType=Joystick\n[Controls_Joystick]\n"
                                                 "ControllerName=" + std::string(kName) + "\n" + joystickLines);
        if (!m_sdl.Ok())
            return;
        const int device = SdlTestSession::AttachPad(kName);
        if (device >= 0)
            m_pad = SDL_JoystickOpen(device);
    }
    ~VirtualPad()
    {
        if (m_pad)
            SDL_JoystickClose(m_pad);
    }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool Ok() const { return m_pad != nullptr; }
    void SetAxis(int axis, int16_t value) { SDL_JoystickSetVirtualAxis(m_pad, axis, value); }
    void SetHat(uint8_t hat) { SDL_JoystickSetVirtualHat(m_pad, 0, hat); }
    void SetButton(int button, bool down) { SDL_JoystickSetVirtualButton(m_pad, button, down ? 1 : 0); }

private:
    SdlTestSession m_sdl;
    SDL_Joystick* m_pad = nullptr;
};
