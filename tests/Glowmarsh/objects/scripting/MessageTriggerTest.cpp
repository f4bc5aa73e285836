// The message trigger in a level with the real hero: its box, sphere and timer, arming
// and re-arming, enable and disable, pause, the turned box, and what the loader does
// with its record.
#include "Glowmarsh/objects/scripting/MessageTrigger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TriggerScene.h"

namespace {

// A repeating box about (0, 0, 10), 4 units each way, that sends 11005 to the target.
constexpr const char* kBox = R"(record MessageTrigger {
    name = "Box"
    kind = 1
    state = 15002
    z = 10
    size_x = 4
    size_y = 4
    size_z = 4
    repeat = 1
    rearm_delay = 500
    message_flag = 1
    message_target = "Target"
    message_id = 11005
}
)";

}  // namespace

// The re-arm delay is 500 ms. The second row ends about 400 ms after the first firing, so the
// count stays at 1; the third ends at about 600 ms, so the box has fired again. Each later stay
// outside lasts at least 600 ms, which leaves the box armed again. The silence in the disabled and
// paused rows therefore comes from the disable or the pause, and not from a delay still running.
TEST(MessageTrigger, BoxFiresOnEntryAgainAfterItsRearmDelayAndNotWhileDisabledOrPaused)
{
    TriggerScene scene;
    ASSERT_TRUE(scene.Load(kBox));
    // A row gives the hero's place, the time to run, a message to post (0 for none) with its text,
    // a pause switch and the expected count. The switch flips the pause, so it is true both in the
    // row that pauses and in the one that resumes. The count is the running total since the level
    // began, not the number of firings in that row.
    const TriggerScene::Step steps[] = {
        {"outside", TriggerScene::kOut, 200, 0, "", false, 0},
        {"enter: fires", TriggerScene::kIn, 100, 0, "", false, 1},
        {"stay, within the re-arm delay", TriggerScene::kIn, 300, 0, "", false, 1},
        {"stay past the re-arm delay: fires again", TriggerScene::kIn, 200, 0, "", false, 2},
        {"leave", TriggerScene::kOut, 1000, 0, "", false, 2},
        {"re-enter, re-armed: fires", TriggerScene::kIn, 100, 0, "", false, 3},
        {"leave again", TriggerScene::kOut, 600, 0, "", false, 3},
        {"disabled (60026)", TriggerScene::kOut, 100, 60026, "Box", false, 3},
        {"disabled: entering does nothing", TriggerScene::kIn, 1000, 0, "", false, 3},
        {"enabled (60025) with the hero inside: fires", TriggerScene::kIn, 100, 60025, "Box", false, 4},
        {"leave once more", TriggerScene::kOut, 600, 0, "", false, 4},
        {"paused: entering does nothing", TriggerScene::kIn, 1000, 0, "", true, 4},
        {"resumed inside: fires", TriggerScene::kIn, 100, 0, "", true, 5},
    };
    scene.RunTable(steps, [&] { return scene.Received(); });
    // With no message_text in the record, the composed text is the target's name alone.
    EXPECT_EQ(scene.target->handled.back().text, "Target");
}

TEST(MessageTrigger, WithoutRepeatItFiresOnceUntilEnabledAgain)
{
    TriggerScene scene;
    ASSERT_TRUE(scene.Load(R"(record MessageTrigger {
    name = "Once"
    kind = 1
    state = 15002
    size_x = 2
    size_y = 2
    size_z = 2
    message_flag = 1
    message_target = "Target"
    message_id = 11015
    message_text = "go"
}
)"));
    // The record gives no place, so the box sits at the origin and reaches 1 unit each way; z = 5
    // is clearly outside.
    const Vector3 in(0, 0, 0), out(0, 0, 5);
    // A single firing disarms the trigger for good: neither 3 seconds inside nor 2 seconds away
    // brings it back. Only the enable message arms it, and as the hero is already inside, it fires
    // at once without a new entry.
    const TriggerScene::Step steps[] = {
        {"enter: fires", in, 100, 0, "", false, 1},
        {"stay", in, 3000, 0, "", false, 1},
        {"leave and come back: disarmed", out, 2000, 0, "", false, 1},
        {"back inside", in, 500, 0, "", false, 1},
        {"enabled again: armed", in, 100, 60025, "Once", false, 2},
    };
    // Counts whatever the target handled, so an extra message of another id would fail the test
    // too.
    scene.RunTable(steps, [&] { return static_cast<int>(scene.target->handled.size()); });
    // The target's name comes first, then a space and the record's message_text.
    EXPECT_EQ(scene.target->handled.back().text, "Target go");
}

// Every face of the box counts as inside; a hair beyond it does not.
TEST(MessageTrigger, TheBoxHoldsItsFacesAndNothingBeyond)
{
    TriggerScene scene;
    ASSERT_TRUE(scene.Load(kBox));
    const MessageTrigger& box = *scene.Find<MessageTrigger>("Box");
    struct Case {
        Vector3 at;
        bool inside;
    };
    // Size 4 about (0, 0, 10) puts the faces at -2 and 2 in x and y, and at 8 and 12 in z. The
    // points outside are 0.001 beyond a face, so a margin like the sphere's would show here.
    const Case cases[] = {
        {{2.0f, 0.0f, 10.0f}, true},   {{-2.0f, 0.0f, 10.0f}, true},  {{0.0f, 2.0f, 10.0f}, true},
        {{0.0f, -2.0f, 10.0f}, true},  {{0.0f, 0.0f, 8.0f}, true},    {{0.0f, 0.0f, 12.0f}, true},
        {{2.0f, 2.0f, 12.0f}, true},   {{2.001f, 0.0f, 10.0f}, false}, {{0.0f, 2.001f, 10.0f}, false},
        {{0.0f, 0.0f, 7.999f}, false}, {{0.0f, 0.0f, 12.001f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << " " << c.at.y << " " << c.at.z);
        EXPECT_EQ(box.Holds(c.at), c.inside);
    }
    // Holds was asked directly above; this takes the same edge through the whole path, from the
    // hero's position to the message reaching the target.
    scene.PlaceHero(Vector3(2.0f, 0.0f, 12.0f));  // on the corner
    scene.harness.RunMs(100);
    EXPECT_EQ(scene.Received(), 1);
}

// A box record of heading 90 and sizes (4, 2, 1) is axis-aligned, as the loader sets
// the sizes after the heading; a quarter turn (60009) then turns it.
TEST(MessageTrigger, ARecordsBoxIsAxisAlignedAndTurnsWithTheQuarterTurns)
{
    TriggerScene scene;
    ASSERT_TRUE(scene.Load(R"(record MessageTrigger {
    name = "Turned"
    kind = 1
    state = 15002
    x = 20
    heading = 90
    size_x = 4
    size_y = 2
    size_z = 1
}
)"));
    const MessageTrigger& box = *scene.Find<MessageTrigger>("Turned");
    // The volume's corners are relative to the trigger's own position, so they lie around 0
    // although the box stands at x = 20. Holds takes a level position instead: x = 21.9 is 1.9
    // from the centre.
    const auto extents = [&] {
        return std::vector<float>{box.Volume().Minimum().x, box.Volume().Maximum().x, box.Volume().Minimum().z,
                                  box.Volume().Maximum().z};
    };
    EXPECT_EQ(box.Heading(), 90.0f);
    // Had the heading of 90 turned the sizes, x would reach 0.5 and z would reach 2. The extent
    // thus depends on the quarter turns made since loading and cannot be worked out from the
    // heading alone.
    EXPECT_EQ(extents(), (std::vector<float>{-2.0f, 2.0f, -0.5f, 0.5f}));
    EXPECT_TRUE(box.Holds({21.9f, 0.0f, 0.4f}));
    EXPECT_FALSE(box.Holds({20.4f, 0.0f, 1.9f}));

    // One quarter turn takes the heading from 90 to 180 and swaps the x and z extents. The same
    // two points are asked again below, and their answers swap as well.
    scene.harness.Post(60009, "Turned");
    scene.harness.Frames(2);
    EXPECT_EQ(box.Heading(), 180.0f);
    const std::vector<float> turned = extents();
    const float expected[] = {-0.5f, 0.5f, -2.0f, 2.0f};
    // Compared with a tolerance, as turning the corners can leave small rounding errors; the sizes
    // straight from the record were compared exactly.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(turned[i], expected[i], 1e-5f) << i;
    EXPECT_FALSE(box.Holds({21.9f, 0.0f, 0.4f}));
    EXPECT_TRUE(box.Holds({20.4f, 0.0f, 1.9f}));

    // The opposite turn restores both the heading and the extent, so turns do not pile up.
    scene.harness.Post(60008, "Turned");  // and back
    scene.harness.Frames(2);
    EXPECT_EQ(box.Heading(), 90.0f);
    EXPECT_NEAR(box.Volume().Maximum().x, 2.0f, 1e-5f);
    EXPECT_NEAR(box.Volume().Maximum().z, 0.5f, 1e-5f);
}

TEST(MessageTrigger, TheSphereReachesItsRadiusAndAMargin)
{
    TriggerScene scene;
    ASSERT_TRUE(scene.Load(R"(record MessageTrigger {
    name = "Ball"
    kind = 2
    state = 15002
    z = 10
    radius = 3
}
)"));
    const MessageTrigger& ball = *scene.Find<MessageTrigger>("Ball");
    struct Case {
        float distance;
        bool inside;
    };
    // The limit for radius 3 lies between 3.143 and 3.1433, a margin of roughly 0.143. The two
    // distances are close enough together to catch even a small change to it. Each is tried along
    // x and along y, since the reach is the same in both directions.
    for (const Case& c : {Case{0.0f, true}, Case{3.0f, true}, Case{3.1f, true}, Case{3.143f, true},
                          Case{3.1433f, false}, Case{4.0f, false}}) {
        SCOPED_TRACE(c.distance);
        EXPECT_EQ(ball.Holds({c.distance, 0.0f, 10.0f}), c.inside);
        EXPECT_EQ(ball.Holds({0.0f, c.distance, 10.0f}), c.inside);
    }
}

// Period 5000, re-arm 1000: about 5, 6, 7 seconds after the first update; without
// repeat once only. The timer clock never restarts.
TEST(MessageTrigger, ATimerFiresAfterItsPeriodAndThenEveryRearmDelayWhenItRepeats)
{
    for (const bool repeat : {true, false}) {
        SCOPED_TRACE(repeat ? "repeating" : "once");
        TriggerScene scene;
        // The record is left open here, because the repeat field and the closing brace are added
        // below.
        std::string record = R"(record MessageTrigger {
    name = "Clock"
    kind = 3
    state = 15002
    x = 10
    z = 10
    timer_period = 5000
    rearm_delay = 1000
    message_flag = 1
    message_target = "Target"
    message_id = 11005
)";
        record += repeat ? "    repeat = 1\n}\n" : "}\n";
        ASSERT_TRUE(scene.Load(record));
        const MessageTrigger& clock = *scene.Find<MessageTrigger>("Clock");
        // The record asks for x = 10, which a timer ignores.
        EXPECT_EQ(clock.Position().x, 0.0f) << "a timer is not placed";
        const double start = scene.harness.NowMs();
        std::vector<double> at;
        // The callback returns false each time, so the run lasts the full 8500 ms and also catches
        // firings that should not happen. It notes at most one arrival per check, with the time at
        // which the count was seen to grow.
        scene.harness.RunUntil([&] {
            if (scene.Received() > static_cast<int>(at.size()))
                at.push_back(scene.harness.NowMs() - start);
            return false;
        }, 8500);
        // The first firing waits for the period, 5000, and each later one for the re-arm delay:
        // 6000, 7000 and 8000. The next would come at 9000, after the run has ended.
        const std::vector<double> expected = repeat ? std::vector<double>{5000, 6000, 7000, 8000}
                                                    : std::vector<double>{5000};
        // The sizes must match before the loop below indexes both lists.
        ASSERT_EQ(at.size(), expected.size());
        for (size_t i = 0; i < at.size(); ++i)
            EXPECT_NEAR(at[i], expected[i], 100.0) << i;  // each re-arm waits for a frame
    }
}

// The message trigger's scripted message may enable another message trigger: the id
// is its own block's, but the text names the other one, which the router reaches.
TEST(MessageTrigger, AScriptedMessageOfItsOwnBlockNamingAnotherTriggerGoesToThatOne)
{
    TriggerScene scene;
    ASSERT_TRUE(scene.Load(R"(record MessageTrigger {
    name = "First"
    kind = 1
    state = 15002
    size_x = 2
    size_y = 2
    size_z = 2
    message_flag = 1
    message_target = "Second"
    message_id = 60025
}
record MessageTrigger {
    name = "Second"
    kind = 1
    state = 15001
    z = 10
    size_x = 2
    size_y = 2
    size_z = 2
    message_flag = 1
    message_target = "Target"
    message_id = 11005
}
)"));
    const MessageTrigger& first = *scene.Find<MessageTrigger>("First");
    const MessageTrigger& second = *scene.Find<MessageTrigger>("Second");
    // The hero visits the second box first, while it is still in its waiting state, to show that
    // standing there does nothing yet. Only then does he enter the first box, whose message
    // enables the second, and go back.
    scene.PlaceHero({0, 0, 10});
    scene.harness.RunMs(300);
    EXPECT_EQ(scene.Received(), 0) << "the second waits for its enable";
    scene.PlaceHero({0, 0, 0});
    scene.harness.RunMs(300);
    EXPECT_EQ(second.State(), MessageTrigger::kActiveState);
    // The state and the arming are separate: a trigger that has fired without repeat stays active
    // but is no longer armed. Checking the state alone would not tell whether it can fire again.
    EXPECT_EQ(first.State(), MessageTrigger::kActiveState);
    // 60025 arms the trigger that takes it. Had the first one taken its own message instead of
    // passing it on, it would be armed here and the second would still be waiting.
    EXPECT_FALSE(first.IsArmed()) << "it fired, and did not re-arm itself with its own message";
    scene.PlaceHero({0, 0, 10});
    scene.harness.RunMs(300);
    EXPECT_EQ(scene.Received(), 1);
}

// Without a message the trigger posts nothing (an id 0 would wait in the manager's
// queue, never delivered).
TEST(MessageTrigger, WithoutAMessageFiringPostsNothing)
{
    TriggerScene scene;
    ASSERT_TRUE(scene.Load(R"(record MessageTrigger {
    name = "Mute"
    kind = 1
    state = 15002
    size_x = 2
    size_y = 2
    size_z = 2
}
)"));
    scene.PlaceHero({0, 0, 0});
    scene.harness.Frames(3);
    // Being disarmed proves that the trigger did fire. Without this check, the empty queue below
    // could also mean that it never noticed the hero.
    EXPECT_FALSE(scene.Find<MessageTrigger>("Mute")->IsArmed());
    EXPECT_EQ(scene.harness.manager.Queue().Count(), 0u);
}

// Its move-to takes the time it names, though the manager runs updates twice a frame.
TEST(MessageTrigger, AMoveToLastsTheTimeItNames)
{
    TriggerScene scene;
    // State 15001 is the one that waits for an enable, so the move also shows that a trigger need
    // not be active to be moved.
    ASSERT_TRUE(scene.Load(R"(record MessageTrigger {
    name = "Mover"
    kind = 1
    state = 15001
}
)"));
    const MessageTrigger& mover = *scene.Find<MessageTrigger>("Mover");
    // The text holds the name of the object, then x, y and z, then the time in milliseconds.
    scene.harness.Post(60045, "Mover 10 0 0 1000");
    scene.harness.Frames(2);
    // The clock is read after the frames that deliver the message, so a little of the move may
    // already be over; the tolerance of 40 ms allows for that. Counting time on both updates of a
    // frame would end the move near 500 ms and fail.
    const double start = scene.harness.NowMs();
    ASSERT_TRUE(scene.harness.RunUntil([&] { return !mover.Mover().IsMoving(); }, 3000));
    EXPECT_NEAR(scene.harness.NowMs() - start, 1000.0, 40.0);
    // An exact comparison: the move ends on its goal itself, not merely close to it.
    EXPECT_EQ(mover.Position().x, 10.0f);
    scene.harness.Post(60045, "Other 5 0 0 100");  // names another: not for it
    scene.harness.Frames(3);
    EXPECT_EQ(mover.Position().x, 10.0f);
}

// A paused timer trigger's clock stands still: the pause does not count towards its
// period.
TEST(MessageTrigger, APausedTimerDoesNotCountThePause)
{
    TriggerScene scene;
    ASSERT_TRUE(scene.Load(R"(record MessageTrigger {
    name = "Clock"
    kind = 3
    state = 15002
    timer_period = 1000
    message_flag = 1
    message_target = "Target"
    message_id = 11005
}
)"));
    const Vector3 anywhere(40.0f, 0.0f, 40.0f);
    // Unpaused time adds up to 500 + 400 = 900 ms after the third row, still short of the period
    // of 1000, and to 1100 after the last. If the 2000 ms of pause counted, the trigger would fire
    // as soon as it resumed. The hero's place has no effect on a timer.
    const TriggerScene::Step steps[] = {
        {"half the period", anywhere, 500, 0, "", false, 0},
        {"paused for twice the period", anywhere, 2000, 0, "", true, 0},
        {"resumed: the other half still to run", anywhere, 400, 0, "", true, 0},
        {"the period is over", anywhere, 200, 0, "", false, 1},
    };
    scene.RunTable(steps, [&] { return scene.Received(); });
}
