// The script objects' records through the game's own loader: which kinds make an
// object, what each record field becomes, and the records after one that makes none.
#include "Glowmarsh/objects/scripting/ScriptBuilders.h"

#include <gtest/gtest.h>

#include <string>

#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/LevelClassTable.h"
#include "Glowmarsh/objects/scripting/ActivationZone.h"
#include "Glowmarsh/objects/scripting/Checkpoint.h"
#include "Glowmarsh/objects/scripting/CineCamera.h"
#include "Glowmarsh/objects/scripting/HelpMessageTrigger.h"
#include "Glowmarsh/objects/scripting/MessageBroadcaster.h"
#include "Glowmarsh/objects/scripting/MessageTrigger.h"
#include "Glowmarsh/objects/scripting/SoundTrigger.h"
#include "TriggerScene.h"

namespace {

// Puts the record under test, named "T", in front of a plain message trigger named "Next". If the
// loader reads too much or too little of the first record, the second one does not come out right,
// so finding "Next" shows that the reading stayed in step. extra goes in before the closing brace
// and needs its own line endings.
std::string Record(const char* className, int kind, const char* extra = "")
{
    return std::string("record ") + className + " {\n    name = \"T\"\n    kind = " + std::to_string(kind)
        + "\n    x = 10\n    z = 10\n" + extra + "}\nrecord MessageTrigger {\n    name = \"Next\"\n}\n";
}

}  // namespace

TEST(ScriptBuilders, EveryScriptClassHasItsBuilderInTheClassTable)
{
    for (int32_t type : {900, 902, 903, 907, 908, 909, 910}) {
        SCOPED_TRACE(type);
        const LevelClass* row = LevelClassRegistry::FindType(type);
        // Checked before the row's builder is read on the next line.
        ASSERT_NE(row, nullptr);
        EXPECT_NE(row->builder.build, nullptr);
    }
}

// A trigger of a kind its class does not take makes nothing, and the record after it
// is read as a whole record.
TEST(ScriptBuilders, OnlyTheKindsAClassTakesMakeATriggerAndTheNextRecordIsReadAfterAnother)
{
    struct Case {
        const char* className;
        int kind;
        bool built;
    };
    // Kind 1 is a box, 2 a sphere and 3 a timer. The checkpoint and the activation zone refuse the
    // timer; the message, help and sound triggers take it. 0 and 4 lie just outside the range,
    // while 128 and 255 check that large values are refused too.
    const Case cases[] = {
        {"MessageTrigger", 1, true},     {"MessageTrigger", 2, true},     {"MessageTrigger", 3, true},
        {"MessageTrigger", 0, false},    {"MessageTrigger", 4, false},    {"MessageTrigger", 255, false},
        {"HelpMessageTrigger", 3, true}, {"HelpMessageTrigger", 0, false}, {"SoundTrigger", 3, true},
        {"SoundTrigger", 4, false},      {"Checkpoint", 2, true},         {"Checkpoint", 3, false},
        {"ActivationZone", 1, true},     {"ActivationZone", 3, false},    {"ActivationZone", 128, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.className) + " kind " + std::to_string(c.kind));
        TriggerScene scene;
        // The message fields go into the refused records as well, so the loader has to get past a
        // message even when it makes no trigger for it.
        ASSERT_TRUE(scene.Load(Record(c.className, c.kind,
                                      "    message_flag = 1\n    message_target = \"Target\"\n    message_id = 11005\n")));
        // Looked up by the common base class, so one line serves all the trigger classes in the
        // table.
        Trigger* trigger = scene.Find<Trigger>("T");
        EXPECT_EQ(trigger != nullptr, c.built);
        if (trigger) {
            EXPECT_EQ(trigger->Kind(), c.kind);
        }
        EXPECT_NE(scene.Find<MessageTrigger>("Next"), nullptr);
    }
}

// Fills in the fields of every kind at once, to show which of them a box takes and which it leaves
// alone. The radius of 9 and the period of 700 are in the record but do not reach the object,
// which keeps 1 and 30000.
TEST(ScriptBuilders, ABoxTakesItsPlaceSizesRepeatAndMessage)
{
    TriggerScene scene;
    ASSERT_TRUE(scene.Load(R"(record MessageTrigger {
    name = "Box"
    kind = 1
    x = 1
    y = 2
    z = 3
    heading = 45
    state = 15002
    size_x = 4
    size_y = 6
    size_z = 8
    radius = 9
    timer_period = 700
    repeat = 1
    rearm_delay = 250
    message_flag = 1
    message_target = "Gate"
    message_id = 11005
    message_text = "open"
}
)", Vector3(100, 0, 200)));
    const MessageTrigger& box = *scene.Find<MessageTrigger>("Box");
    EXPECT_EQ(box.TypeId(), LevelTypeIds::kMessageTrigger);
    // The level's offset of (100, 0, 200) is added to the record's place: 1 + 100 = 101 in x and 3
    // + 200 = 203 in z.
    EXPECT_EQ(box.Position().x, 101.0f);
    EXPECT_EQ(box.Position().y, 2.0f);
    EXPECT_EQ(box.Position().z, 203.0f);
    EXPECT_EQ(box.Heading(), 45.0f);
    EXPECT_EQ(box.State(), 15002);
    // Half of each size to either side of the centre: 4 gives -2 in x, 6 gives 3 in y and 8 gives
    // 4 in z. The heading of 45 does not change them.
    EXPECT_EQ(box.Volume().Minimum().x, -2.0f);
    EXPECT_EQ(box.Volume().Maximum().y, 3.0f);
    EXPECT_EQ(box.Volume().Maximum().z, 4.0f);
    EXPECT_EQ(box.Volume().Radius(), 1.0f) << "a box's radius is not set";
    EXPECT_EQ(box.TimerPeriod(), 30000.0f) << "nor its timer period";
    EXPECT_TRUE(box.Repeats());
    EXPECT_EQ(box.RearmDelay(), 250.0f);
    EXPECT_EQ(box.Message().Target(), "Gate");
    EXPECT_EQ(box.Message().Id(), 11005);
    EXPECT_EQ(box.Message().ComposeText(), "Gate open");
    // The loader also ties the object to its manager, the one whose queue carries posted messages.
    EXPECT_EQ(box.Manager(), &scene.harness.manager);
}

// Repeat is on for a byte of exactly 1, and the delay is kept only then; a tail flag
// other than 1 carries no message.
TEST(ScriptBuilders, RepeatNeedsExactlyOneAndATailFlagOtherThanOneCarriesNoMessage)
{
    TriggerScene scene;
    ASSERT_TRUE(scene.Load(R"(record Checkpoint {
    name = "Two"
    kind = 2
    radius = 5
    repeat = 2
    rearm_delay = 250
    message_flag = 2
}
record Checkpoint {
    name = "After"
    kind = 1
}
)"));
    const Checkpoint& two = *scene.Find<Checkpoint>("Two");
    // A repeat of 2 counts as off, and the 250 ms delay is then dropped along with it. The radius,
    // which does not depend on repeat, is still taken.
    EXPECT_FALSE(two.Repeats());
    EXPECT_EQ(two.RearmDelay(), 1000.0f) << "the constructor's";
    EXPECT_EQ(two.Volume().Radius(), 5.0f);
    EXPECT_EQ(two.Message().Target(), "");
    EXPECT_EQ(two.Message().Id(), 0);
    EXPECT_EQ(two.Message().Parameter(), "");
    EXPECT_NE(scene.Find<Checkpoint>("After"), nullptr) << "the 79-byte body was read whole";
}

// The timer kind has no place: it stays where its constructor put it.
TEST(ScriptBuilders, ATimerIsNotPlacedAndTakesItsPeriod)
{
    TriggerScene scene;
    // Record already puts x = 10 and z = 10 in, and the heading is added here, so all three zeros
    // expected below show values that were given and ignored. The backslash is escaped twice, once
    // for C++ and once for the record's text, and a single one is left in the loaded name.
    ASSERT_TRUE(scene.Load(Record("SoundTrigger", 3, "    heading = 90\n    timer_period = 1234\n"
                                                     "    sound_file = \"Data\\\\x.ogg\"\n    volume = 30\n"
                                                     "    loop = 7\n    no_replay = 1\n")));
    const SoundTrigger& sound = *scene.Find<SoundTrigger>("T");
    EXPECT_EQ(sound.Position().x, 0.0f);
    EXPECT_EQ(sound.Position().z, 0.0f);
    EXPECT_EQ(sound.Heading(), 0.0f);
    EXPECT_EQ(sound.TimerPeriod(), 1234.0f);
    EXPECT_EQ(sound.SoundName(), "Data\\x.ogg");
    EXPECT_EQ(sound.SoundVolume(), 30.0f);
    // The record says 7, so looping does not need exactly 1 as repeat does.
    EXPECT_TRUE(sound.IsLooping());
    EXPECT_TRUE(sound.IsNoReplay());
    EXPECT_GT(sound.SoundId(), 0);
}

TEST(ScriptBuilders, HelpTriggersTakeTheirTextAndShowTime)
{
    TriggerScene scene;
    ASSERT_TRUE(scene.Load(Record("HelpMessageTrigger", 2, "    help_text = \"Jump with J\"\n    show_time = 2500\n")));
    const HelpMessageTrigger& help = *scene.Find<HelpMessageTrigger>("T");
    EXPECT_EQ(help.HelpText(), "Jump with J");
    EXPECT_EQ(help.ShowTime(), 2500.0f);
    // A sphere is placed, unlike a timer: the 10 comes from Record, and no offset is given here.
    EXPECT_EQ(help.Position().x, 10.0f);
}

TEST(ScriptBuilders, ABroadcasterAndACinematicCameraTakeTheirFields)
{
    TriggerScene scene;
    ASSERT_TRUE(scene.Load(R"(record MessageBroadcaster {
    name = "Bc"
    entry {
        target = "Gate"
        id = 11005
        text = "Gate"
        delay = 250
    }
}
record CineCamera {
    name = "Cam"
    camera_file = ""
}
)"));
    const MessageBroadcaster& bc = *scene.Find<MessageBroadcaster>("Bc");
    // The count is asserted first, because the lines below read entry 0.
    ASSERT_EQ(bc.EntryCount(), 1);
    EXPECT_EQ(bc.EntryAt(0).target, "Gate");
    EXPECT_EQ(bc.EntryAt(0).id, 11005);
    // The entry's target and text are kept as two separate fields, each as the record gives it,
    // even when both are the same name.
    EXPECT_EQ(bc.EntryAt(0).text, "Gate");
    EXPECT_EQ(bc.EntryAt(0).delayMs, 250.0f);
    EXPECT_EQ(bc.TypeId(), LevelTypeIds::kMessageBroadcaster);
    const CineCamera& cam = *scene.Find<CineCamera>("Cam");
    EXPECT_EQ(cam.TypeId(), LevelTypeIds::kCineCamera);
    EXPECT_TRUE(cam.File().IsEmpty());
}
