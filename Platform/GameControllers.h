#pragma once
#include "Platform/PressLatch.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One reading of the selected game controller, in DirectInput's terms: axes in
// -10000..10000 after the dead zone and saturation, the first hat in hundredths of a
// degree clockwise from up, or kPovCentred.
struct ControllerReading {
    static constexpr uint32_t kPovCentred = 0xFFFFFFFFu;
    static constexpr size_t kButtons = 128;
    std::array<int32_t, 5> axes{};  // X, Y, Z, X rotation, Y rotation
    std::array<bool, kButtons> buttons{};
    uint32_t pov = kPovCentred;
};

// The attached game controllers through SDL2's joystick API. The list is taken when
// opened (at most ten; further ones are ignored) and only the selected controller is
// read. Range, dead zone and saturation are applied here, in software, the way
// DirectInput applies them to each axis. A button pressed and let go again since the
// last reading still reads as pressed, once: the selected controller's button events
// are followed as they enter the event queue, for a press shorter than a frame.
class GameControllers {
public:
    static constexpr int kMaxControllers = 10;
    static constexpr int32_t kRange = 10000;      // axes read -kRange..kRange
    static constexpr int32_t kDeadZone = 2500;    // of kRange: this close to centre reads 0
    static constexpr int32_t kSaturation = 8000;  // of kRange: this far out reads full

    GameControllers() = default;
    ~GameControllers();
    GameControllers(const GameControllers&) = delete;
    GameControllers& operator=(const GameControllers&) = delete;

    // Lists the attached controllers and opens the one at `selected` (the first when
    // out of range). Returns how many are listed.
    int Open(int selected);
    void Close();

    int Count() const { return static_cast<int>(m_names.size()); }
    std::string Name(int index) const;  // as SDL reports it; "" for an index not listed
    int Selected() const { return m_selected; }

    // Reads the selected controller; false when none is open. The reading takes the
    // presses it reports.
    bool Read(ControllerReading& out);

    static int32_t ScaleAxis(int16_t raw);
    static uint32_t PovOfHat(uint8_t hat);

    // Fed by the event watch.
    void OnButtonDown(int32_t joystickId, int button);

private:
    std::vector<std::string> m_names;
    std::vector<int> m_deviceIndex;  // SDL device index of each listed controller
    void* m_joystick = nullptr;      // SDL_Joystick of the selected one
    int32_t m_joystickId = -1;       // its SDL instance id, which its events carry
    PressLatch<ControllerReading::kButtons> m_pressed;
    int m_selected = -1;
    bool m_subsystemStarted = false;
};
