// The hammer puzzle's logic without GL: its geometry at each right-angle heading (cells,
// press points, hammer heads), the difficulty table and the memory game's stages and
// judgement, the show's timing, the bonus gems, and the hammers' swing, parking, fades and hits. A
// listener bot replays every stage from the show's sound and light log alone and walks
// the grid to each button.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "Glowmarsh/objects/minigames/HammerPuzzleGems.h"
#include "Glowmarsh/objects/minigames/HammerPuzzleGeometry.h"
#include "Glowmarsh/objects/minigames/HammerPuzzleHammers.h"
#include "Glowmarsh/objects/minigames/HammerPuzzleSequence.h"
#include "Glowmarsh/objects/minigames/HammerPuzzleShow.h"
#include "support/ManualClock.h"

namespace {

using Geometry = HammerPuzzleGeometry;
using Sequence = HammerPuzzleSequence;
using Verdict = Sequence::Verdict;

void ExpectNear(const Vector3& got, const Vector3& want, const char* what)
{
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

// The cell beside each button from which a press reaches it.
struct Stand {
    int column, row;
};
// Red and Yellow share row 4, Green and Blue row 2, in the outer columns 0 and 2. Both rows are
// even, so no press is made in a hammer's row.
Stand StandFor(HammerColour colour)
{
    switch (colour) {
    case HammerColour::Red: return {0, 4};
    case HammerColour::Green: return {0, 2};
    case HammerColour::Blue: return {2, 2};
    case HammerColour::Yellow: return {2, 4};
    }
    return {};
}

}  // namespace

TEST(HammerPuzzleGeometry, PlacesCellsButtonsAndHeadsAtEachRightAngle)
{
    const Vector3 position{10.0f, 2.0f, -20.0f};
    struct Row {
        float heading;
        Vector3 cell01;  // column 0, row 1: local (-1.85, 0, 3.1)
        Vector3 red;     // local (-3.413765, 1.016845, -1.55)
    };
    // A heading of 90 carries local (x, z) to (z, -x), 180 to (-x, -z) and 270 to (-z, x), and the
    // position is added after. At 90 the cell's (-1.85, 3.1) becomes (3.1, 1.85), so x is 10 + 3.1
    // = 13.1 and z is -20 + 1.85 = -18.15.
    for (const Row& row : {Row{0.0f, {8.15f, 2.0f, -16.9f}, {6.586235f, 3.016845f, -21.55f}},
                           Row{90.0f, {13.1f, 2.0f, -18.15f}, {8.45f, 3.016845f, -16.586235f}},
                           Row{180.0f, {11.85f, 2.0f, -23.1f}, {13.413765f, 3.016845f, -18.45f}},
                           Row{270.0f, {6.9f, 2.0f, -21.85f}, {11.55f, 3.016845f, -23.413765f}}}) {
        const std::optional<Vector3> cell = Geometry::ToWorld(Geometry::CellLocal(0, 1), position, row.heading);
        ASSERT_TRUE(cell);
        ExpectNear(*cell, row.cell01, "cell");
        const std::optional<Vector3> red =
            Geometry::ToWorld(Geometry::PressPointLocal(HammerColour::Red), position, row.heading);
        ASSERT_TRUE(red);
        ExpectNear(*red, row.red, "red");
        // From each button's cell the press takes that button, at every heading.
        for (const HammerColour colour :
             {HammerColour::Red, HammerColour::Green, HammerColour::Blue, HammerColour::Yellow}) {
            const Stand stand = StandFor(colour);
            const Vector3 hero = *Geometry::ToWorld(Geometry::CellLocal(stand.column, stand.row), position, row.heading);
            EXPECT_EQ(Geometry::ButtonInReach(hero, position, row.heading), colour) << row.heading;
        }
        const Vector3 middle = *Geometry::ToWorld(Geometry::CellLocal(1, 3), position, row.heading);
        EXPECT_FALSE(Geometry::ButtonInReach(middle, position, row.heading));
    }
    // Rows run from +z to -z: row 1 is at 3.1 and row 6 at -4.65, five steps of 1.55 apart.
    ExpectNear(Geometry::CellLocal(2, 6), {1.85f, 0.0f, -4.65f}, "last cell");
    EXPECT_FALSE(Geometry::ToWorld({}, position, 45.0f)) << "laid out at right angles only";

    // Heads: pivot + 4.25 (cos, sin) of angle - 107.5 and angle - 72.5.
    const auto heads = Geometry::HeadsLocal(1, 17.5f);
    // At 17.5 the first head points to 17.5 - 107.5 = -90 degrees, right below the pivot: 5 - 4.25
    // leaves it at a height of 0.75.
    ExpectNear(heads[0], {0.0f, 0.75f, 0.0f}, "straight down");
    const auto parked = Geometry::HeadsLocal(0, 135.0f);
    ExpectNear(parked[1], {4.25f * std::cos(62.5f * 3.14159265f / 180.0f),
                           5.0f + 4.25f * std::sin(62.5f * 3.14159265f / 180.0f), 3.0f},
               "parked");
}

TEST(HammerPuzzleGeometry, HeroStepsStayOnTheGridAndTheEntryLineIsFoundAtEachHeading)
{
    using Cell = Geometry::Cell;
    using Step = Geometry::Step;
    struct Row {
        Cell from;
        Step step;
        Cell to;
        float turn;
    };
    // The grid has columns 0 to 2 and rows 0 to 6. A step over an edge leaves the cell as it was,
    // such as Forward from row 6 or Left from column 0, while the turn depends on the step alone.
    for (const Row& row : {Row{{1, 0}, Step::Forward, {1, 1}, 0.0f}, Row{{1, 6}, Step::Forward, {1, 6}, 0.0f},
                           Row{{1, 0}, Step::Backward, {1, 0}, 180.0f}, Row{{0, 3}, Step::Left, {0, 3}, 90.0f},
                           Row{{1, 3}, Step::Left, {0, 3}, 90.0f}, Row{{2, 2}, Step::Right, {2, 2}, -90.0f},
                           Row{{0, 2}, Step::Right, {1, 2}, -90.0f}}) {
        EXPECT_EQ(Geometry::Stepped(row.from, row.step), row.to);
        EXPECT_EQ(Geometry::StepHeading(row.step), row.turn);
    }

    // About the origin, so the bounds are met exactly; the centre also from elsewhere.
    const Vector3 position{0.0f, 1.0f, 0.0f};
    for (const float heading : {0.0f, 90.0f, 180.0f, 270.0f}) {
        const auto at = [&](float x, float z) { return *Geometry::ToWorld({x, 0.0f, z}, position, heading); };
        const Vector3 away{30.0f, 1.0f, -12.5f};
        EXPECT_TRUE(Geometry::IsBackAtEntry(*Geometry::ToWorld(Geometry::StartLocal(), away, heading), away, heading));
        EXPECT_TRUE(Geometry::IsBackAtEntry(at(0.0f, 4.625f), position, heading)) << heading;
        EXPECT_TRUE(Geometry::IsBackAtEntry(at(0.25f, 4.4f), position, heading)) << heading;
        EXPECT_TRUE(Geometry::IsBackAtEntry(at(-0.25f, 4.9f), position, heading)) << heading;
        EXPECT_FALSE(Geometry::IsBackAtEntry(at(0.3f, 4.625f), position, heading)) << heading;
        EXPECT_FALSE(Geometry::IsBackAtEntry(at(0.0f, 4.3f), position, heading)) << heading;
        // The mirrored point at the far end must not pass for the entry, so the sign of z matters
        // as well as its size.
        EXPECT_FALSE(Geometry::IsBackAtEntry(at(0.0f, -4.625f), position, heading)) << heading;
    }
}

TEST(HammerPuzzleSequence, StagesGrowPerDifficultyAndOnlyARightSequenceMovesOn)
{
    struct Row {
        int level;
        std::vector<int> lengths;
        float stepMs;
    };
    // Each row plays a whole game: level 1 asks for 2, 3 and 4 colours in turn. NextStage is
    // called only after a right verdict, and its false after the third stage ends the do loop.
    for (const Row& row : {Row{1, {2, 3, 4}, 2500.0f}, Row{2, {4, 5, 6}, 1500.0f}, Row{3, {6, 8, 9}, 1250.0f}}) {
        Sequence sequence;
        ASSERT_TRUE(sequence.SetDifficulty(row.level));
        EXPECT_EQ(sequence.StepMs(), row.stepMs);
        // A fixed seed makes a failing run repeatable; the checks rest on the number and range of
        // the colours, not on which ones are drawn.
        std::srand(static_cast<unsigned>(row.level));
        sequence.Start();
        std::vector<int> lengths;
        do {
            lengths.push_back(sequence.Length());
            for (int step = 0; step < Sequence::kCapacity; ++step) {
                if (step < sequence.Length())
                    EXPECT_GE(sequence.At(step), 0);
                else
                    EXPECT_EQ(sequence.At(step), Sequence::kNone);
            }
            for (int step = 0; step < sequence.Length(); ++step) {
                // The verdict stays Pending while the entries are right but too few: with length 2
                // it is Pending before both entries and Right only after the second.
                EXPECT_EQ(sequence.Judge(), Verdict::Pending);
                ASSERT_TRUE(sequence.Enter(static_cast<HammerColour>(sequence.At(step))));
            }
            EXPECT_EQ(sequence.Judge(), Verdict::Right);
            EXPECT_FALSE(sequence.Enter(HammerColour::Red)) << "no entry past the length";
        } while (sequence.NextStage());
        EXPECT_EQ(lengths, row.lengths);
    }
    Sequence sequence;
    // A refused difficulty leaves the one before it: a fresh sequence stands at 2, and still does
    // after 0, 4 and -1.
    for (const int level : {0, 4, -1})
        EXPECT_FALSE(sequence.SetDifficulty(level));
    EXPECT_EQ(sequence.Difficulty(), 2);

    // A wrong colour is judged at once; the same sequence is kept for the replay.
    std::srand(5);
    sequence.Start();
    const int32_t first = sequence.At(0);
    // The next colour, taken modulo the number of colours, is certain to differ from the first and
    // still be a valid one; from the last colour it wraps to 0.
    sequence.Enter(static_cast<HammerColour>((first + 1) % kHammerColours));
    EXPECT_EQ(sequence.Judge(), Verdict::Wrong);
    sequence.ClearEntries();
    EXPECT_EQ(sequence.At(0), first);
    EXPECT_EQ(sequence.Count(), 0);
}

TEST(HammerPuzzleHammers, SwingParksEachStagesHammerAtItsEndAndFades)
{
    HammerPuzzleHammers hammers;
    EXPECT_FLOAT_EQ(hammers.At(0).angle, 135.0f);
    EXPECT_FLOAT_EQ(hammers.At(1).angle, -135.0f);
    EXPECT_FLOAT_EQ(hammers.At(2).angle, 135.0f);
    hammers.SetFactor(1, -1.0f);
    EXPECT_FLOAT_EQ(hammers.At(1).factor, 0.1f) << "a negative factor is ignored";
    for (int i = 0; i < 3; ++i)
        hammers.SetFactor(i, 0.5f);

    // The order is 0, 2, 1, so the middle hammer is the last to be stopped.
    EXPECT_EQ(HammerPuzzleHammers::StageHammer(0), 0);
    EXPECT_EQ(HammerPuzzleHammers::StageHammer(1), 2);
    EXPECT_EQ(HammerPuzzleHammers::StageHammer(2), 1);

    // Let the hammers leave their start, then ask each stage's hammer to stop.
    for (int frame = 0; frame < 30; ++frame)
        hammers.Update(60.0f, true);
    // The hammers are stopped one after another while the rest swing on. The limit of 2000 frames,
    // some 33 s at 60 a second, keeps a hammer that fails to park from hanging the test; the
    // assertion after the loop then reports it.
    for (int stage = 0; stage < 3; ++stage) {
        const int hammer = HammerPuzzleHammers::StageHammer(stage);
        hammers.RequestStop(hammer);
        int frames = 0;
        while (!hammers.At(hammer).stopped && frames < 2000) {
            hammers.Update(60.0f, true);
            ++frames;
        }
        ASSERT_TRUE(hammers.At(hammer).stopped) << stage;
        const float angle = hammers.At(hammer).angle;
        // Hammer 1 starts at -135 and the other two at 135, so it parks in the mirrored span. The
        // 5 degrees of room allow for a swing that moves on in frame steps and need not land on
        // its end exactly.
        if (hammer == 1)
            EXPECT_TRUE(angle >= -135.0f && angle <= -130.0f) << angle;
        else
            EXPECT_TRUE(angle >= 130.0f && angle <= 135.0f) << angle;
        // The phase is compared exactly, as a stopped hammer must not move at all. The 120 frames
        // are two seconds, twice the length of a fade, so the brightness has reached its lowest by
        // then.
        const float phase = hammers.At(hammer).swingPhase;
        for (int frame = 0; frame < 120; ++frame)
            hammers.Update(60.0f, true);
        EXPECT_EQ(hammers.At(hammer).swingPhase, phase) << "a stopped hammer stays";
        EXPECT_FLOAT_EQ(hammers.At(hammer).brightness, HammerPuzzleHammers::kDimmest);
    }

    // The running ones fade down and up over a second each, the stopped ones stay dim.
    HammerPuzzleHammers fading;
    fading.RequestStop(0);
    fading.Update(60.0f, false);  // parked already at its start
    // The update above has to come first: it turns the stop request into a stopped hammer, so
    // hammer 0 no longer counts as running when the fades are asked for.
    fading.FadeDownRunning();
    for (int frame = 0; frame < 60; ++frame)
        fading.Update(60.0f, false);
    EXPECT_FLOAT_EQ(fading.At(1).brightness, HammerPuzzleHammers::kDimmest);
    fading.FadeUpRunning();
    for (int frame = 0; frame < 60; ++frame)
        fading.Update(60.0f, false);
    EXPECT_FLOAT_EQ(fading.At(1).brightness, 1.0f);
    EXPECT_FLOAT_EQ(fading.At(0).brightness, HammerPuzzleHammers::kDimmest);
}

TEST(HammerPuzzleHammers, HeadsHitAHeroUnderTheirSwingOnly)
{
    const Vector3 position{0.0f, 0.0f, 0.0f};
    for (const float heading : {0.0f, 90.0f, 180.0f, 270.0f}) {
        HammerPuzzleHammers hammers;
        const Vector3 underMiddle = *Geometry::ToWorld(Geometry::CellLocal(1, 3), position, heading);
        const Vector3 betweenRows = *Geometry::ToWorld(Geometry::CellLocal(1, 2), position, heading);
        bool hitUnder = false;
        bool hitBetween = false;
        // 1200 frames are 20 s of swinging. One hit in that time is enough for the cell under the
        // middle hammer, while a single hit fails the cell in row 2.
        for (int frame = 0; frame < 1200; ++frame) {
            hammers.Update(60.0f, true);
            hitUnder = hitUnder || hammers.Hits(underMiddle, position, heading);
            hitBetween = hitBetween || hammers.Hits(betweenRows, position, heading);
        }
        EXPECT_TRUE(hitUnder) << heading;
        EXPECT_FALSE(hitBetween) << heading;
    }
}

TEST(HammerPuzzleShow, StepsSoundOneStepApartAfterTwoAndHandOverASecondAfterTheLast)
{
    ManualClock clock;
    ScopedTimerClock timer(clock);
    Sequence sequence;
    sequence.SetDifficulty(1);
    std::srand(8);
    sequence.Start();
    HammerPuzzleShow show;
    show.Begin();
    std::vector<uint32_t> sounds;
    std::vector<HammerColour> heard;
    uint32_t overAt = 0;
    uint32_t litFrames = 0;
    // The clock goes up by 1 ms a frame, so frame counts are also milliseconds. Zero in overAt
    // means not over yet, hence the start at 1, and 20000 ends the loop if the show does not.
    for (uint32_t ms = 1; ms < 20000 && overAt == 0; ++ms) {
        clock.SetMs(ms);
        const HammerPuzzleShow::Frame frame = show.Update(sequence);
        if (frame.sound) {
            sounds.push_back(ms);
            heard.push_back(*frame.sound);
        }
        if (frame.lit) {
            EXPECT_EQ(*frame.lit, heard.back());
            ++litFrames;
        }
        if (frame.over)
            overAt = ms;
    }
    // Strictly past each wait on a 1 ms clock: 5000 ms, then 2500 ms, then the 1000 ms
    // hand-over; each button lit strictly between 150 and 850 ms after its sound.
    EXPECT_EQ(sounds, (std::vector<uint32_t>{5001, 7502}));
    EXPECT_EQ(overAt, 7502u + 1001u);
    // A button is lit from 151 to 849 ms after its sound, which is 699 frames for each of the two
    // steps of level 1's first stage.
    EXPECT_EQ(litFrames, 2u * 699u);
    ASSERT_EQ(heard.size(), 2u);
    for (int step = 0; step < 2; ++step)
        EXPECT_EQ(static_cast<int32_t>(heard[static_cast<size_t>(step)]), sequence.At(step));
}

TEST(HammerPuzzleGems, GemsAppearByTurnsFarEndFirstAndWaitToBeCollected)
{
    ManualClock clock;
    ScopedTimerClock timer(clock);
    std::srand(23);
    HammerPuzzleGems gems;
    gems.TurnTo(90.0f);
    // The spots lie 4.625 from the centre along the puzzle's own z axis; a heading of 90 turns
    // that axis onto world x, with the entry end at +x.
    ExpectNear(gems.At(HammerPuzzleGems::kEntryEnd).spot, {4.625f, 0.5f, 0.0f}, "entry spot at 90");
    ExpectNear(gems.At(HammerPuzzleGems::kFarEnd).spot, {-4.625f, 0.5f, 0.0f}, "far spot at 90");
    gems.Start();

    clock.AdvanceMs(15000);
    gems.Update(60.0f);
    EXPECT_FALSE(gems.At(HammerPuzzleGems::kFarEnd).present) << "due strictly after 15 s";
    clock.AdvanceMs(1);
    gems.Update(60.0f);
    const HammerPuzzleGems::Gem& far = gems.At(HammerPuzzleGems::kFarEnd);
    ASSERT_TRUE(far.present);
    EXPECT_FALSE(gems.At(HammerPuzzleGems::kEntryEnd).present);
    // The gem's colour and spin vary, so only their limits are checked: at least one channel
    // differs, and the speed is from 30 up to but not including 90.
    EXPECT_FALSE(far.r == far.g && far.g == far.b) << "never all three channels alike";
    EXPECT_GE(far.spinSpeed, 30.0f);
    EXPECT_LT(far.spinSpeed, 90.0f);

    clock.AdvanceMs(15001);
    gems.Update(60.0f);
    EXPECT_TRUE(gems.At(HammerPuzzleGems::kEntryEnd).present);

    // The far end's turn again: held while its gem is still there, put out at once when
    // the hero takes it.
    clock.AdvanceMs(15001);
    // After 45003 ms the far end is due again, but its first gem is still there, so the turn stays
    // pending.
    gems.Update(60.0f);
    const Vector3 position{10.0f, 1.0f, 10.0f};
    const Vector3 onFarSpot{10.0f - 4.625f, 1.0f, 10.0f};
    const Vector3 beside{10.0f - 4.625f, 1.0f, 10.7f};
    // The spots are relative to the puzzle, so its position is added: 10 - 4.625 in x. A hero 0.7
    // off in z takes nothing; on the spot the result is the number of gems taken, not their
    // points.
    EXPECT_EQ(gems.Collect(beside, position), 0);
    EXPECT_EQ(gems.Collect(onFarSpot, position), 1);
    EXPECT_FALSE(gems.At(HammerPuzzleGems::kFarEnd).present);
    // The clock is not moved before this update: the wait ran out while the old gem lay there, so
    // the new one appears at once.
    gems.Update(60.0f);
    EXPECT_TRUE(gems.At(HammerPuzzleGems::kFarEnd).present);
    EXPECT_EQ(HammerPuzzleGems::kPoints, 10);
}

TEST(HammerPuzzleSequence, ListenerBotReplaysEveryStageByWalkingToTheButtonsItHeard)
{
    // The bot hears the shown steps (the button sounds and lights) as colours, then
    // walks the grid one cell a move to each button's cell and presses there.
    ManualClock clock;
    ScopedTimerClock timer(clock);
    std::srand(17);
    Sequence sequence;
    sequence.SetDifficulty(3);
    sequence.Start();
    const Vector3 position{5.0f, 0.0f, 5.0f};
    constexpr float kHeading = 90.0f;
    int column = 1;
    int row = 0;
    int moves = 0;
    bool solved = false;
    // Each round is one stage. Level 3 has 6 + 8 + 9 = 23 colours; the first button is at most 5
    // moves away and each later one at most 4, so 93 moves are enough. The limit of 1000 only ends
    // a run that goes astray.
    while (!solved && moves < 1000) {
        std::vector<HammerColour> heard;
        HammerPuzzleShow show;
        show.Begin();
        for (bool over = false; !over;) {
            clock.AdvanceMs(16);
            const HammerPuzzleShow::Frame frame = show.Update(sequence);
            if (frame.sound)
                heard.push_back(*frame.sound);
            over = frame.over;
        }
        for (const HammerColour colour : heard) {
            const Stand stand = StandFor(colour);
            // No hammers swing in this test, so rows may come before columns. The cell carries
            // over from one colour to the next and from stage to stage.
            for (; row != stand.row; ++moves)
                row += row < stand.row ? 1 : -1;
            for (; column != stand.column; ++moves)
                column += column < stand.column ? 1 : -1;
            const Vector3 hero = *Geometry::ToWorld(Geometry::CellLocal(column, row), position, kHeading);
            const std::optional<HammerColour> pressed = Geometry::ButtonInReach(hero, position, kHeading);
            // An empty result fails here too, which ends the test before the next line reads the
            // colour.
            ASSERT_EQ(pressed, colour);
            ASSERT_TRUE(sequence.Enter(*pressed));
            ASSERT_NE(sequence.Judge(), Verdict::Wrong);
        }
        ASSERT_EQ(sequence.Judge(), Verdict::Right);
        solved = !sequence.NextStage();
    }
    EXPECT_TRUE(solved);
    // The stage counts from 0 and stands one past the last once all are solved.
    EXPECT_EQ(sequence.Stage(), Sequence::kStages);
}
