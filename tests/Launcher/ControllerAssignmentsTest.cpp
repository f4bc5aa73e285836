// The controller dialog's watches and blinking, tick by tick with scripted readings.
#include "Launcher/ControllerAssignments.h"

#include "Launcher/KeyPickerKeys.h"
#include "support/InstallationFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using CA = ControllerAssignments;
// Indices into the nine actions, in the order AllAssigned() returns them. 0 and 1 share one axis,
// 2 and 3 another, and from 4 on each action has a button of its own; 6 to 8 have no name here and
// are reached by number or through AllAssigned().
constexpr size_t kForward = 0, kBackward = 1, kTurnLeft = 2, kTurnRight = 3, kJump = 4, kCam = 5;

// One poll with a single axis moved and the rest of the reading at its defaults. The tests below
// tie index 0 to "X-Axis", 2 to "Z-Axis" and 3 to "X-Rotation".
CA::Reading Axis(size_t axis, float value)
{
    CA::Reading r;
    r.axes[axis] = value;
    return r;
}

// Takes button numbers as the dialog shows them, counted from 1, so "Button 7" sets buttons[6]. A
// 0 would wrap to a huge index.
CA::Reading Buttons(std::initializer_list<int> pressed)
{
    CA::Reading r;
    for (int number : pressed)
        r.buttons[static_cast<size_t>(number - 1)] = true;
    return r;
}

// No clock runs here: time passes only when a test calls Tick with a timer and the reading that
// timer would have polled. Each test calls Load first, since it compares against the assignments
// the settings give.
class ControllerAssignmentsTest : public testing::Test {
protected:
    void Load(const std::string& file = {})
    {
        // The file has to be in place before the settings are built below. Without a text, the
        // installation folder stays as the fixture made it.
        if (!file.empty())
            m_install.Write("Data/config/Settings.ini", file);
        m_ca.Load(LauncherSettings());
    }
    InstallationFolder m_install;
    CA m_ca;
};

TEST_F(ControllerAssignmentsTest, TheDefaultFileGivesTheStickAndButtonsOneToFive)
{
    Load();
    EXPECT_EQ(m_ca.AllAssigned(), (std::array<std::string, 9>{"Y-Axis", "Y-Axis", "X-Axis", "X-Axis", "Button 1",
                                                               "Button 2", "Button 3", "Button 4", "Button 5"}));
    EXPECT_TRUE(m_ca.IsRunning(CA::kBlinkTimer));
    // Blinks between the values and the captions.
    m_ca.Tick(CA::kBlinkTimer, {});
    EXPECT_EQ(m_ca.ButtonText(kForward), "Y-Axis");
    // The first blink tick showed the assigned values; this second one turns every caption back,
    // so two ticks make one full blink.
    m_ca.Tick(CA::kBlinkTimer, {});
    EXPECT_EQ(m_ca.ButtonText(kForward), "Move Forward");
    EXPECT_EQ(m_ca.ButtonText(kJump), "Jump / Action");
}

TEST_F(ControllerAssignmentsTest, ValuesInAnyCaseAndUnknownOnes)
{
    // "Slider" is no axis the dialog knows and 13 is past the last button, 12, so those actions
    // show their captions instead of a value. Button_07 loses its zero, and the two actions the
    // file leaves out keep Button 3 and Button 4.
    Load("[Controls_Joystick]\nForwardBackward=z-rotation\nLeftRight=Slider\nJump=button_12\nCam=BUTTON_13\n"
         "MAP=Button_07\n");
    EXPECT_EQ(m_ca.AllAssigned(), (std::array<std::string, 9>{"Z-Rotation", "Z-Rotation", "Turn Left", "Turn Right",
                                                               "Button 12", "Camera Change", "Button 3", "Button 4",
                                                               "Button 7"}));
}

TEST_F(ControllerAssignmentsTest, AnAxisIsTakenOnlyBeyondEightyPercent)
{
    Load();
    // Started from the backward button, yet the watch belongs to the pair: the result is read from
    // both actions below.
    m_ca.StartAssign(kBackward);
    EXPECT_EQ(m_ca.ButtonText(kBackward), CA::kAssignPrompt);
    EXPECT_TRUE(m_ca.IsRunning(CA::kForwardBackwardTimer));
    EXPECT_FALSE(m_ca.IsRunning(CA::kBlinkTimer));
    // 0.8f lies slightly above the double 0.8, so a limit written as a double would take this
    // reading.
    m_ca.Tick(CA::kForwardBackwardTimer, Axis(2, 0.8f));  // exactly 0.8: not taken
    EXPECT_EQ(m_ca.Assigned(kForward), "Y-Axis");
    EXPECT_TRUE(m_ca.IsRunning(CA::kForwardBackwardTimer));
    // The size of the push counts, not its direction: -0.81 is taken like 0.81.
    m_ca.Tick(CA::kForwardBackwardTimer, Axis(2, -0.81f));
    EXPECT_EQ(m_ca.Assigned(kForward), "Z-Axis");
    EXPECT_EQ(m_ca.Assigned(kBackward), "Z-Axis");
    EXPECT_FALSE(m_ca.IsRunning(CA::kForwardBackwardTimer));
    EXPECT_TRUE(m_ca.IsRunning(CA::kBlinkTimer));
}

TEST_F(ControllerAssignmentsTest, AnAxisTheOtherPairHoldsIsRefused)
{
    Load();
    // Forward/backward: pushing to the side is refused and the watch ends.
    m_ca.StartAssign(kForward);
    m_ca.Tick(CA::kForwardBackwardTimer, Axis(0, -1.0f));
    EXPECT_EQ(m_ca.ButtonText(kForward), CA::kAlreadyAssigned);
    EXPECT_EQ(m_ca.Assigned(kForward), "Y-Axis");
    EXPECT_FALSE(m_ca.IsRunning(CA::kForwardBackwardTimer));

    // Left/right: pushing forward is refused, the watch goes on, and a push to the side
    // is taken; a forward/backward watch running beside it is left alone.
    m_ca.StartAssign(kForward);
    m_ca.StartAssign(kTurnLeft);
    // Forward still holds the Y-Axis while its own watch is open, so the axis stays refused to the
    // turning pair.
    m_ca.Tick(CA::kLeftRightTimer, Axis(1, 1.0f));
    EXPECT_EQ(m_ca.ButtonText(kTurnLeft), CA::kAlreadyAssigned);
    EXPECT_TRUE(m_ca.IsRunning(CA::kLeftRightTimer));
    EXPECT_TRUE(m_ca.IsRunning(CA::kForwardBackwardTimer));
    m_ca.Tick(CA::kLeftRightTimer, Axis(3, 0.9f));
    EXPECT_EQ(m_ca.Assigned(kTurnLeft), "X-Rotation");
    EXPECT_EQ(m_ca.Assigned(kTurnRight), "X-Rotation");
    EXPECT_EQ(m_ca.ButtonText(kTurnRight), "X-Rotation");
    EXPECT_FALSE(m_ca.IsRunning(CA::kLeftRightTimer));
}

TEST_F(ControllerAssignmentsTest, ForwardShowsTheXAxisWithALeadingBlank)
{
    // Moves the turning pair off the X-Axis, which forward could not take otherwise.
    Load("[Controls_Joystick]\nLeftRight=Z-AXIS\n");
    m_ca.StartAssign(kForward);
    m_ca.Tick(CA::kForwardBackwardTimer, Axis(0, 1.0f));
    // The blank is only in the text on the forward button; the assigned value compared below has
    // none.
    EXPECT_EQ(m_ca.ButtonText(kForward), " X-Axis");
    EXPECT_EQ(m_ca.ButtonText(kBackward), "X-Axis");
    EXPECT_EQ(m_ca.Assigned(kForward), "X-Axis");
}

TEST_F(ControllerAssignmentsTest, AButtonAnotherActionHoldsIsRefusedAndTheNextPressedTaken)
{
    Load();
    m_ca.StartAssign(kJump);
    m_ca.Tick(CA::TimerOf(kJump), {});  // nothing pressed: still watching
    EXPECT_TRUE(m_ca.IsRunning(CA::TimerOf(kJump)));
    m_ca.Tick(CA::TimerOf(kJump), Buttons({3}));  // PU1 holds button 3
    EXPECT_EQ(m_ca.ButtonText(kJump), CA::kAlreadyAssigned);
    EXPECT_EQ(m_ca.Assigned(kJump), "Button 1");
    EXPECT_TRUE(m_ca.IsRunning(CA::TimerOf(kJump)));
    // Button 3 is still down and still held by another action. The scan passes over it and takes
    // 7, rather than stopping at the first pressed button.
    m_ca.Tick(CA::TimerOf(kJump), Buttons({3, 7}));
    EXPECT_EQ(m_ca.Assigned(kJump), "Button 7");
    EXPECT_EQ(m_ca.ButtonText(kJump), "Button 7");
    EXPECT_FALSE(m_ca.IsRunning(CA::TimerOf(kJump)));
    // Its own button is no clash; buttons above 12 are not watched.
    m_ca.StartAssign(kCam);
    // Neither press is taken or ends the watch.
    m_ca.Tick(CA::TimerOf(kCam), Buttons({13, 40}));
    EXPECT_TRUE(m_ca.IsRunning(CA::TimerOf(kCam)));
    m_ca.Tick(CA::TimerOf(kCam), Buttons({2}));
    EXPECT_EQ(m_ca.Assigned(kCam), "Button 2");
}

TEST_F(ControllerAssignmentsTest, TimersOfTheActions)
{
    // Each axis pair shares a timer, so watching one half watches both; 3 and 4 belong to no
    // action.
    const int timers[] = {1, 1, 2, 2, 5, 6, 7, 8, 9};
    for (size_t a = 0; a < 9; ++a)
        EXPECT_EQ(CA::TimerOf(a), timers[a]) << a;
}

TEST_F(ControllerAssignmentsTest, TheSavedControllerIsFoundByNameOrItsBeginning)
{
    const std::vector<std::string> names = {"Pad", "Pad Two", "Wheel"};
    // "Pad" comes first and begins the saved name, but is not chosen: a listed name may be longer
    // than the saved one, not shorter.
    EXPECT_EQ(CA::ChooseController(names, "Pad Two"), 1u);
    EXPECT_EQ(CA::ChooseController(names, "Pad"), 0u);
    // The beginning is compared without regard to case.
    EXPECT_EQ(CA::ChooseController(names, "whe"), 2u);
    // No match gives the first controller, so a result of 0 does not tell a match from a fallback.
    EXPECT_EQ(CA::ChooseController(names, "Stick"), 0u);
    EXPECT_EQ(CA::ChooseController(names, ""), 0u);
}

// The on-screen keyboard's keys: every name is one the game binds, each once.
TEST(KeyPickerKeys, EveryKeyGivesANameTheGameKnows)
{
    std::vector<std::string> names;
    for (const PickerKey& key : KeyPickerKeys::All()) {
        EXPECT_GE(settings::KeyNameIndex(key.name), 0) << key.name;
        EXPECT_LE(key.x + key.width, KeyPickerKeys::kWidthDlu) << key.caption;
        EXPECT_LE(key.y + key.height, KeyPickerKeys::kHeightDlu) << key.caption;
        names.push_back(key.name);
    }
    EXPECT_EQ(names.size(), 88u);
    // adjacent_find compares neighbours only, so a repeated name shows up only once the names are
    // sorted.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

TEST(KeyPickerKeys, BoundKeysAreGreyedInAnyCaseAndSixNeverOffered)
{
    const std::array<std::string, 9> bound = {"", "S", "A", "D", "Space", "I", "1", "8", "m"};
    // The flags run parallel to All(): greyed[i] speaks of keys[i].
    const std::vector<bool> greyed = KeyPickerKeys::Greyed(bound);
    std::vector<std::string> grey;
    const auto keys = KeyPickerKeys::All();
    for (size_t i = 0; i < keys.size(); ++i)
        if (greyed[i])
            grey.push_back(keys[i].name);
    std::sort(grey.begin(), grey.end());
    // "-", "=", LWIN, RWIN, NUMPADD and NUMPSUB are grey though no action has them. The bound "m"
    // greys "M", and "8" greys the key of that name but not NUMP8.
    EXPECT_EQ(grey, (std::vector<std::string>{"-", "1", "8", "=", "A", "D", "I", "LWIN", "M", "NUMPADD", "NUMPSUB",
                                              "RWIN", "S", "SPACE"}));
    // "<" gives ","; the keypad's Enter "NUMPENT".
    const auto named = [&](const char* caption, int y) {
        // A caption can stand on more than one key, so the row's y is needed to tell them apart:
        // the "8" at 35 is the keypad's.
        for (const PickerKey& key : keys)
            if (std::string(key.caption) == caption && key.y == y)
                return std::string(key.name);
        return std::string();
    };
    EXPECT_EQ(named("<", 64), ",");
    EXPECT_EQ(named("ENT", 64), "NUMPENT");
    EXPECT_EQ(named("8", 35), "NUMP8");
}

}  // namespace
