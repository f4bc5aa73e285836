// Key-frame stepping: setters, the mode table, the blend of each pose, and a model
// driven by the frame-rate figure of a manual clock.
#include "ModelTestFolder.h"
#include "tools/mkc3d/C3dWriter.h"
#include "tools/mkc3d/DemoShapes.h"
#include "support/ManualClock.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/Models/KeyFrameModel.h"
#include "torvStatic/Models/KeyFramesInUse.h"
#include "torvStatic/Models/ModelFiles.h"
#include "torvStatic/Textures/Texman.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace {

constexpr uint32_t kFrames = 10;  // frame 0 and the shown frames 1 to 9
constexpr float kHalf = 0.5f;

// A model whose shown frame k sits at x = k, so a pose tells the blended frame number.
class KeyFrameModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_textures.SetDefaultMode(0);
        m_folder.Write("Slide.c3d", WriteC3d(SlidingQuad(kFrames, kHalf, 1.0f, kFrames - 1.0f, "none.png")));
        ASSERT_TRUE(LoadKeyFrameModelFile(m_model, "Slide.c3d", "slide", m_textures));
    }
    void TearDown() override { m_model.Unload(m_textures); }

    float ShownFrame() const { return m_model.GetFrameMesh()->trianglePositions[0] + kHalf; }

    ModelTestFolder m_folder;
    Texman m_textures;
    KeyFrameModel m_model;
};

TEST_F(KeyFrameModelTest, SettersTakeOnlyFramesThatAreShown)
{
    EXPECT_EQ(m_model.GetCurrentFrame(), 1);
    EXPECT_EQ(m_model.GetPosition(), 2.0f);
    for (const uint32_t refused : {0u, kFrames, kFrames + 5}) {
        SCOPED_TRACE(refused);
        m_model.SetStartFrame(refused);
        m_model.SetCurrentFrame(refused);
        EXPECT_EQ(m_model.GetCurrentFrame(), 1);
        EXPECT_EQ(m_model.GetPosition(), 2.0f);
    }
    m_model.SetStartFrame(3);
    EXPECT_EQ(m_model.GetCurrentFrame(), 3);
    EXPECT_EQ(m_model.GetPosition(), 3.0f);
    m_model.SetCurrentFrame(kFrames - 1);
    EXPECT_EQ(m_model.GetCurrentFrame(), 9);

    m_model.SetAnimMode(5);
    m_model.SetAnimMode(0);
    m_model.SetAnimMode(14);
    EXPECT_EQ(m_model.GetAnimMode(), 5) << "modes outside 1 to 13 are ignored";
    m_model.SetAnimMode(13);
    EXPECT_EQ(m_model.GetAnimMode(), 5) << "13 asks to stop and keeps the mode";

    m_model.SetAnimSpeed(0.0f);
    m_model.SetAnimSpeed(-2.0f);
    m_model.SetCurrentFrame(2);
    m_model.SetAnimMode(4);
    m_model.Animate(2.0f);
    EXPECT_EQ(m_model.GetPosition(), 2.5f) << "the speed stayed 1 key frame a second";
}

// Speed 1 key frame a second at 2 frames a second: half a key frame each call.
struct StepCase {
    const char* what;
    int32_t mode;
    uint32_t start, end, stop;  // 0: not set
    uint32_t current;           // 0: keep the starting position 2.0
    float framesPerSecond;
    int calls;
    float position;
};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
const StepCase kSteps[] = {
    {"4 loops from the last frame back to 1", 4, 0, 0, 0, 0, 2.0f, 14, 1.0f},
    {"4 then goes on from 1", 4, 0, 0, 0, 0, 2.0f, 15, 1.5f},
    {"5 plays once and holds the last frame", 5, 0, 0, 0, 0, 2.0f, 40, 9.0f},
    {"7 plays backward once and holds 1", 7, 0, 0, 0, 5, 2.0f, 20, 1.0f},
    {"8 loops backward from 2 to the last frame", 8, 0, 0, 0, 5, 2.0f, 6, 9.0f},
    {"9 loops from start to end", 9, 3, 6, 0, 0, 2.0f, 7, 3.0f},
    {"10 plays start to end once and holds", 10, 3, 6, 0, 0, 2.0f, 40, 6.0f},
    {"11 loops backward from start down to end", 11, 6, 3, 0, 0, 2.0f, 7, 6.0f},
    {"12 plays backward to the end and holds", 12, 6, 3, 0, 0, 2.0f, 40, 3.0f},
    {"a stop request holds the stop frame", 4, 0, 0, 5, 0, 2.0f, 40, 5.0f},
    {"a rate from 0 to 1 does not move", 4, 0, 0, 0, 0, 1.0f, 10, 2.0f},
    {"a negative rate moves by 1/60", 4, 0, 0, 0, 0, -5.0f, 30, 2.5f},
    {"an undefined rate moves by 1/60", 4, 0, 0, 0, 0, kNaN, 30, 2.5f},
    {"mode 1 holds its frame", 1, 0, 0, 0, 0, 2.0f, 10, 2.0f},
};

TEST_F(KeyFrameModelTest, ModesStepAndHoldAsTheTableSays)
{
    for (const StepCase& c : kSteps) {
        SCOPED_TRACE(c.what);
        KeyFrameModel model;
        ASSERT_TRUE(LoadKeyFrameModelFile(model, "Slide.c3d", "slide", m_textures));
        model.SetAnimMode(c.mode);
        if (c.start)
            model.SetStartFrame(c.start);
        if (c.end)
            model.SetEndFrame(c.end);
        if (c.current)
            model.SetCurrentFrame(c.current);
        if (c.stop) {
            model.SetStopFrame(c.stop);
            model.SetAnimMode(13);
        }
        for (int call = 0; call < c.calls; ++call)
            model.Animate(c.framesPerSecond);
        EXPECT_NEAR(model.GetPosition(), c.position, 1e-4f);
        EXPECT_EQ(model.GetCurrentFrame(), static_cast<int32_t>(std::trunc(model.GetPosition())));
        model.Unload(m_textures);
    }
}

TEST_F(KeyFrameModelTest, PosesBlendTheFramesAroundThePosition)
{
    m_model.Animate(2.0f);  // a fresh model is at 2.0 but on frame 1, which it shows; moves to 2.5
    EXPECT_FLOAT_EQ(ShownFrame(), 1.0f);
    m_model.Animate(2.0f);
    EXPECT_FLOAT_EQ(ShownFrame(), 2.5f);

    // Mode 4 wraps from the last frame to exactly 1, and that call still shows it.
    m_model.SetCurrentFrame(8);
    for (int call = 0; call < 2; ++call)
        m_model.Animate(2.0f);
    ASSERT_EQ(m_model.GetPosition(), 1.0f);
    m_model.Animate(2.0f);
    EXPECT_FLOAT_EQ(ShownFrame(), 9.0f);

    // Backward: between frames C and C-1, C - 1 moved toward C by the fraction.
    m_model.SetAnimMode(7);
    m_model.SetCurrentFrame(5);
    m_model.Animate(2.0f);  // exactly on 5, moves to 4.5
    EXPECT_FLOAT_EQ(ShownFrame(), 5.0f);
    m_model.Animate(2.0f);
    EXPECT_FLOAT_EQ(ShownFrame(), 3.5f);
}

// A pose is built when it is read, from the last Animate: calls nobody read leave no
// trace, a held frame reads the same however often, and each corner read alone is the
// corner the whole pose lays out, whether the mesh is shared (drawn indexed), its
// coordinates are the model's own, or the mesh is.
TEST_F(KeyFrameModelTest, APoseReadLaterIsTheLastAnimatesAndEachCornerReadsAlike)
{
    KeyFramesInUse inUse;
    KeyFrameModel shared, ownCoordinates, ownMesh;
    for (KeyFrameModel* model : {&shared, &ownCoordinates, &ownMesh})
        ASSERT_TRUE(LoadKeyFrameModelFile(*model, "Slide.c3d", "slide", m_textures, &inUse));
    ASSERT_EQ(std::as_const(shared).GetMesh(), std::as_const(ownMesh).GetMesh()) << "the copies share one mesh";
    ASSERT_NE(ownCoordinates.GetOwnTexCoords(), nullptr);
    ASSERT_NE(ownMesh.GetMesh(), std::as_const(shared).GetMesh());
    const auto expectCorners = [](const KeyFrameModel& model) {
        const MeshData& pose = *model.GetFrameMesh();
        ASSERT_EQ(pose.trianglePositions.size(), static_cast<size_t>(pose.faceCount) * 9);
        for (size_t corner = 0; corner < pose.trianglePositions.size() / 3; ++corner) {
            const std::optional<Vector3> alone = model.PoseCorner(corner);
            ASSERT_TRUE(alone.has_value()) << "corner " << corner;
            EXPECT_EQ(alone->x, pose.trianglePositions[corner * 3]) << "corner " << corner;
            EXPECT_EQ(alone->y, pose.trianglePositions[corner * 3 + 1]) << "corner " << corner;
            EXPECT_EQ(alone->z, pose.trianglePositions[corner * 3 + 2]) << "corner " << corner;
        }
        EXPECT_FALSE(model.PoseCorner(pose.trianglePositions.size() / 3).has_value()) << "past the last corner";
    };
    for (KeyFrameModel* model : {&shared, &ownCoordinates, &ownMesh}) {
        EXPECT_FALSE(model->PoseCorner(0).has_value()) << "no pose before the first Animate";
        for (int call = 0; call < 3; ++call)
            model->Animate(2.0f);  // shows 1, 2.5, then 3; moves on to 3.5
        EXPECT_FLOAT_EQ(model->GetFrameMesh()->trianglePositions[0] + kHalf, 3.0f);
        expectCorners(*model);
        model->Animate(2.0f);
        EXPECT_FLOAT_EQ(model->PoseCorner(0)->x + kHalf, 3.5f) << "a corner read first";
        expectCorners(*model);
        model->SetAnimMode(1);
        model->SetCurrentFrame(7);
        for (int call = 0; call < 2; ++call) {
            model->Animate(2.0f);
            EXPECT_FLOAT_EQ(model->GetFrameMesh()->trianglePositions[0] + kHalf, 7.0f) << "held, call " << call;
        }
        expectCorners(*model);
    }
    for (KeyFrameModel* model : {&shared, &ownCoordinates, &ownMesh})
        model->Unload(m_textures);
}

TEST_F(KeyFrameModelTest, FramesOutsideTheModelAreNeverBlended)
{
    m_model.ForceCurrentFrame(kFrames + 20);  // unchecked, by design
    m_model.Animate(60.0f);
    EXPECT_FLOAT_EQ(ShownFrame(), 9.0f);
    m_model.SetAnimMode(9);  // start frame 0: blends toward frame "start - 1"
    m_model.SetEndFrame(2);
    m_model.SetCurrentFrame(2);
    m_model.Animate(60.0f);
    EXPECT_FLOAT_EQ(ShownFrame(), 2.0f);
    m_model.SetAnimMode(8);
    m_model.ForceCurrentFrame(0);
    m_model.Animate(60.0f);
    EXPECT_FLOAT_EQ(ShownFrame(), 0.0f);
}

TEST_F(KeyFrameModelTest, Mode10ClimbsBySpeedOverTheMeasuredRate)
{
    ManualClock clock(5000);
    FrameRateController frameRate(clock);
    frameRate.Start();
    m_model.SetAnimMode(10);
    m_model.SetStartFrame(3);
    m_model.SetEndFrame(7);
    float previous = m_model.GetPosition();
    for (int frame = 0; frame < 600; ++frame) {
        clock.AdvanceMs(frame % 3 == 0 ? 16 : 17);  // 60 frames a second
        frameRate.Tick();
        m_model.Animate(frameRate.GetFPS());
        const float step = m_model.GetPosition() - previous;
        if (m_model.GetPosition() < 7.0f) {
            ASSERT_NEAR(step, 1.0f / 60.0f, 2e-4f) << "frame " << frame;
        }
        previous = m_model.GetPosition();
    }
    EXPECT_EQ(m_model.GetPosition(), 7.0f);
    EXPECT_EQ(m_model.GetCurrentFrame(), 7);
}

// Frames kept in 16 bits draw each pose within half a step of the file's own floats:
// a held frame as the file gives it, a blend as the blend of the file's frames.
TEST(KeyFrameModel, PosesDrawnFromTheKeptFramesMatchTheFileWithinAStep)
{
    C3dFile file = SlidingQuad(kFrames, kHalf, 1.0f, kFrames - 1.0f, "none.png");
    for (size_t frame = 0; frame < file.frames.size(); ++frame)
        for (size_t vertex = 0; vertex < file.frames[frame].size(); ++vertex) {
            const float phase = static_cast<float>(frame * 7 + vertex * 3);
            file.frames[frame][vertex] = {40.0f + 3.3f * std::sin(phase), -1.7f * std::cos(0.6f * phase),
                                          250.0f + 0.21f * std::sin(1.9f * phase)};
        }
    ModelTestFolder folder;
    folder.Write("Wander.c3d", WriteC3d(file));
    Texman textures;
    textures.SetDefaultMode(0);
    KeyFrameModel model;
    ASSERT_TRUE(LoadKeyFrameModelFile(model, "Wander.c3d", "wander", textures));
    const float tolerance = 3.3f * 2 / 65534 + 250.0f * 2 * std::numeric_limits<float>::epsilon();
    const auto expectPose = [&](size_t from, size_t to, float weight) {
        const MeshData& pose = *model.GetFrameMesh();
        for (size_t corner = 0; corner < file.faces.size() * 3; ++corner) {
            const C3dFace& face = file.faces[corner / 3];
            const uint16_t vertex = corner % 3 == 0 ? face.a : corner % 3 == 1 ? face.b : face.c;
            const C3dVertex& a = file.frames[from][vertex];
            const C3dVertex& b = file.frames[to][vertex];
            const float expected[] = {a.x + weight * (b.x - a.x), a.y + weight * (b.y - a.y),
                                      a.z + weight * (b.z - a.z)};
            for (size_t axis = 0; axis < 3; ++axis)
                ASSERT_NEAR(pose.trianglePositions[corner * 3 + axis], expected[axis], tolerance)
                    << "corner " << corner << ", axis " << axis;
        }
    };
    model.SetAnimMode(1);  // holds the current frame
    for (uint32_t frame = 1; frame < kFrames; ++frame) {
        SCOPED_TRACE(frame);
        model.SetCurrentFrame(frame);
        model.Animate(2.0f);
        expectPose(frame, frame, 0.0f);
    }
    model.SetAnimMode(4);
    model.SetCurrentFrame(3);
    model.Animate(2.0f);  // on 3, moves to 3.5
    model.Animate(2.0f);
    SCOPED_TRACE("half-way from 3 to 4");
    expectPose(3, 4, 0.5f);
    model.Unload(textures);
}

TEST(KeyFrameModel, WithoutFramesNothingAnimatesOrDraws)
{
    Texman textures;
    KeyFrameModel model;
    model.Animate(60.0f);
    EXPECT_EQ(model.GetFrameMesh(), nullptr);
    model.Render(textures);  // no pose: draws nothing, and needs no GL
    EXPECT_EQ(model.GetFrameCount(), 0u);
}

}  // namespace
