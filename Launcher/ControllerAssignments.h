#pragma once
#include "Launcher/LauncherSettings.h"

#include <array>
#include <set>
#include <string>
#include <vector>

// The assignments of the controller dialog, without a window: which stick axis and
// which buttons the nine actions take, what each action's button shows, and which of
// the dialog's timers run. The dialog forwards its button clicks and timer ticks here
// and shows ButtonText; it reads the controller on every tick and hands the reading in.
//
// An action's button blinks between its caption and its assignment every 2 s. A click
// starts the action's watch (100 ms): the first axis pushed past 80 % or button pressed
// is taken, unless another action holds it ("Already Assigned"); a refusal ends only the
// forward/backward watch, the others keep watching.
class ControllerAssignments final {
public:
    static constexpr size_t kActions = 9;  // Forward, Backward, TurnLeft, TurnRight, Jump, Cam, PU1, PU2, Map
    static constexpr int kForwardBackwardTimer = 1;
    static constexpr int kLeftRightTimer = 2;
    static constexpr int kFirstButtonTimer = 5;  // Jump; 6 Cam, 7 PU1, 8 PU2, 9 Map
    static constexpr int kBlinkTimer = 100;
    static constexpr int kWatchMs = 100;
    static constexpr int kBlinkMs = 2000;
    static constexpr float kDeflection = 0.8f;
    // The settings file names buttons 1 to 12 only: higher ones are not watched.
    static constexpr int kButtonsWatched = 12;

    static constexpr std::array<const char*, kActions> kCaptions = {
        "Move Forward", "Move Backward", "Turn Left", "Turn Right", "Jump / Action",
        "Camera Change", "Run / Walk", "Health", "Map"};
    static constexpr const char* kAssignPrompt = "> Assign Control <";
    static constexpr const char* kAlreadyAssigned = "Already Assigned";

    struct Reading {
        std::array<float, 5> axes{};  // x, y, z, x rotation, y rotation: -1 .. 1
        std::array<bool, 128> buttons{};
    };

    ControllerAssignments();

    // The current assignments from the file; a value the dialog does not know leaves
    // the action's caption as its value. Starts the blink.
    void Load(const LauncherSettings& settings);
    // The action's button was clicked: its watch starts and the blink stops.
    void StartAssign(size_t action);
    // One tick of `timer`, with the controller's latest reading.
    void Tick(int timer, const Reading& reading);

    const std::string& Assigned(size_t action) const { return m_assigned[action]; }
    const std::array<std::string, kActions>& AllAssigned() const { return m_assigned; }
    const std::string& ButtonText(size_t action) const { return m_shown[action]; }
    bool IsRunning(int timer) const { return m_running.count(timer) != 0; }
    const std::set<int>& RunningTimers() const { return m_running; }

    static int TimerOf(size_t action);
    // Which listed controller to open for the saved name: the one of exactly that name,
    // else the first whose name begins with it in any letter case, else the first.
    static size_t ChooseController(const std::vector<std::string>& names, const std::string& saved);
    static const char* AxisName(size_t axis);  // "X-Axis" .. "Y-Rotation"

private:
    void WatchAxes(bool forwardBackward, const Reading& reading);
    void WatchButtons(size_t action, const Reading& reading);
    void Blink();
    void RestartBlink();

    std::array<std::string, kActions> m_assigned;
    std::array<std::string, kActions> m_shown;
    std::set<int> m_running;
    bool m_showCaptions = false;
};
