/*
 * Drives an InputDevice with pushed SDL key events, a scripted pointer and virtual controllers,
 * then checks the actions, buttons and axes it reports. Init enables the keyboard and finds the
 * controllers; each Poll then takes one frame's state, so tests change a source, poll, and read.
 * Bindings add a chosen key to an action next to its fixed keys, and an action stays down while
 * either is held. Presses shorter than a frame must survive until the next Poll and then vanish. A
 * followed InputScript takes the keyboard's place and advances by one frame with each Poll.
 */
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Input/InputScript.h"

#include "support/FakePointer.h"
#include "support/SdlTestSession.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace {

class InputDeviceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_sdl.Ok()) << SDL_GetError(); }
    // Removes events that no Poll has taken, such as the last release pushed in the letters test,
    // so that they do not reach the next test.
    void TearDown() override { SdlTestSession::DrainEvents(); }

    // Scans the codes upwards, so expected lists must be in ascending order. Comparing the whole
    // list also catches actions that were set but should not be.
    std::vector<int> ActionsDown() const
    {
        std::vector<int> down;
        for (int code = 0; code < InputDevice::kActionCount; ++code)
            if (m_input.IsKeyDown(code))
                down.push_back(code);
        return down;
    }

    // The order matters: the session and the pointer script must exist before m_input is built and
    // outlive it.
    SdlTestSession m_sdl;
    PointerScript m_pointer;
    // The fake pointer works on m_pointer itself, so changes a test makes there are seen by the
    // next Poll, and a warp shows up in it.
    InputDevice m_input{std::make_unique<FakePointer>(m_pointer)};
};

// A key may set several actions or none, as F12 and the right Ctrl key do below.
struct KeyActions {
    SDL_Scancode key;
    std::vector<int> actions;
};

TEST_F(InputDeviceTest, FixedKeysSetTheirActionsWhileDown)
{
    // Several keys may lead to one action: both Shift keys give 16, and the digit row and keypad
    // share 362 to 371. F12 sets its place in the function key run, 372 + 11 = 383, and 308 as
    // well.
    const KeyActions cases[] = {
        {SDL_SCANCODE_UP, {257}},          {SDL_SCANCODE_DOWN, {258}},        {SDL_SCANCODE_LEFT, {261}},
        {SDL_SCANCODE_RIGHT, {262}},       {SDL_SCANCODE_LCTRL, {316}},       {SDL_SCANCODE_F12, {308, 383}},
        {SDL_SCANCODE_PAUSE, {304}},       {SDL_SCANCODE_ESCAPE, {306}},      {SDL_SCANCODE_BACKSPACE, {8}},
        {SDL_SCANCODE_RETURN, {13}},       {SDL_SCANCODE_LSHIFT, {16}},       {SDL_SCANCODE_RSHIFT, {16}},
        {SDL_SCANCODE_CAPSLOCK, {20}},     {SDL_SCANCODE_SPACE, {32}},        {SDL_SCANCODE_A, {336}},
        {SDL_SCANCODE_M, {348}},           {SDL_SCANCODE_Z, {361}},           {SDL_SCANCODE_1, {362}},
        {SDL_SCANCODE_9, {370}},           {SDL_SCANCODE_0, {371}},           {SDL_SCANCODE_KP_1, {362}},
        {SDL_SCANCODE_KP_0, {371}},        {SDL_SCANCODE_F1, {372}},          {SDL_SCANCODE_F15, {386}},
        {SDL_SCANCODE_LALT, {387}},        {SDL_SCANCODE_RALT, {388}},        {SDL_SCANCODE_EQUALS, {416}},
        {SDL_SCANCODE_KP_PLUS, {416}},     {SDL_SCANCODE_VOLUMEUP, {416}},    {SDL_SCANCODE_MINUS, {417}},
        {SDL_SCANCODE_KP_MINUS, {417}},    {SDL_SCANCODE_VOLUMEDOWN, {417}},  {SDL_SCANCODE_RCTRL, {}},
    };
    ASSERT_EQ(m_input.Init(), 0);
    for (const KeyActions& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.key));
        SdlTestSession::PushKey(c.key, true);
        m_input.Poll();
        EXPECT_EQ(ActionsDown(), c.actions);
        // The empty list after the release also makes sure that the next key starts from nothing.
        SdlTestSession::PushKey(c.key, false);
        m_input.Poll();
        EXPECT_EQ(ActionsDown(), std::vector<int>{});
    }
}

// Letters and function keys run in action order; one gap shifts every later key.
TEST_F(InputDeviceTest, LettersAndFunctionKeysRunInActionOrder)
{
    ASSERT_EQ(m_input.Init(), 0);
    // The release is pushed but not polled here; the next call's Poll takes it together with the
    // new press. Only the one action is checked, so a key left over from the call before cannot
    // disturb the result.
    const auto expectAction = [this](SDL_Scancode key, int action) {
        SCOPED_TRACE(SDL_GetScancodeName(key));
        SdlTestSession::PushKey(key, true);
        m_input.Poll();
        EXPECT_TRUE(m_input.IsKeyDown(action));
        SdlTestSession::PushKey(key, false);
    };
    // SDL numbers A to Z without gaps, so one offset serves both sides: M is 12 after A, and 336 +
    // 12 = 348.
    for (int i = 0; i < 26; ++i)
        expectAction(static_cast<SDL_Scancode>(SDL_SCANCODE_A + i), InputDevice::kActionLetterA + i);
    for (int i = 0; i < 12; ++i)
        expectAction(static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + i), InputDevice::kActionF1 + i);
    // SDL's codes for F13 to F15 do not follow F12, hence a second loop, but the actions run on:
    // F13 is 372 + 12 = 384.
    for (int i = 0; i < 3; ++i)
        expectAction(static_cast<SDL_Scancode>(SDL_SCANCODE_F13 + i), InputDevice::kActionF1 + 12 + i);
    // The keypad loop ends at 9 because SDL places keypad 0 after 9, not before 1.
    for (int i = 0; i < 9; ++i)
        expectAction(static_cast<SDL_Scancode>(SDL_SCANCODE_KP_1 + i), InputDevice::kActionDigit1 + i);
}

TEST_F(InputDeviceTest, BoundKeysAndArrowsShareTheirAction)
{
    ASSERT_EQ(m_input.Init(), 0);
    m_input.BindKey(InputDevice::kActionForward, "w");  // names ignore case
    m_input.BindKey(InputDevice::kActionJump, "SPACE");
    EXPECT_EQ(m_input.GetBinding(InputDevice::kActionForward), 0x11);

    // Two keys hold Forward at once, so releasing W must not clear the action while the arrow is
    // still down.
    SdlTestSession::PushKey(SDL_SCANCODE_UP, true);
    SdlTestSession::PushKey(SDL_SCANCODE_W, true);
    m_input.Poll();
    EXPECT_EQ(ActionsDown(), (std::vector<int>{257, 358}));  // Forward, and the letter W
    SdlTestSession::PushKey(SDL_SCANCODE_W, false);
    m_input.Poll();
    EXPECT_EQ(ActionsDown(), std::vector<int>{257});  // the arrow still holds it
    SdlTestSession::PushKey(SDL_SCANCODE_UP, false);
    SdlTestSession::PushKey(SDL_SCANCODE_SPACE, true);
    m_input.Poll();
    // Space sets its own action 32 and, through the binding, Jump. Forward is gone now that
    // neither of its keys is held.
    EXPECT_EQ(ActionsDown(), (std::vector<int>{32, 263}));
}

TEST_F(InputDeviceTest, BadBindingsAndCodesChangeNothing)
{
    m_input.BindKey(InputDevice::kActionForward, "W");
    // An unknown name, an empty one and a null pointer must each leave the W bound above in place.
    m_input.BindKey(InputDevice::kActionForward, "Q1");
    m_input.BindKey(InputDevice::kActionForward, "");
    m_input.BindKey(InputDevice::kActionForward, nullptr);
    EXPECT_EQ(m_input.GetBinding(InputDevice::kActionForward), 0x11);
    // 256 is refused while Forward, 257, can be bound, and 511 is the last that can. Asking for
    // the binding of a refused action gives kUnbound.
    for (int action : {-1, 0, 256, 512, 100000}) {
        SCOPED_TRACE(action);
        m_input.BindKey(action, "S");
        EXPECT_EQ(m_input.GetBinding(action), InputDevice::kUnbound);
    }
    // The empty ActionsDown further on shows that none of these writes landed on a valid action.
    for (int code : {-1, 512, 100000})
        m_input.SetKeyState(code, 1);
    m_input.BindKey(511, "S");  // the last bindable action
    EXPECT_EQ(m_input.GetBinding(511), 0x1F);
    EXPECT_EQ(m_input.GetBinding(InputDevice::kActionCam), InputDevice::kUnbound);
    EXPECT_FALSE(m_input.IsKeyDown(-1));
    EXPECT_FALSE(m_input.IsKeyDown(512));
    EXPECT_EQ(ActionsDown(), std::vector<int>{});

    // SetKeyState and ClearKeys act at once, with no Poll in between.
    m_input.SetKeyState(InputDevice::kActionPause, 1);
    EXPECT_TRUE(m_input.IsKeyDown(InputDevice::kActionPause));
    m_input.ClearKeys();
    EXPECT_FALSE(m_input.IsKeyDown(InputDevice::kActionPause));
}

TEST_F(InputDeviceTest, WithoutInitKeysSetNothingButTheMouseWorks)
{
    SdlTestSession::PushKey(SDL_SCANCODE_ESCAPE, true);
    m_pointer.x = 40;
    m_pointer.y = 30;
    m_pointer.windowLeft = 5;
    m_pointer.windowTop = 7;
    m_input.Poll();
    EXPECT_EQ(ActionsDown(), std::vector<int>{});
    EXPECT_EQ(m_input.GetMouseX(), 40);
    EXPECT_EQ(m_input.GetMouseY(), 30);
    EXPECT_EQ(m_input.GetWindowLeft(), 5);
    EXPECT_EQ(m_input.GetWindowTop(), 7);
    // Poll moves the current position to the previous one before it reads the pointer, so 40
    // becomes the previous x and 41 the current one.
    m_pointer.x = 41;
    m_input.Poll();
    EXPECT_EQ(m_input.GetPreviousMouseX(), 40);
    EXPECT_EQ(m_input.GetMouseX(), 41);
}

// The shell reports presses as they happen; a poll clears a button only once one
// poll has seen it and it is no longer held.
TEST_F(InputDeviceTest, ClickBetweenTwoPollsIsSeenByOnePoll)
{
    m_input.SetMouseButton(1, 1);  // down and up again before the next poll
    m_input.Poll();
    EXPECT_TRUE(m_input.IsMouseButtonDown(1));
    m_input.Poll();
    EXPECT_FALSE(m_input.IsMouseButtonDown(1));

    // With the pointer reporting the button as held, repeated polls keep it down. Once held is 0,
    // the first Poll clears it, since earlier polls have already seen the press.
    m_pointer.held = DesktopPointer::kRight;
    m_input.SetMouseButton(3, 1);
    for (int i = 0; i < 3; ++i) {
        m_input.Poll();
        EXPECT_TRUE(m_input.IsMouseButtonDown(3));
    }
    m_pointer.held = 0;
    m_input.Poll();
    EXPECT_FALSE(m_input.IsMouseButtonDown(3));

    // Button numbers run from 1 to 3; others are ignored on writing and read as up. Button 2 was
    // never pressed, so it must not have been set by mistake.
    for (int button : {0, 4, -1}) {
        m_input.SetMouseButton(button, 1);
        EXPECT_FALSE(m_input.IsMouseButtonDown(button));
    }
    EXPECT_FALSE(m_input.IsMouseButtonDown(2));
}

// A press let go again before the next frame counts as down for that frame, and only for
// it: a quick tap of a key, a trackpad's tap-to-click, a flick of a pad's button. Held,
// it reads down frame after frame. Between two frames the window's event pump runs,
// which also brings the pad's state up to date.
TEST_F(InputDeviceTest, APressShorterThanAFrameCountsForTheNextFrameOnce)
{
    ASSERT_GE(SdlTestSession::AttachPad("Pad"), 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(0);
    ASSERT_NE(pad, nullptr);
    ASSERT_EQ(m_input.Init(), 0);
    ASSERT_TRUE(m_input.IsJoystickPresent());
    m_input.BindKey(InputDevice::kActionJump, "J");

    // Gives keys, mouse buttons and pad buttons the same four operations, so that one loop can
    // hold them all to the same rule.
    struct Source {
        const char* what;
        std::function<void(bool down)> set;  // the press or the release, as it happens
        std::function<bool()> isDown;        // what the frame reads
        std::function<void()> take;          // the game taking it for the rest of the frame
    };
    const auto key = [this](SDL_Scancode code, int action) {
        return Source{SDL_GetScancodeName(code), [code](bool down) { SdlTestSession::PushKey(code, down); },
                      [this, action] { return m_input.IsKeyDown(action); },
                      [this, action] { m_input.SetKeyState(action, 0); }};
    };
    // A press goes in twice, as a reported press and as a bit in held, but a release only clears
    // the bit. The device therefore learns of the release when it polls the pointer.
    const auto mouse = [this](const char* what, int button, uint8_t mask) {
        return Source{what,
                      [this, button, mask](bool down) {
                          if (down)
                              m_input.SetMouseButton(button, 1);  // the window reports presses only
                          m_pointer.held = static_cast<uint8_t>(down ? m_pointer.held | mask : m_pointer.held & ~mask);
                      },
                      [this, button] { return m_input.IsMouseButtonDown(button); },
                      [this, button] { m_input.SetMouseButton(button, 0); }};
    };
    // The index counts from 0, so "pad button 1" is index 0 and "pad button 7" is index 6.
    const auto padButton = [this, pad](const char* what, int button) {
        return Source{what,
                      [pad, button](bool down) {
                          SDL_JoystickSetVirtualButton(pad, button, down ? SDL_PRESSED : SDL_RELEASED);
                      },
                      [this, button] { return m_input.IsJoystickButtonDown(button); },
                      [this, button] { m_input.ConsumeJoystickButton(button); }};
    };
    const Source sources[] = {
        key(SDL_SCANCODE_ESCAPE, InputDevice::kActionEscape),
        key(SDL_SCANCODE_J, InputDevice::kActionJump),
        key(SDL_SCANCODE_UP, InputDevice::kActionForward),
        mouse("left button", 1, DesktopPointer::kLeft),
        mouse("right button", 3, DesktopPointer::kRight),
        padButton("pad button 1", 0),
        padButton("pad button 7", 6),
    };
    // The pump after each change is essential for the pad: SDL takes over a virtual button's state
    // when it updates, so without a pump between press and release the second would overwrite the
    // first and the tap would be lost.
    const auto between = [](const Source& source, bool down) {
        source.set(down);
        SDL_PumpEvents();
    };
    for (const Source& source : sources) {
        SCOPED_TRACE(source.what);
        between(source, true);
        between(source, false);
        m_input.Poll();
        EXPECT_TRUE(source.isDown()) << "pressed and let go between two frames";
        // Taking the press clears it for the rest of the frame, and the Poll that follows must not
        // bring it back.
        source.take();
        EXPECT_FALSE(source.isDown()) << "taken by the game";
        m_input.Poll();
        EXPECT_FALSE(source.isDown()) << "the next frame";

        // The same source is now held over three polls, which shows that the once-only rule
        // applies to short taps and not to a key kept down.
        between(source, true);
        for (int frame = 0; frame < 3; ++frame) {
            m_input.Poll();
            EXPECT_TRUE(source.isDown()) << "held, frame " << frame;
        }
        between(source, false);
        m_input.Poll();
        EXPECT_FALSE(source.isDown()) << "let go";
    }
    SDL_JoystickClose(pad);
}

TEST_F(InputDeviceTest, WarpPutsTheCursorHome)
{
    m_input.SetMouseHome(320, 240);
    m_pointer.x = 10;
    // The warp reaches the pointer directly; no Poll is needed.
    m_input.WarpMouseHome();
    EXPECT_EQ(m_pointer.x, 320);
    EXPECT_EQ(m_pointer.y, 240);
}

TEST_F(InputDeviceTest, NoControllerLeavesTheJoystickCentred)
{
    // Init succeeds without a controller, so a missing pad is no error.
    ASSERT_EQ(m_input.Init(), 0);
    m_input.Poll();
    EXPECT_FALSE(m_input.IsJoystickPresent());
    EXPECT_EQ(m_input.GetJoystickCount(), 0);
    EXPECT_EQ(m_input.GetJoystickPov(), InputDevice::kPovCentred);
    EXPECT_EQ(m_input.GetJoystickAxis(0), 0.0f);
}

TEST_F(InputDeviceTest, ControllerAxesButtonsAndHatFromTheSelectedPad)
{
    ASSERT_GE(SdlTestSession::AttachPad("Pad One"), 0) << SDL_GetError();
    const int second = SdlTestSession::AttachPad("Pad Two");
    // Only the second pad is moved, so a nonzero reading proves which pad the device is using.
    SDL_Joystick* pad = SDL_JoystickOpen(second);
    ASSERT_NE(pad, nullptr);
    SDL_JoystickSetVirtualAxis(pad, 1, -32768);
    SDL_JoystickSetVirtualAxis(pad, 3, 17203);
    SDL_JoystickSetVirtualButton(pad, 2, SDL_PRESSED);
    SDL_JoystickSetVirtualHat(pad, 0, SDL_HAT_LEFTDOWN);

    ASSERT_EQ(m_input.Init(), 0);
    ASSERT_TRUE(m_input.IsJoystickPresent());
    ASSERT_EQ(m_input.GetJoystickCount(), 2);
    EXPECT_EQ(m_input.GetJoystickName(1), "Pad Two");
    m_input.Poll();  // the first pad is selected: it rests
    EXPECT_EQ(m_input.GetJoystickAxis(1), 0.0f);
    EXPECT_FALSE(m_input.IsJoystickButtonDown(2));

    m_input.SelectJoystick("pad two");  // names compare with case: none matches
    m_input.Poll();
    EXPECT_EQ(m_input.GetJoystickAxis(1), 0.0f);

    m_input.SelectJoystick("Pad Two");
    m_input.Poll();
    EXPECT_FLOAT_EQ(m_input.GetJoystickAxis(1), -1.0f);
    // Plain division, 17203 / 32767, would give about 0.525 and fail here. A scale running from
    // 1639 to 32767 fits: 15564 / 31128 = 0.5.
    EXPECT_NEAR(m_input.GetJoystickAxis(3), 0.5f, 0.001f);
    EXPECT_TRUE(m_input.IsJoystickButtonDown(2));
    EXPECT_FALSE(m_input.IsJoystickButtonDown(128));
    EXPECT_FALSE(m_input.IsJoystickButtonDown(-1));
    EXPECT_EQ(m_input.GetJoystickAxis(5), 0.0f);  // no sixth axis is kept
    // The hat reads in degrees clockwise from up: down is 180 and left is 270, so down-left is
    // 225. Centred is -1, because 0 already means up.
    EXPECT_EQ(m_input.GetJoystickPov(), 225.0f);

    SDL_JoystickSetVirtualHat(pad, 0, SDL_HAT_CENTERED);
    m_input.Poll();
    EXPECT_EQ(m_input.GetJoystickPov(), -1.0f);
    SDL_JoystickClose(pad);
}

}  // namespace

// A followed script stands in for the whole keyboard, bindings included, counting its
// frames from the Poll after it was given; the keyboard comes back when it is taken away.
TEST_F(InputDeviceTest, AFollowedScriptReplacesTheKeyboardFrameByFrame)
{
    ASSERT_EQ(m_input.Init(), 0);
    m_input.BindKey(InputDevice::kActionJump, "J");
    InputScript::Error error;
    // UPARROW is held on frames 0 and 1, and J on frame 2 only, since its "up" already counts on
    // frame 3.
    const auto script = InputScript::Parse("0-1 UPARROW\n2 J down\n3 J up\n", error);
    ASSERT_TRUE(script) << error.message;

    m_input.Poll();  // frames before the script is given are not its frames
    // The device gets a pointer to a local and outlives it, so the script is taken away with
    // nullptr before the test ends.
    m_input.FollowScript(&*script);
    SdlTestSession::PushKey(SDL_SCANCODE_ESCAPE, true);  // a real key is not seen
    // On frame 2, J sets both the bound Jump, 263, and its letter action, 336 + 9 = 345. The last
    // entry lies past the script's end, where no key is down.
    const std::vector<std::vector<int>> frames = {{257}, {257}, {263, 345}, {}, {}};
    for (size_t frame = 0; frame < frames.size(); ++frame) {
        m_input.Poll();
        EXPECT_EQ(ActionsDown(), frames[frame]) << "frame " << frame;
    }

    // Escape was pressed while the script was followed and never released, so the returning
    // keyboard must report it as down.
    m_input.FollowScript(nullptr);
    m_input.Poll();
    EXPECT_EQ(ActionsDown(), std::vector<int>{InputDevice::kActionEscape});
    SdlTestSession::PushKey(SDL_SCANCODE_ESCAPE, false);
}
