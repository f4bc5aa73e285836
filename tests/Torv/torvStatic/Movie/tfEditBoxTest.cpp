/*
 * Drives a tfEditBox the way a frame loop would, with a manual clock, a simulated input device and
 * one HitTest call per frame. Mouse clicks and keystrokes reach the box through that same call, so
 * the helpers set the input state, run a frame through Test and then release what they pressed.
 * Time moves only when a test advances the clock, which matters because the box spaces out both
 * clicks and key repeats. The tests then read back the typed text, the focus and what the text
 * element shows.
 */
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Movie/tfEditBox.h"
#include "support/ManualClock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// .ftp bytes of a 256 x 128 sheet whose glyphs are all 12 x 30: a text measures 8 per
// glyph and 20 high.
std::vector<uint8_t> Metrics()
{
    std::vector<uint8_t> bytes;
    // Appends a value as four bytes, lowest first: 256 becomes 0, 1, 0, 0.
    auto put = [&bytes](int32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
    };
    put(256);
    put(128);
    for (int k = 0; k < tfGlyphTable::kRecordCount; ++k) {
        put(tfGlyphTable::kFirstChar + k);
        put(k * 2);
        put(k);
        put(12);
        put(30);
    }
    return bytes;
}

// Action codes: letters run on from kA, so kA + 25 is z at 361, and the digits follow with 1 at
// 362 and 0 at 371, after 9.
constexpr int kA = 336;
constexpr int kDigit1 = 362;
constexpr int kDigit0 = 371;

// An edit box whose prompt text lies at 100..196 x 100..120, on a clock of its own.
class EditBoxTest : public ::testing::Test {
protected:
    EditBoxTest() : m_timer(m_clock)
    {
        // Starting well above zero and moving on a second after the set-up keeps the first click
        // clear of the 250 ms click spacing.
        m_clock.SetMs(10000);
        auto text = std::make_unique<tfShape2DText>();
        text->SetName("NAME_TEXT");
        text->SetHitTest(1);
        text->Glyphs().ParseMetrics(Metrics());
        text->SetPosition(0, 100, 100, 0, tfShape::AL_BOTTOMLEFT);
        text->SetElementText("[Enter Text]");
        // The box can only be measured once the metrics and the text are in: 12 glyphs of 8 make
        // the 96 units from 100 to 196.
        text->UpdateBox();
        m_box = std::make_unique<tfEditBox>();
        m_box->SetName("NAME_EDIT");
        m_box->SetHitTest(1);
        m_box->SetTextElement(std::move(text));
        m_clock.AdvanceMs(1000);
    }

    // Runs one frame and returns the name of what was hit, or kNoHit. The button is let go
    // afterwards, so a click lasts for a single frame.
    std::string Test(int x, int y, bool leftDown)
    {
        m_input.SetMouseButton(1, leftDown ? 1 : 0);
        std::string out(tfShape::kNoHit);
        m_box->HitTest(x, y, out, m_input);
        m_input.SetMouseButton(1, 0);
        return out;
    }
    void Focus()
    {
        // 300 ms on either side of the click exceeds the 250 ms spacing, so neither an earlier
        // click nor this one blocks the next.
        m_clock.AdvanceMs(300);
        Test(120, 110, true);
        m_clock.AdvanceMs(300);
    }
    // Keys held down for one frame, after the repeat spacing.
    void Keys(std::initializer_list<int> actions)
    {
        for (int action : actions)
            m_input.SetKeyState(action, 1);
        // The pointer is outside the text and no button is down, so this frame handles keys
        // without changing the focus by a click.
        Test(0, 0, false);
        for (int action : actions)
            m_input.SetKeyState(action, 0);
        m_clock.AdvanceMs(200);
    }
    void Type(const std::vector<int>& actions)
    {
        for (int action : actions)
            Keys({action});
    }
    const std::string& Shown() const { return m_box->TextElement()->Text(); }

    ManualClock m_clock;
    ScopedTimerClock m_timer;
    InputDevice m_input;
    std::unique_ptr<tfEditBox> m_box;
};

}  // namespace

TEST_F(EditBoxTest, EachTypeTakesItsOwnKeysAndEveryTypeTakesSpaces)
{
    struct Case {
        uint8_t type;
        const char* typed;
    };
    // Keys typed: a, 1, space, b, 0.
    const Case cases[] = {{tfEditBox::ALPHANUMERIC, "a b"}, {tfEditBox::NUMERIC, "1 0"}, {tfEditBox::ALPHA, "a b"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The box is used again for each case, so the text typed in the previous one has to go
        // first.
        m_box->Restart();
        m_box->SetType(c.type);
        Focus();
        Type({kA, kDigit1, 32, kA + 1, kDigit0});
        EXPECT_EQ(m_box->TypedText(), c.typed);
        EXPECT_EQ(Shown(), std::string(c.typed) + "_");
    }
    m_box->SetType(3);
    EXPECT_EQ(m_box->Type(), tfEditBox::ALPHA);
}

TEST_F(EditBoxTest, LengthLimitCapsAndShiftAndBackspace)
{
    Focus();
    Keys({8});
    EXPECT_EQ(Shown(), "_") << "backspace on an empty box";
    std::vector<int> letters(21, kA + 25);
    Type(letters);
    EXPECT_EQ(m_box->TypedText(), std::string(20, 'z')) << "the 21st letter is ignored";
    Type({8, 8, 8});
    Keys({20});  // caps lock on
    Keys({kA});
    // Set directly because Keys releases what it pressed after one frame, and shift has to stay
    // down while the letter is typed.
    m_input.SetKeyState(16, 1);  // shift held as well: still upper case
    Keys({kA + 1});
    m_input.SetKeyState(16, 0);
    Keys({20});  // caps lock off
    Keys({kA + 2});
    EXPECT_EQ(m_box->TypedText(), std::string(17, 'z') + "ABc");
}

TEST_F(EditBoxTest, SpacesPassTheLengthLimitButNeverTheBuffer)
{
    Focus();
    // The 20 character limit stops letters, not spaces; 150 of them run into the buffer's end at
    // 99.
    for (int i = 0; i < 150; ++i)
        Keys({32});
    EXPECT_EQ(m_box->TypedText().size(), tfEditBox::kTextCapacity);
    Keys({kA});
    EXPECT_EQ(m_box->TypedText().size(), tfEditBox::kTextCapacity);
    EXPECT_EQ(Shown(), std::string(99, ' ') + "_");
}

TEST_F(EditBoxTest, HeldKeysRepeatEvery165MsAndSeveralKeysCountInOneFrame)
{
    Focus();
    m_input.SetKeyState(kA, 1);
    m_input.SetKeyState(kA + 1, 1);
    // Frames come 50 ms apart, so a 165 ms spacing is first met at 200 ms, then at 400; the next
    // turn would fall after the last frame at 500.
    for (int ms = 0; ms <= 500; ms += 50) {
        Test(0, 0, false);
        m_clock.AdvanceMs(50);
    }
    // Handled at 0, 200 and 400 ms: each time both keys, in action order.
    EXPECT_EQ(m_box->TypedText(), "ababab");
}

TEST_F(EditBoxTest, ClicksFocusAndBlurAtMostOnceIn250Ms)
{
    EXPECT_FALSE(m_box->Focused());
    Test(120, 110, true);
    EXPECT_TRUE(m_box->Focused());
    EXPECT_EQ(Shown(), "_");
    m_clock.AdvanceMs(100);
    Test(400, 400, true);  // a click beside it too soon: ignored
    EXPECT_TRUE(m_box->Focused());
    m_clock.AdvanceMs(200);
    // This is 300 ms after the click that gave the focus but only 200 ms after the ignored one, so
    // an ignored click must not start the wait anew.
    Test(400, 400, true);
    EXPECT_FALSE(m_box->Focused());
    EXPECT_EQ(Shown(), "[Enter Text]");

    Focus();
    Type({kA, 13});
    EXPECT_FALSE(m_box->Focused()) << "Enter ends the editing";
    EXPECT_EQ(Shown(), "a");
    Focus();
    Type({8, 13});
    EXPECT_EQ(Shown(), "[Enter Text]") << "Enter on an empty box shows the prompt";

    // A blank or empty prompt is refused and the earlier one stays.
    m_box->SetPrompt(" ");
    m_box->SetPrompt("");
    EXPECT_EQ(m_box->Prompt(), "[Enter Text]");
    m_box->SetPrompt(std::string(50, 'p'));
    EXPECT_EQ(m_box->Prompt().size(), tfEditBox::kPromptCapacity);
}

TEST_F(EditBoxTest, NeverAHitOfItsOwnAndNoFocusThroughADeafText)
{
    // The answer is the text element's name; NAME_EDIT is not reported although the box has its
    // own hit test on.
    EXPECT_EQ(Test(120, 110, false), "NAME_TEXT");
    EXPECT_EQ(Test(400, 400, false), tfShape::kNoHit);

    m_box->TextElement()->SetHitTest(0);
    // Rules out the click spacing as the reason why the next click gives no focus.
    m_clock.AdvanceMs(1000);
    Test(120, 110, true);
    EXPECT_FALSE(m_box->Focused());

    tfEditBox empty;  // no text element: bounds -1, nothing else happens
    empty.SetHitTest(1);
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    empty.GetBounds(x1, y1, x2, y2);
    EXPECT_EQ(x1 + y1 + x2 + y2, -4);
    // A box without a text leaves the caller's answer as it was, rather than resetting it to
    // kNoHit.
    std::string out = "EARLIER";
    empty.HitTest(0, 0, out, m_input);
    EXPECT_EQ(out, "EARLIER");
}
