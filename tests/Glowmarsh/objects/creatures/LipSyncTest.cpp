// The mouth track step on a manual clock: tracks played once end on the rest shape,
// loops start again at their end, and the clock pauses with the owner.

#include <gtest/gtest.h>

#include <vector>

#include "Glowmarsh/objects/face/LipSync.h"
#include "support/InstallationFolder.h"
#include "support/ManualClock.h"
#include "tools/mkphn/PhnWriter.h"

namespace {

std::vector<uint8_t> Track(std::initializer_list<uint8_t> shapes)
{
    return PhnWriter::Write(std::vector<uint8_t>(shapes));
}

// Shapes 11, 12, ... 20: entry k shows shape 11 + k.
std::vector<uint8_t> TenFrames()
{
    std::vector<uint8_t> shapes;
    for (uint8_t s = 11; s <= 20; ++s)
        shapes.push_back(s);
    return PhnWriter::Write(shapes);
}

// Every stopwatch of the test on a manual clock.
struct ManualTime {
    ManualClock clock{5000};
    ScopedTimerClock timer{clock};
};

}  // namespace

TEST(LipSync, AOneShotShowsEachFrameFor115MsThenTheRestShape)
{
    ManualTime time;
    ManualClock& clock = time.clock;
    LipSync lips;
    lips.LoadPhnBytes(TenFrames());
    lips.StartPhnPlayback();
    struct Step {
        uint32_t atMs;
        int shape;
    };
    const Step steps[] = {{0, 11}, {114, 11}, {115, 12}, {1034, 19}, {1035, 20}, {1149, 20}, {1150, 4}, {1400, 0}};
    uint32_t now = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.atMs);
        clock.AdvanceMs(step.atMs - now);
        now = step.atMs;
        EXPECT_EQ(lips.Step(), step.shape);
    }
    EXPECT_FALSE(lips.IsPlayingOnce());
}

TEST(LipSync, AnEmptyOneShotEndsOnTheRestShapeAtTheFirstStep)
{
    ManualTime time;
    LipSync lips;
    lips.LoadPhnBytes(std::vector<uint8_t>(33, 7));
    lips.StartPhnPlayback();
    EXPECT_EQ(lips.Track().Length(), 0);
    EXPECT_EQ(lips.Step(), LipSync::kRestShape);
    EXPECT_FALSE(lips.IsPlayingOnce());
}

TEST(LipSync, ALoopStartsAgainWithEntryZeroAtItsEnd)
{
    ManualTime time;
    ManualClock& clock = time.clock;
    LipSync lips(1);
    lips.LoadPhnBytes(Track({21, 22, 23, 24, 25}));
    lips.StartBreathing(5);  // no breathing track of its own: keeps the loaded one
    EXPECT_EQ(lips.Track().Length(), 5);
    EXPECT_EQ(lips.Step(), 21);
    clock.AdvanceMs(574);
    EXPECT_EQ(lips.Step(), 25);
    clock.AdvanceMs(1);  // 575 ms: past the last frame
    EXPECT_EQ(lips.Step(), 21);
    EXPECT_EQ(lips.CurrentFrame(), 0);
    clock.AdvanceMs(115);  // the clock started again at the restart
    EXPECT_EQ(lips.Step(), 22);
}

TEST(LipSync, AfterAOneShotTheLoopReplaysTheGesturesTrack)
{
    ManualTime time;
    ManualClock& clock = time.clock;
    LipSync lips(2);
    lips.LoadPhnBytes(Track({30, 31}));
    lips.StartPhnPlayback();
    clock.AdvanceMs(230);
    EXPECT_EQ(lips.Step(), LipSync::kRestShape);
    EXPECT_EQ(lips.Step(), 30);  // the loop begins with the track just played
}

TEST(LipSync, WithoutALoopKindNothingIsShownOnceTheTrackEnds)
{
    ManualTime time;
    LipSync lips;
    lips.LoadPhnBytes(Track({9}));
    EXPECT_EQ(lips.Step(), LipSync::kNoShape);
}

TEST(LipSync, PausingStopsTheTrackWhereItIs)
{
    ManualTime time;
    ManualClock& clock = time.clock;
    LipSync lips;
    lips.LoadPhnBytes(TenFrames());
    lips.StartPhnPlayback();
    clock.AdvanceMs(300);
    lips.PauseClock();
    clock.AdvanceMs(5000);
    EXPECT_EQ(lips.Step(), 13);
    lips.ResumeClock();
    clock.AdvanceMs(115);
    EXPECT_EQ(lips.Step(), 14);
}

TEST(LipSync, BreathingLoadsTheTrackOfItsKind)
{
    ManualTime time;
    InstallationFolder folder;
    folder.Write("Data/Models/Common/MouthShapes/Breathe_Deep.phn", Track({2, 3}));
    LipSync lips;
    lips.LoadPhnBytes(TenFrames());
    lips.StartBreathing(2);
    EXPECT_EQ(lips.LoopKind(), 2);
    EXPECT_EQ(lips.Track().Length(), 2);
    EXPECT_EQ(lips.Step(), 2);
    // A missing breathing track leaves an empty loop: entry 0 at every step.
    lips.StartBreathing(3);
    EXPECT_EQ(lips.Track().Length(), 0);
    EXPECT_EQ(lips.Step(), 2);
}

TEST(LipSync, TrackNamesFollowTheFolderAndStem)
{
    EXPECT_EQ(LipSync::GestureTrackPath("Stop"), "Data\\Models\\Common\\MouthShapes\\Gest_Stop.phn");
    const char* const breathing[] = {"", "Data\\Models\\Common\\MouthShapes\\Breathe_Shallow.phn",
                                     "Data\\Models\\Common\\MouthShapes\\Breathe_Deep.phn",
                                     "Data\\Models\\Common\\MouthShapes\\Breathe_Fear.phn",
                                     "Data\\Models\\Common\\MouthShapes\\Breathe_Sad.phn", ""};
    for (int8_t kind = 0; kind <= 5; ++kind)
        EXPECT_EQ(LipSync::BreathingTrackPath(kind), breathing[kind]) << int(kind);
    EXPECT_EQ(LipSync::BreathingTrackPath(-1), "");
}
