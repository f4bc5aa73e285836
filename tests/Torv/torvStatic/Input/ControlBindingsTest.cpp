/*
 * Checks how ControlBindings turns Data/config/Settings.ini into key bindings on an InputDevice
 * and into its own control type, axes and buttons. The fixture makes a temporary folder the
 * current directory, so a test writes a settings file there, calls a read method and compares what
 * the device and the bindings then hold. Keys end up in the device, while joystick choices stay in
 * the ControlBindings object. The Reader argument matters: the map key and map button are taken
 * for Hero and left alone for Object. Joystick tests attach a virtual pad before Init, since the
 * device looks for controllers there.
 */
#include "torvStatic/Input/ControlBindings.h"

#include "support/FakePointer.h"
#include "support/SdlTestSession.h"
#include "support/TempFolder.h"
#include "torvStatic/Input/InputDevice.h"
#include "Base/KeyNameTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

// An installation folder as the current directory, with the settings the test writes.
class ControlBindingsTest : public ::testing::Test {
protected:
    // The old directory is stored before the switch so that TearDown can return to it. The read
    // methods get no path, so they find the settings through the current directory.
    void SetUp() override
    {
        ASSERT_TRUE(m_sdl.Ok()) << SDL_GetError();
        m_previousDir = fs::current_path();
        fs::create_directories(m_install / "Data/config");
        fs::current_path(m_install.Path());
    }
    // Runs before the members are destroyed, so the process has left the temporary folder by the
    // time m_install goes.
    void TearDown() override { fs::current_path(m_previousDir); }

    void WriteSettings(const std::string& text) const { m_install.Write("Data/config/Settings.ini", text); }

    // Declared first, so the SDL session exists before m_input is built and ends after it is
    // destroyed.
    SdlTestSession m_sdl;
    TempFolder m_install;
    fs::path m_previousDir;
    PointerScript m_pointer;
    InputDevice m_input{std::make_unique<FakePointer>(m_pointer)};
};

// An expected pair; scanCode is InputDevice::kUnbound where the action must have no key.
struct Binding {
    int action;
    int scanCode;
};

// EXPECT rather than ASSERT lets the remaining pairs be checked after a wrong one, and the trace
// tells which action failed.
void ExpectBindings(const InputDevice& input, std::initializer_list<Binding> bindings)
{
    for (const Binding& b : bindings) {
        SCOPED_TRACE(b.action);
        EXPECT_EQ(input.GetBinding(b.action), b.scanCode);
    }
}

TEST_F(ControlBindingsTest, MissingSettingsGiveTheGamesKeyboardDefaults)
{
    ASSERT_EQ(m_input.Init(), 0);
    ControlBindings bindings;
    // No settings file has been written at this point, so what gets bound can come only from the
    // built-in defaults.
    bindings.ReadControlBindings(m_input, ControlBindings::Reader::Object);
    EXPECT_EQ(bindings.controlType, ControlBindings::kKeyboard);
    // W, S, A, D, J, I, 1, 2; only the hero binds the map, on M (its own key, apart from PU2's 2).
    ExpectBindings(m_input, {{257, 0x11}, {258, 0x1F}, {261, 0x1E}, {262, 0x20}, {263, 0x24}, {313, 0x17},
                             {274, 0x02}, {275, 0x03}, {276, InputDevice::kUnbound}});
    // The same device is read into again: action 276 was unbound after the Object read, so 0x32
    // must come from this one.
    bindings.ReadControlBindings(m_input, ControlBindings::Reader::Hero);
    ExpectBindings(m_input, {{276, 0x32}});
}

TEST_F(ControlBindingsTest, EveryKeyNameBindsInAnyCase)
{
    ControlBindings bindings;
    for (const KeyNameTable::Entry& entry : KeyNameTable::All()) {
        SCOPED_TRACE(entry.name);
        std::string lower = entry.name;
        // The cast to unsigned char is needed because std::tolower is undefined for negative char
        // values.
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // One read covers both spellings. For the key W, "Forward=W" and "Map = w" must both give
        // 0x11, the second also with blanks around the equals sign. The device is reused, so each
        // pass has to replace the keys of the pass before.
        WriteSettings("[Controls_Keyboard]\r\nForward=" + std::string(entry.name) + "\r\nMap = " + lower + "\r\n");
        bindings.ReadControlBindings(m_input, ControlBindings::Reader::Hero);
        ExpectBindings(m_input, {{257, entry.scanCode}, {276, entry.scanCode}});
    }
}

// What the launcher can leave behind: its own defaults in other spellings, an emptied
// edit, a typed character the game has no name for, a value longer than the buffer.
TEST_F(ControlBindingsTest, UnknownKeyNamesKeepTheEarlierBinding)
{
    ControlBindings bindings;
    // This read finds no file and binds the defaults, which are the earlier bindings the second
    // read has to keep.
    bindings.ReadControlBindings(m_input, ControlBindings::Reader::Hero);
    // Jump changes from its default 0x24 to 0x39, which proves that the lower-case section and key
    // were found. The other actions therefore keep their defaults because their values are
    // refused, not because the section was missed.
    WriteSettings("[controls_keyboard]\n"
                  "jump=Space\n"
                  "Forward=\n"
                  "Backward=Q1\n"
                  "TurnLeft=#\n"
                  "TurnRight=" + std::string(300, 'D') + "\n"
                  "Map=M\n");
    bindings.ReadControlBindings(m_input, ControlBindings::Reader::Hero);
    ExpectBindings(m_input, {{263, 0x39}, {257, 0x11}, {258, 0x1F}, {261, 0x1E}, {262, 0x20}, {276, 0x32}});
}

TEST_F(ControlBindingsTest, UseControlReadsOnlyJump)
{
    // UPARROW is a valid key name, so Forward can stay unbound only if its line is not read at
    // all.
    WriteSettings("[Controls_Keyboard]\nJump=ENT\nForward=UPARROW\n");
    ControlBindings bindings;
    bindings.ReadUseControlBinding(m_input);
    ExpectBindings(m_input, {{263, 0x1C}, {257, InputDevice::kUnbound}});
}

TEST_F(ControlBindingsTest, JoystickNeedsAnAttachedControllerOfThatName)
{
    struct Case {
        const char* what;
        const char* settings;
        bool attach;
        uint8_t expectedType;
    };
    // Each text is put behind a [Controls] header below, so ControlType belongs to that section.
    // Only the row whose stored name equals "Pad One" exactly reaches 2, joystick mode; in the
    // last row a pad is attached but no name selects it.
    const Case cases[] = {
        {"no controller attached", "ControlType=Joystick\n[Controls_Joystick]\nControllerName=Pad One\n", false, 1},
        {"name matches", "ControlType=joystick\n[Controls_Joystick]\nControllerName=Pad One\n", true, 2},
        {"name differs in case", "ControlType=JOYSTICK\n[Controls_Joystick]\nControllerName=pad one\n", true, 1},
        {"no name stored", "ControlType=Joystick\n", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SdlTestSession sdl;  // a fresh set of virtual controllers
        if (c.attach) {
            ASSERT_GE(SdlTestSession::AttachPad("Pad One"), 0) << SDL_GetError();
        }
        // Declared after sdl, so the device is destroyed before the session it uses ends.
        InputDevice input{std::make_unique<FakePointer>(m_pointer)};
        input.Init();
        WriteSettings(std::string("[Controls]\n") + c.settings);
        ControlBindings bindings;
        bindings.ReadControlBindings(input, ControlBindings::Reader::GameFlow);
        EXPECT_EQ(bindings.controlType, c.expectedType);
    }
}

TEST_F(ControlBindingsTest, UnknownControlTypeKeepsThePreviousOne)
{
    ASSERT_GE(SdlTestSession::AttachPad("Pad One"), 0);
    m_input.Init();
    // Joystick mode is set up first because it differs from the keyboard default: a reset to that
    // default on the unknown value "Pad" would then show.
    WriteSettings("[Controls]\nControlType=Joystick\n[Controls_Joystick]\nControllerName=Pad One\n");
    ControlBindings bindings;
    bindings.ReadControlBindings(m_input, ControlBindings::Reader::Object);
    ASSERT_EQ(bindings.controlType, ControlBindings::kJoystick);
    WriteSettings("[Controls]\nControlType=Pad\n[Controls_Joystick]\nControllerName=Pad One\n");
    bindings.ReadControlBindings(m_input, ControlBindings::Reader::Object);
    EXPECT_EQ(bindings.controlType, ControlBindings::kJoystick);
}

TEST_F(ControlBindingsTest, JoystickAxesAndButtonsByName)
{
    ASSERT_GE(SdlTestSession::AttachPad("Pad One"), 0);
    m_input.Init();
    ControlBindings bindings;
    // Button names count from 1 and stored buttons from 0, so Button_12 gives 11 and button_07
    // gives 6. A blank works in place of the underscore, as in "Button 3", and axis names match in
    // any case.
    WriteSettings("[Controls]\nControlType=Joystick\n"
                  "[Controls_Joystick]\nControllerName=Pad One\n"
                  "ForwardBackward=Z-Rotation\nLeftRight=x-rotation\n"
                  "Jump=Button_12\nCam=BUTTON_13\nPU1=Button 3\nPU2=button_07\nMAP=BUTTON_10\n");
    bindings.ReadControlBindings(m_input, ControlBindings::Reader::Object);
    EXPECT_EQ(bindings.forwardBackwardAxis, ControlBindings::kAxisZRotation);
    EXPECT_EQ(bindings.leftRightAxis, 4);
    EXPECT_EQ(bindings.jumpButton, 11);
    EXPECT_EQ(bindings.camButton, 1);  // not a button name: unchanged
    EXPECT_EQ(bindings.pu1Button, 2);
    EXPECT_EQ(bindings.pu2Button, 6);
    EXPECT_EQ(bindings.mapButton, 4);  // only the hero reads the map button
    bindings.ReadControlBindings(m_input, ControlBindings::Reader::Hero);
    EXPECT_EQ(bindings.mapButton, 9);
    // Keyboard keys are not touched in joystick mode.
    EXPECT_EQ(m_input.GetBinding(InputDevice::kActionForward), InputDevice::kUnbound);
}

// Z rotation has no stored axis: it reads as centred instead of past the axes.
TEST_F(ControlBindingsTest, AxisCodesOutsideTheStoredAxesReadZero)
{
    const int device = SdlTestSession::AttachPad("Pad One");
    SDL_Joystick* pad = SDL_JoystickOpen(device);
    ASSERT_NE(pad, nullptr);
    // Full deflection on all five axes means that a code wrongly mapped to a stored axis would
    // read 1 instead of 0.
    for (int axis = 0; axis < 5; ++axis)
        SDL_JoystickSetVirtualAxis(pad, axis, 32767);
    m_input.Init();
    m_input.Poll();
    // Axis codes count from 1: code 1 reads axis 0 and code 5 reads axis 4. Code 0 is below that
    // range and must not turn into index -1.
    for (uint8_t code = 1; code <= 5; ++code)
        EXPECT_FLOAT_EQ(ControlBindings::AxisValue(m_input, code), 1.0f) << int(code);
    for (uint8_t code : {0, 6, 7, 255})
        EXPECT_EQ(ControlBindings::AxisValue(m_input, code), 0.0f) << int(code);
    SDL_JoystickClose(pad);
}

}  // namespace
