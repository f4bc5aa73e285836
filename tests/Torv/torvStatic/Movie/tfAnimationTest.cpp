/*
 * Drives tfAnimation through drawings at a fixed frame rate and checks which elements are drawn,
 * where, and how far the current frame moves. Key frames are filled with probe elements that write
 * their properties into a vector instead of drawing, so the vector records the blended values in
 * drawing order. A steady frame-rate controller makes the step per drawing predictable, which is
 * what lets the tests name exact frames. Each drawing shows the current frame first and then
 * advances it, so the first drawing is of frame 1.
 */
#include "torvStatic/Movie/tfAnimation.h"

#include "support/ManualClock.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Sound/SoundManager.h"
#include "torvStatic/Textures/Texman.h"
#include "torvStatic/Movie/tfShape2DRectangle.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace {

class tfAnimationTest : public ::testing::Test {
protected:
    // An element that notes where it is drawn instead of drawing.
    class Probe final : public tfElement {
    public:
        // The vector is borrowed, not owned, and must outlive the animation that holds the probe.
        // Probes of one test share it, so it also shows the order of drawing.
        Probe(std::string_view name, float x, std::vector<float>* drawnX) : m_drawnX(drawnX)
        {
            SetName(name);
            m_x = x;
        }
        void Render(uint8_t, int, int, FrameRateController&, Texman&, SoundManager&) override
        {
            // The animation blends into the element itself for the time of the drawing and takes
            // the blend back afterwards, so m_x has the blended value here but the original one
            // once Render of the animation returns.
            m_drawnX->push_back(m_x);
        }

    private:
        std::vector<float>* m_drawnX;
    };

    // A frame-rate controller whose whole history shows frames of `frameMs`.
    class SteadyFrameRate {
    public:
        explicit SteadyFrameRate(uint32_t frameMs)
        {
            m_controller.Start();
            // Enough ticks to push out whatever the history held at the start, so that the
            // measured rate rests on frames of one length.
            for (int i = 0; i < 128; ++i) {
                m_clock.AdvanceMs(frameMs);
                m_controller.Tick();
            }
        }
        FrameRateController& Get() { return m_controller; }

    private:
        // Must stay declared before the controller: members are initialised in this order, and the
        // controller is constructed from the clock.
        ManualClock m_clock;
        FrameRateController m_controller{m_clock};
    };

    // Plain description of a key frame, from which MakeAnimation builds the real one. Names may
    // repeat within a frame, as the partner test needs.
    struct Frame {
        int number;
        std::vector<std::pair<const char*, float>> elements;  // name, x
    };

    // Builds an animation with the key frames in the order given; the tests later reach them by
    // that index through KeyFrames(). The animation owns its key frames and they own their probes,
    // while drawnX stays with the caller.
    static std::unique_ptr<tfAnimation> MakeAnimation(const std::vector<Frame>& frames, unsigned frameCount,
                                                      int playMode, std::vector<float>* drawnX)
    {
        auto animation = std::make_unique<tfAnimation>();
        animation->SetFrameCount(frameCount);
        animation->SetPlayMode(playMode);
        for (const Frame& frame : frames) {
            auto keyFrame = std::make_unique<tfAnimKeyFrame>();
            keyFrame->SetFrame(frame.number);
            for (const auto& [name, x] : frame.elements)
                keyFrame->AddElement(std::make_unique<Probe>(name, x, drawnX));
            animation->AddKeyFrame(std::move(keyFrame));
        }
        return animation;
    }

    // An element that notes every blended property as it is drawn.
    class PropertyProbe final : public tfElement {
    public:
        // Gives each property a value of its own, base plus its index, so two indexes that led to
        // the same property would show up as a wrong number. The name is the same for all probes,
        // which makes those of two key frames partners.
        PropertyProbe(float base, std::vector<std::array<float, kBlendedCount>>* drawn) : m_drawn(drawn)
        {
            SetName("ALL");
            for (int p = 0; p < kBlendedCount; ++p)
                Blended(p) = base + static_cast<float>(p);
        }
        void Render(uint8_t, int, int, FrameRateController&, Texman&, SoundManager&) override
        {
            std::array<float, kBlendedCount> values{};
            for (int p = 0; p < kBlendedCount; ++p)
                values[static_cast<size_t>(p)] = Blended(p);
            m_drawn->push_back(values);
        }

    private:
        std::vector<std::array<float, kBlendedCount>>* m_drawn;
    };

    // One drawing, which also advances the animation by one step unless it is held by the pause. A
    // nonzero paused stands for a paused game.
    void Draw(tfAnimation& animation, FrameRateController& frameRate, uint8_t paused = 0)
    {
        animation.Render(paused, 800, 600, frameRate, m_textures, m_sounds);
    }
    ~tfAnimationTest() override = default;

    Texman m_textures;
    SoundManager m_sounds;
    std::vector<float> m_drawn;
};

}  // namespace

// The step is 20 frames a second times the length of a drawing: 25 ms gives 0.5, 50 ms gives 1 and
// 100 ms gives 2 frames. Playback speed therefore does not depend on how often the animation is
// drawn.
TEST_F(tfAnimationTest, PlaysTwentyFramesASecondAtAnyFrameRate)
{
    struct Case {
        uint32_t frameMs;
        float step;
    };
    for (const Case c : {Case{25, 0.5f}, Case{50, 1.0f}, Case{100, 2.0f}}) {
        SCOPED_TRACE(c.frameMs);
        SteadyFrameRate frameRate(c.frameMs);
        auto animation = MakeAnimation({{1, {{"A", 0}}}, {20, {{"A", 0}}}}, 20, tfAnimation::ANIM_PLAY_LOOP, &m_drawn);
        Draw(*animation, frameRate.Get());
        EXPECT_NEAR(animation->CurrentFrame(), 1.0f + c.step, 1e-3);
    }
}

TEST_F(tfAnimationTest, LoopBlendsTowardsTheLastKeyFrameAndStartsAgain)
{
    SteadyFrameRate frameRate(100);  // 10 per second: two frames per drawing
    // The key frames are 19 frames and 190 units apart, so x is 10 * (frame - 1): frame 3 gives 20
    // and frame 19 gives 180. The eleventh drawing is the first one after the wrap.
    auto animation = MakeAnimation({{1, {{"A", 0}}}, {20, {{"A", 190}}}}, 20, tfAnimation::ANIM_PLAY_LOOP, &m_drawn);
    for (int i = 0; i < 11; ++i)
        Draw(*animation, frameRate.Get());
    // Frames 1, 3, ..., 19 are drawn, then the frame reaches 21 >= 20 and goes back to 1.
    const std::vector<float> expected{0, 20, 40, 60, 80, 100, 120, 140, 160, 180, 0};
    ASSERT_EQ(m_drawn.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(m_drawn[i], expected[i], 1e-3) << "drawing " << i;
    EXPECT_EQ(animation->PlayState(), tfAnimation::kPlaying);
    auto* element = animation->KeyFrames()[0]->Elements()[0].get();
    EXPECT_EQ(element->X(), 0.0f) << "the blend is taken back after drawing";
}

TEST_F(tfAnimationTest, PlayOnceStopsOnTheLastKeyFrameUntilRestart)
{
    SteadyFrameRate frameRate(100);
    auto animation = MakeAnimation({{1, {{"A", 0}}}, {5, {{"A", 40}}}}, 5, tfAnimation::ANIM_PLAY_ONCE, &m_drawn);
    // Two frames per drawing reach frame 5 after two drawings; the others check that the animation
    // holds there instead of wrapping or running on.
    for (int i = 0; i < 6; ++i)
        Draw(*animation, frameRate.Get());
    EXPECT_EQ(animation->PlayState(), tfAnimation::kFinished);
    EXPECT_EQ(animation->WholeFrame(), 5u);
    EXPECT_NEAR(m_drawn.back(), 40.0f, 1e-3) << "fully blended onto frame 5";
    animation->Restart();
    EXPECT_EQ(animation->PlayState(), tfAnimation::kPlaying);
    EXPECT_EQ(animation->WholeFrame(), 1u);
    EXPECT_EQ(animation->CurrentFrame(), 1.0f);
}

TEST_F(tfAnimationTest, PauseStopsItUnlessItRunsWhilePaused)
{
    SteadyFrameRate frameRate(100);
    auto animation = MakeAnimation({{1, {{"A", 0}}}, {20, {{"A", 0}}}}, 20, tfAnimation::ANIM_PLAY_LOOP, &m_drawn);
    // Still drawn while paused, but the frame does not move.
    Draw(*animation, frameRate.Get(), 1);
    EXPECT_EQ(animation->CurrentFrame(), 1.0f);
    // The same paused drawing now takes the usual step of two frames, from 1 to 3.
    animation->SetRunWhilePaused();
    Draw(*animation, frameRate.Get(), 1);
    EXPECT_NEAR(animation->CurrentFrame(), 3.0f, 1e-3);
}

TEST_F(tfAnimationTest, OnlyElementsWithAPartnerAreDrawn)
{
    SteadyFrameRate frameRate(100);
    // Partners are elements of the same name in the next key frame. STAYS has one, GOES has none,
    // and the single TWICE has two, so it is drawn once for each. NEW is not drawn because drawing
    // starts from the elements of the earlier key frame.
    auto animation = MakeAnimation({{1, {{"STAYS", 5}, {"GOES", 7}, {"TWICE", 1}}},
                                    {10, {{"STAYS", 5}, {"TWICE", 1}, {"TWICE", 1}, {"NEW", 9}}}},
                                   10, tfAnimation::ANIM_PLAY_LOOP, &m_drawn);
    Draw(*animation, frameRate.Get());
    EXPECT_EQ(m_drawn, (std::vector<float>{5, 1, 1})) << "once per partner; GOES and NEW not at all";
}

// The partners are worked out once for a pair, so a key frame whose elements change
// afterwards must still be drawn with the partners it has now.
TEST_F(tfAnimationTest, PartnersFollowAKeyFrameWhoseElementsChange)
{
    SteadyFrameRate frameRate(100);
    auto animation = MakeAnimation({{1, {{"A", 1}, {"B", 2}}}, {10, {{"A", 1}}}}, 10, tfAnimation::ANIM_PLAY_LOOP,
                                   &m_drawn);
    // The first drawing works out the partners, with B finding none; the later steps change the
    // key frame behind that result.
    Draw(*animation, frameRate.Get());
    EXPECT_EQ(m_drawn, (std::vector<float>{1}));

    tfAnimKeyFrame& later = *animation->KeyFrames()[1];
    later.AddElement(std::make_unique<Probe>("B", 2, &m_drawn));
    m_drawn.clear();
    Draw(*animation, frameRate.Get());
    EXPECT_EQ(m_drawn, (std::vector<float>{1, 2})) << "an element added to the later frame finds its partner";

    later.RemoveAll(m_textures, m_sounds);
    m_drawn.clear();
    Draw(*animation, frameRate.Get());
    EXPECT_TRUE(m_drawn.empty()) << "removed elements are no one's partners";

    // The later key frame again has one element, as it had at the first drawing, but now it is B
    // instead of A. Comparing element counts alone would miss the change and draw A.
    later.AddElement(std::make_unique<Probe>("B", 2, &m_drawn));
    m_drawn.clear();
    Draw(*animation, frameRate.Get());
    EXPECT_EQ(m_drawn, (std::vector<float>{2})) << "as many elements as before, other partners";
}

TEST_F(tfAnimationTest, TheCursorStaysWhereGameCodePutsIt)
{
    SteadyFrameRate frameRate(100);
    auto animation = MakeAnimation({{1, {{"CURSOR", 0}}}, {5, {{"CURSOR", 0}}}, {9, {{"CURSOR", 0}}}}, 9,
                                   tfAnimation::ANIM_PLAY_LOOP, &m_drawn);
    // Moves the cursor in the first key frame only; the other two still have it at 0. Ordinary
    // blending would draw it at 160.5 on frame 3, halfway to frame 5, and at 0 on frame 5. The
    // four drawings fall on frames 1, 3, 5 and 7, so the position has to survive the change to the
    // second key frame too.
    animation->KeyFrames()[0]->Elements()[0]->SetPosition(0, 321, 0, 0, tfShape::AL_BOTTOMLEFT);
    for (int i = 0; i < 4; ++i)
        Draw(*animation, frameRate.Get());
    EXPECT_EQ(m_drawn, (std::vector<float>{321, 321, 321, 321}));
}

TEST_F(tfAnimationTest, KeyFramesWithOneNumberDoNotDivideByZero)
{
    SteadyFrameRate frameRate(100);
    auto animation = MakeAnimation({{1, {{"A", 4}}}, {1, {{"A", 8}}}}, 3, tfAnimation::ANIM_PLAY_LOOP, &m_drawn);
    Draw(*animation, frameRate.Get());  // no later key frame: nothing chosen, nothing drawn
    EXPECT_TRUE(m_drawn.empty());

    // Here a pair with a gap of one frame is followed by a second key frame of the same number. A
    // blend over a gap of 0 would give an infinite or NaN x, which the loop below rules out for
    // whatever is drawn.
    auto pair = MakeAnimation({{1, {{"A", 4}}}, {2, {{"A", 8}}}, {2, {{"A", 12}}}}, 9, tfAnimation::ANIM_PLAY_LOOP,
                              &m_drawn);
    Draw(*pair, frameRate.Get());
    Draw(*pair, frameRate.Get());
    for (float x : m_drawn)
        EXPECT_TRUE(std::isfinite(x));
}

TEST_F(tfAnimationTest, HitTestsBlendAtTheWholeFrame)
{
    auto animation = std::make_unique<tfAnimation>();
    animation->SetHitTest(1);
    animation->SetFrameCount(11);
    for (int frame : {1, 11}) {
        auto keyFrame = std::make_unique<tfAnimKeyFrame>();
        keyFrame->SetFrame(frame);
        auto box = std::make_unique<tfShape2DRectangle>();
        box->SetName("BOX");
        box->SetHitTest(1);
        box->SetPosition(0, frame == 1 ? 0.0f : 100.0f, 0, 0, tfShape::AL_BOTTOMLEFT);
        box->SetWidth(10);
        box->SetHeight(10);
        // Stores the bounds that the hit test reads. They belong to the unblended box, 0..10 in
        // the first key frame and 100..110 in the second.
        box->UpdateBox();
        keyFrame->AddElement(std::move(box));
        animation->AddKeyFrame(std::move(keyFrame));
    }
    InputDevice input;
    std::string out;
    // Blended at frame 2 the box would lie at 10..20, one tenth of the way to 100, and the point
    // 5, 5 would miss. It hits because the stored 0..10 counts.
    animation->HitTest(5, 5, out, input);  // bounds are those last stored, not blended
    EXPECT_EQ(out, "BOX");
    EXPECT_EQ(animation->WholeFrame(), 2u);
    // With its own flag off the animation asks no element but still writes the no-hit text, so the
    // BOX left in out from the call before is replaced.
    animation->SetHitTest(0);
    animation->HitTest(5, 5, out, input);
    EXPECT_EQ(out, "##!!@@");
}

// Each of the 32 properties is a place of its own (a property named twice, or left out,
// would show one value where two were set), blended halfway and taken back whole.
TEST_F(tfAnimationTest, EveryBlendedPropertyIsDrawnBlendedAndTakenBack)
{
    SteadyFrameRate frameRate(50);  // 20 per second: one frame per drawing
    // Declared before the animation so that it outlives the probes pointing to it.
    std::vector<std::array<float, tfShape::kBlendedCount>> drawn;
    auto animation = std::make_unique<tfAnimation>();
    animation->SetFrameCount(3);
    for (int frame : {1, 3}) {
        auto keyFrame = std::make_unique<tfAnimKeyFrame>();
        keyFrame->SetFrame(frame);
        // The same property differs by 100 between the two key frames, so halfway it is p + 50,
        // whatever p is. Property 10, for example, is drawn as 10 and then as 60.
        keyFrame->AddElement(std::make_unique<PropertyProbe>(frame == 1 ? 0.0f : 100.0f, &drawn));
        animation->AddKeyFrame(std::move(keyFrame));
    }
    Draw(*animation, frameRate.Get());  // frame 1
    Draw(*animation, frameRate.Get());  // frame 2: halfway
    ASSERT_EQ(drawn.size(), 2u);
    tfShape& element = *animation->KeyFrames()[0]->Elements()[0];
    for (int p = 0; p < tfShape::kBlendedCount; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(drawn[0][static_cast<size_t>(p)], static_cast<float>(p));
        EXPECT_EQ(drawn[1][static_cast<size_t>(p)], 50.0f + static_cast<float>(p));
        EXPECT_EQ(element.Blended(p), static_cast<float>(p)) << "taken back after drawing";
    }
    // Ties a few indexes to their named getters: base is 0 in this key frame, so a getter returns
    // the index of its property. A changed order of the properties would pass the loop above but
    // fail here.
    EXPECT_EQ(element.X(), 0.0f);
    EXPECT_EQ(element.Pitch(), 10.0f);
    EXPECT_EQ(element.LineThickness(), 21.0f);
    EXPECT_EQ(element.UOffset(), 30.0f);
}
