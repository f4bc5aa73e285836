// The message record, its text, the tokens of a text and the target message.
#include "Glowmarsh/core/GameMessage.h"
#include "Glowmarsh/core/MessageText.h"
#include "Glowmarsh/core/TargetMessage.h"

#include <gtest/gtest.h>

#include <string>

#include "Glowmarsh/FakeServices.h"
#include "Glowmarsh/ProbeObjects.h"
#include "Glowmarsh/core/MessageIds.h"

TEST(GameMessage, TextIsCutToItsFiftyFiveCharacters)
{
    struct Case {
        const char* what;
        std::string text;
        std::string stored;
        bool fits;
    };
    const std::string longest(55, 'a');
    // The last row passes an explicit length of 10, because a plain literal would end at the NUL
    // before reaching the string. What follows the NUL is dropped without counting as a cut, so
    // SetText still returns true.
    const Case cases[] = {
        {"empty", "", "", true},
        {"short", "Rock1 1 2 3 400", "Rock1 1 2 3 400", true},
        {"exactly 55", longest, longest, true},
        {"56 cut", longest + "b", longest, false},
        {"far too long", std::string(500, 'x'), std::string(55, 'x'), false},
        {"ends at a NUL", std::string("Rock1\0tail", 10), "Rock1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameMessage message;
        // A false result does not mean nothing was stored: the first 55 characters are kept.
        EXPECT_EQ(message.SetText(c.text), c.fits);
        EXPECT_EQ(message.Text(), c.stored);
        EXPECT_EQ(message.text[GameMessage::kTextSize - 1], '\0') << "always terminated";
    }
}

TEST(GameMessage, MakeFillsIdDueAndTextOfAFreshMessage)
{
    const GameMessage message = GameMessage::Make(11014, 250.0f, "PathA 1 2 3 100");
    EXPECT_EQ(message.id, 11014);
    EXPECT_EQ(message.dueMs, 250.0f);
    EXPECT_EQ(message.Text(), "PathA 1 2 3 100");
    // A message from Make is not yet marked as used or delivered.
    EXPECT_EQ(message.inUse, 0);
    EXPECT_EQ(message.deliveries, 0);
}

TEST(MessageText, SplitsAtRunsOfBlankCommaTabAndNewline)
{
    struct Case {
        const char* text;
        std::vector<std::string> tokens;
    };
    // A run of mixed separators counts as one, and leading or trailing ones add no empty token: "
    // ,Rock1,, 1 " yields just two.
    const Case cases[] = {
        {"", {}},
        {" ,\t\n", {}},
        {"Rock1", {"Rock1"}},
        {"Rock1 1,2\t3\n4", {"Rock1", "1", "2", "3", "4"}},
        {"  ,Rock1,, 1 ", {"Rock1", "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto tokens = MessageText::Split(c.text);
        // Must stop the test on a mismatch, since the loop below indexes both vectors by the same
        // count.
        ASSERT_EQ(tokens.size(), c.tokens.size());
        for (size_t i = 0; i < tokens.size(); ++i)
            EXPECT_EQ(tokens[i], c.tokens[i]);
        EXPECT_EQ(MessageText::FirstToken(c.text), c.tokens.empty() ? std::string() : c.tokens[0]);
    }
}

TEST(MessageText, NumbersReadAsAtofDoes)
{
    EXPECT_EQ(MessageText::ToNumber("2.5"), 2.5f);
    EXPECT_EQ(MessageText::ToNumber("-4"), -4.0f);
    // Text without a leading number reads as 0, so a caller cannot tell it from a real zero.
    // Trailing characters are ignored, as in "3x".
    EXPECT_EQ(MessageText::ToNumber("abc"), 0.0f);
    EXPECT_EQ(MessageText::ToNumber("3x"), 3.0f);
}

TEST(TargetMessage, ComposesTargetAloneOrTargetBlankParameter)
{
    TargetMessage message;
    message.SetTarget("Gate1");
    // Without a parameter no trailing blank is added.
    EXPECT_EQ(message.ComposeText(), "Gate1");
    message.SetParameter("4 0 7 2000");
    EXPECT_EQ(message.ComposeText(), "Gate1 4 0 7 2000");
}

TEST(TargetMessage, FieldsKeepTheirRecordWidths)
{
    TargetMessage message;
    message.SetTarget(std::string(40, 't'));
    message.SetParameter(std::string(60, 'p'));
    EXPECT_EQ(message.Target().size(), TargetMessage::kTargetCapacity);
    EXPECT_EQ(message.Parameter().size(), TargetMessage::kParameterCapacity);
    // The widest composition is 85 characters, more than the 55 a message can hold, so firing it
    // has to cut.
    EXPECT_EQ(message.ComposeText().size(), 31u + 1u + 53u);

    message.SetParameter("4 0");
    // The leading blank comes from the caller; AppendParameter inserts no separator.
    message.AppendParameter(" 7 2000");
    EXPECT_EQ(message.Parameter(), "4 0 7 2000");
    // The parameter holds 10 characters by now, so 43 of the 80 fit before the width of 53 is
    // reached.
    message.AppendParameter(std::string(80, 'x'));
    EXPECT_EQ(message.Parameter().size(), TargetMessage::kParameterCapacity) << "appends stop at the width";
}

TEST(TargetMessage, FiresOnTheSenderOnlyWhenEnabledAndCutsALongComposition)
{
    ProbeSwitch sender("Lever1");
    TargetMessage message;
    message.SetId(MessageIds::kSwitchButton + 18);
    message.SetTarget(std::string(31, 'n'));
    message.SetParameter(std::string(53, 'p'));
    // Either condition alone stops Fire: this record has a target but is disabled, the next is
    // enabled but has no target. Neither may leave anything in the sender's queue.
    EXPECT_FALSE(message.Fire(sender, 0.0f)) << "disabled";
    TargetMessage noTarget;
    noTarget.SetEnabled(true);
    noTarget.SetId(MessageIds::kBoomGate);
    EXPECT_FALSE(noTarget.Fire(sender, 0.0f)) << "a record without a target";
    EXPECT_EQ(sender.Queue().Count(), 0u);

    message.SetEnabled(true);
    testing::internal::CaptureStderr();
    // Cutting is logged but is no failure. Of the 85 characters, 55 remain: the 31 of the name,
    // the blank and 23 of the parameter.
    EXPECT_TRUE(message.Fire(sender, 700.0f));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("cut to 55 characters"), std::string::npos) << log;

    // An empty queue fills from its highest slot, so the first message posted sits in the last
    // one.
    const GameMessage& stored = sender.Queue().Slot(GameObject::kQueueSlots - 1);
    EXPECT_EQ(stored.id, MessageIds::kSwitchButton + 18);
    EXPECT_EQ(stored.dueMs, 700.0f);
    EXPECT_EQ(stored.Text(), message.ComposeText().substr(0, 55)) << "the addressee's name comes first and survives";
}
