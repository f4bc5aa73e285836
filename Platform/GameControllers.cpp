/*
 * Lists the joysticks SDL finds, opens one and turns its state into readings. Open fills the list
 * and adds an event watch that latches button presses; Read merges that latch with the polled
 * state and then clears it. Close undoes all of this and comes first in Open, so a reopen starts
 * afresh. With no joystick open, Read returns false.
 */
#include "Platform/GameControllers.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

namespace {

SDL_Joystick* AsJoystick(void* joystick)
{
    return static_cast<SDL_Joystick*>(joystick);
}

int WatchButtons(void* controllers, SDL_Event* event)
{
    if (event->type == SDL_JOYBUTTONDOWN)
        static_cast<GameControllers*>(controllers)->OnButtonDown(event->jbutton.which, event->jbutton.button);
    return 1;  // a watch never drops events
}

}  // namespace

GameControllers::~GameControllers()
{
    Close();
}

int GameControllers::Open(int selected)
{
    Close();
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
        SDL_Log("GameControllers: no joystick support: %s", SDL_GetError());
        return 0;
    }
    m_subsystemStarted = true;
    SDL_JoystickUpdate();  // take in devices attached since the last look

    const int attached = SDL_NumJoysticks();
    for (int i = 0; i < attached && Count() < kMaxControllers; ++i) {
        const char* name = SDL_JoystickNameForIndex(i);
        m_names.emplace_back(name ? name : "");
        m_deviceIndex.push_back(i);
    }
    if (m_names.empty())
        return 0;

    m_selected = (selected >= 0 && selected < Count()) ? selected : 0;
    m_joystick = SDL_JoystickOpen(m_deviceIndex[static_cast<size_t>(m_selected)]);
    if (!m_joystick) {
        SDL_Log("GameControllers: cannot open \"%s\": %s", m_names[static_cast<size_t>(m_selected)].c_str(),
                SDL_GetError());
        // The list stays, so Count and Name still answer though nothing can be read.
        return Count();
    }
    // Set before the watch is added, since OnButtonDown drops events that carry another id.
    m_joystickId = SDL_JoystickInstanceID(AsJoystick(m_joystick));
    m_pressed.Forget();
    SDL_AddEventWatch(WatchButtons, this);
    return Count();
}

void GameControllers::Close()
{
    if (m_joystick) {
        // The watch holds a bare pointer to this object, so it must go before the object does; it
        // is in place only while a joystick is open.
        SDL_DelEventWatch(WatchButtons, this);
        SDL_JoystickClose(AsJoystick(m_joystick));
        m_joystick = nullptr;
        m_joystickId = -1;
    }
    m_names.clear();
    m_deviceIndex.clear();
    m_selected = -1;
    if (m_subsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        m_subsystemStarted = false;
    }
}

std::string GameControllers::Name(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    return m_names[static_cast<size_t>(index)];
}

void GameControllers::OnButtonDown(int32_t joystickId, int button)
{
    if (joystickId == m_joystickId && button >= 0)
        m_pressed.Press(static_cast<size_t>(button));
}

bool GameControllers::Read(ControllerReading& out)
{
    SDL_Joystick* joystick = AsJoystick(m_joystick);
    if (!joystick)
        return false;
    // The update can itself queue button events, which reach OnButtonDown through the watch, so a
    // press and release both taken in here are latched before the buttons are read below.
    SDL_JoystickUpdate();

    const int axes = SDL_JoystickNumAxes(joystick);
    // Axes the device lacks are set to 0, so a reused reading keeps no old value.
    for (int i = 0; i < static_cast<int>(out.axes.size()); ++i)
        out.axes[static_cast<size_t>(i)] = i < axes ? ScaleAxis(SDL_JoystickGetAxis(joystick, i)) : 0;
    const int buttons = SDL_JoystickNumButtons(joystick);
    for (int i = 0; i < static_cast<int>(out.buttons.size()); ++i) {
        const auto button = static_cast<size_t>(i);
        out.buttons[button] = (i < buttons && SDL_JoystickGetButton(joystick, i) != 0) || m_pressed.IsUnread(button);
    }
    m_pressed.Forget();
    out.pov = SDL_JoystickNumHats(joystick) > 0 ? PovOfHat(SDL_JoystickGetHat(joystick, 0))
                                                : ControllerReading::kPovCentred;
    return true;
}

// SDL gives -32768..32767. The dead zone and saturation are fractions of the way from
// the centre to either end; between them the value rises linearly to full range.
int32_t GameControllers::ScaleAxis(int16_t raw)
{
    // Each side has its own divisor, so both ends come to exactly 1. For example, -16384 gives
    // -0.5, a distance of 5000, then 2500 * 10000 / 5500 = 4545.45, returned as -4545.
    const double fraction = raw >= 0 ? raw / 32767.0 : raw / 32768.0;
    const double distance = std::abs(fraction) * kRange;
    double scaled = 0.0;
    if (distance >= kSaturation)
        scaled = kRange;
    else if (distance > kDeadZone)
        scaled = (distance - kDeadZone) * kRange / (kSaturation - kDeadZone);
    // Rounded while still positive and signed afterwards, so equal distances on either side give
    // mirrored values.
    const auto value = static_cast<int32_t>(scaled + 0.5);
    return fraction < 0 ? -value : value;
}

uint32_t GameControllers::PovOfHat(uint8_t hat)
{
    switch (hat) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 4500;
    case SDL_HAT_RIGHT: return 9000;
    case SDL_HAT_RIGHTDOWN: return 13500;
    case SDL_HAT_DOWN: return 18000;
    case SDL_HAT_LEFTDOWN: return 22500;
    case SDL_HAT_LEFT: return 27000;
    case SDL_HAT_LEFTUP: return 31500;
    default: return ControllerReading::kPovCentred;  // centred, or up and down at once
    }
}
