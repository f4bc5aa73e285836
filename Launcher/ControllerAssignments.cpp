/*
 * Keeps two texts for each action, the assignment it holds and the text its button shows, plus the
 * set of running timers. Load fills the assignments from the settings, StartAssign opens a watch,
 * and Tick passes each controller reading to the axis or button watch until that watch removes its
 * own timer. Blinking rewrites every shown text, so it is stopped while a prompt waits and
 * restarted once an input is detected.
 */
#include "Launcher/ControllerAssignments.h"

#include "Base/AsciiCase.h"
#include "Base/SettingsContract.h"

namespace {

// The order matters: the two directions of an axis are neighbours, reached as first and first + 1,
// and every action from kJump on takes a button.
constexpr size_t kForward = 0, kBackward = 1, kTurnLeft = 2, kTurnRight = 3, kJump = 4;
constexpr std::array<const char*, 6> kAxisNames = {"X-Axis", "Y-Axis", "Z-Axis",
                                                   "X-Rotation", "Y-Rotation", "Z-Rotation"};
constexpr size_t kAxesWatched = 5;  // the z rotation is kept, never taken

}  // namespace

ControllerAssignments::ControllerAssignments()
{
    for (size_t i = 0; i < kActions; ++i)
        m_assigned[i] = m_shown[i] = kCaptions[i];
}

const char* ControllerAssignments::AxisName(size_t axis)
{
    return axis < kAxisNames.size() ? kAxisNames[axis] : "";
}

// Both directions of an axis share one timer, while each button action has its own: action 6 gives
// 5 + (6 - 4) = 7.
int ControllerAssignments::TimerOf(size_t action)
{
    if (action <= kBackward)
        return kForwardBackwardTimer;
    if (action <= kTurnRight)
        return kLeftRightTimer;
    return kFirstButtonTimer + static_cast<int>(action - kJump);
}

void ControllerAssignments::Load(const LauncherSettings& settings)
{
    const auto axis = [&](const settings::Key& key, size_t first) {
        const int index = settings::AxisIndex(settings.Read(key, settings::kDialogBuffer));
        if (index >= 0)
            m_assigned[first] = m_assigned[first + 1] = kAxisNames[static_cast<size_t>(index)];
    };
    axis(settings::kForwardBackwardAxis, kForward);
    axis(settings::kLeftRightAxis, kTurnLeft);
    for (size_t b = 0; b < settings::kJoystickButtons.size(); ++b) {
        const int number = settings::ButtonNumber(settings.Read(settings::kJoystickButtons[b], settings::kDialogBuffer));
        if (number > 0)
            m_assigned[kJump + b] = "Button " + std::to_string(number);
    }
    m_running.insert(kBlinkTimer);
}

void ControllerAssignments::StartAssign(size_t action)
{
    if (action >= kActions)
        return;
    m_shown[action] = kAssignPrompt;
    m_running.insert(TimerOf(action));
    // A blink tick would overwrite the prompt with a caption or an assignment.
    m_running.erase(kBlinkTimer);
}

void ControllerAssignments::Tick(int timer, const Reading& reading)
{
    if (timer == kBlinkTimer) {
        Blink();
        return;
    }
    // Drops a tick that arrives after its watch has ended, which would otherwise change an
    // assignment nobody is editing.
    if (!IsRunning(timer))
        return;
    if (timer == kForwardBackwardTimer || timer == kLeftRightTimer)
        WatchAxes(timer == kForwardBackwardTimer, reading);
    else if (timer >= kFirstButtonTimer && timer < kFirstButtonTimer + 5)
        WatchButtons(kJump + static_cast<size_t>(timer - kFirstButtonTimer), reading);
}

// Every axis pushed far enough is looked at in turn; the last one decides.
void ControllerAssignments::WatchAxes(bool forwardBackward, const Reading& reading)
{
    const size_t first = forwardBackward ? kForward : kTurnLeft;
    const size_t other = forwardBackward ? kTurnLeft : kForward;
    const int timer = forwardBackward ? kForwardBackwardTimer : kLeftRightTimer;
    for (size_t a = 0; a < kAxesWatched; ++a) {
        const float v = reading.axes[a];
        // The limit itself does not count: 0.8 is ignored in either direction, 0.81 is taken.
        if (v >= -kDeflection && v <= kDeflection)
            continue;
        const std::string name = kAxisNames[a];
        if (m_assigned[other] != name) {
            // One axis serves both directions, so clicking either action of the pair changes both.
            m_assigned[first] = m_assigned[first + 1] = name;
            // The extra blank is only in the shown text; the stored name stays exact because the
            // comparison with the other pair relies on it.
            m_shown[first] = (forwardBackward && a == 0) ? " " + name : name;
            m_shown[first + 1] = name;
            m_running.erase(timer);
        } else {
            m_shown[first] = kAlreadyAssigned;
            if (forwardBackward)
                m_running.erase(timer);
        }
        RestartBlink();
    }
}

// The lowest pressed button that no other action holds wins. With 3 and 5 down and 3 taken
// elsewhere, 3 puts up the refusal, then 5 is assigned and replaces that text. If every pressed
// button is taken, the refusal stays and the watch goes on.
void ControllerAssignments::WatchButtons(size_t action, const Reading& reading)
{
    for (int number = 1; number <= kButtonsWatched; ++number) {
        if (!reading.buttons[static_cast<size_t>(number - 1)])
            continue;
        const std::string name = "Button " + std::to_string(number);
        bool taken = false;
        for (size_t other = kJump; other < kActions; ++other)
            if (other != action && m_assigned[other] == name)
                taken = true;
        RestartBlink();
        if (taken) {
            m_shown[action] = kAlreadyAssigned;
            continue;
        }
        m_assigned[action] = m_shown[action] = name;
        m_running.erase(TimerOf(action));
        return;
    }
}

void ControllerAssignments::Blink()
{
    // The flag says what this tick shows and is flipped afterwards; it starts false, so the first
    // blink shows the assignments.
    for (size_t i = 0; i < kActions; ++i)
        m_shown[i] = m_showCaptions ? kCaptions[i] : m_assigned[i];
    m_showCaptions = !m_showCaptions;
}

void ControllerAssignments::RestartBlink()
{
    m_running.insert(kBlinkTimer);
}

// Exact names are tried over the whole list before prefixes, so for a saved "Pad" the list "Pad
// 2", "Pad" gives 1, not 0. An empty list also gives 0, so the caller must check for that before
// indexing.
size_t ControllerAssignments::ChooseController(const std::vector<std::string>& names, const std::string& saved)
{
    if (saved.empty())
        return 0;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == saved)
            return i;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i].size() >= saved.size() && EqualsIgnoreCase(std::string_view(names[i]).substr(0, saved.size()), saved))
            return i;
    return 0;
}
