// Key-framed models drawn into a window: poses, copies sharing a mesh, and texture
// coordinates of their own.
#include "ModelRenderFixture.h"
#include "Torv/torvStatic/View/GlCallCount.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>
#include <vector>

namespace {

TEST_F(ModelRender, KeyFrameModelDrawsThePoseOfItsFrame)
{
    KeyFrameModel* slide = Load<KeyFrameModel>("Models\\Slide.c3d", ModelManager::kKeyFrameModel);
    ASSERT_NE(slide, nullptr);
    ShowFrame(*slide, 1);  // x 0 .. 0.5
    EXPECT_EQ(m_window.Pixel(40, 24), kGreen);
    EXPECT_EQ(m_window.Pixel(56, 24), kBlack);

    glClear(GL_COLOR_BUFFER_BIT);
    ShowFrame(*slide, 4);  // x 0.5 .. 1
    EXPECT_EQ(m_window.Pixel(40, 24), kBlack);
    EXPECT_EQ(m_window.Pixel(56, 24), kGreen);
    ShowFrame(*slide, 4);  // drawn on every call
    EXPECT_EQ(m_window.Pixel(56, 24), kGreen);
}

// Copies of one file draw their own poses from the mesh they share (the second copy's
// texture found by its path after the first let its image go), and a copy that takes a
// mesh of its own (a game object changing its faces) goes on drawing its pose.
TEST_F(ModelRender, CopiesSharingAMeshDrawTheirOwnPoses)
{
    KeyFrameModel* left = Load<KeyFrameModel>("Models\\Slide.c3d", ModelManager::kKeyFrameModel);
    KeyFrameModel* right = Load<KeyFrameModel>("Models\\Slide.c3d", ModelManager::kKeyFrameModel);
    ASSERT_TRUE(left && right);
    ASSERT_EQ(std::as_const(*left).GetMesh(), std::as_const(*right).GetMesh());
    const MeshData::TextureRecord& texture = std::as_const(*left).GetMesh()->textures.at(0);
    EXPECT_NE(texture.glName, 0u);
    EXPECT_EQ(texture.imageHandle, 0u) << "OpenGL holds the picture: the decoded image is let go";
    ShowFrame(*left, 1);
    ShowFrame(*right, 4);
    EXPECT_EQ(m_window.Pixel(40, 24), kGreen);
    EXPECT_EQ(m_window.Pixel(56, 24), kGreen);

    ASSERT_NE(right->GetMesh(), std::as_const(*left).GetMesh());
    glClear(GL_COLOR_BUFFER_BIT);
    right->Render(m_textures);  // the pose it had, now drawn from its own mesh
    EXPECT_EQ(m_window.Pixel(40, 24), kBlack);
    EXPECT_EQ(m_window.Pixel(56, 24), kGreen);
    glClear(GL_COLOR_BUFFER_BIT);
    ShowFrame(*right, 1);
    EXPECT_EQ(m_window.Pixel(40, 24), kGreen);
    EXPECT_EQ(m_window.Pixel(56, 24), kBlack);
}

// A copy with texture coordinates of its own (a creature's mouth) draws them, from the
// mesh it still shares; the other copy draws the mesh's.
TEST_F(ModelRender, ACopyDrawsItsOwnTextureCoordinatesFromTheSharedMesh)
{
    m_folder.Write("Models/BandSlide.c3d", WriteC3d(SlidingQuad(5, 0.25f, 0.25f, 0.75f, "Bands.png")));
    KeyFrameModel* left = Load<KeyFrameModel>("Models\\BandSlide.c3d", ModelManager::kKeyFrameModel);
    KeyFrameModel* right = Load<KeyFrameModel>("Models\\BandSlide.c3d", ModelManager::kKeyFrameModel);
    ASSERT_TRUE(left && right);
    ShowFrame(*right, 4);  // posed before and after it takes coordinates of its own
    std::vector<float>* own = right->GetOwnTexCoords();
    ASSERT_NE(own, nullptr);
    for (size_t corner = 0; corner * 2 + 1 < own->size(); ++corner)
        (*own)[corner * 2 + 1] = 0.9f;  // every corner in the red band
    ASSERT_EQ(std::as_const(*left).GetMesh(), std::as_const(*right).GetMesh());

    glClear(GL_COLOR_BUFFER_BIT);
    right->Render(m_textures);
    EXPECT_EQ(m_window.Pixel(56, 20), kRed);
    EXPECT_EQ(m_window.Pixel(56, 28), kRed) << "the bottom half shows its own coordinates";
    ShowFrame(*left, 1);
    EXPECT_EQ(m_window.Pixel(40, 20), kRed);
    EXPECT_EQ(m_window.Pixel(40, 28), kBlue) << "the other copy draws the mesh's";
    glClear(GL_COLOR_BUFFER_BIT);
    ShowFrame(*right, 1);
    EXPECT_EQ(m_window.Pixel(40, 28), kRed);
    EXPECT_EQ(m_window.Pixel(56, 28), kBlack);
}

// Coordinates asked for in two stretches far apart in one frame (a face's eyes and its
// mouth) both show at the next draw, when first laid out and when changed in place.
TEST_F(ModelRender, CoordinatesAskedForInStretchesApartBothShow)
{
    C3dFile file = ThreeSquaresInThreeRuns();
    file.textureNames = {"Bands.png", "Bands.png"};
    file.version = 4096;
    file.frames = {file.vertices, file.vertices};
    m_folder.Write("Models/Squares.c3d", WriteC3d(file));
    KeyFrameModel* model = Load<KeyFrameModel>("Models\\Squares.c3d", ModelManager::kKeyFrameModel);
    ASSERT_NE(model, nullptr);
    ShowFrame(*model, 1);
    const auto paint = [](std::span<float> uv, float v) {
        for (size_t corner = 0; corner * 2 + 1 < uv.size(); ++corner)
            uv[corner * 2 + 1] = v;
    };
    for (const float left : {0.9f, 0.1f}) {  // red, then blue, and the right square the other
        paint(model->OwnTexCoords(0, 6), left);
        paint(model->OwnTexCoords(12, 6), 1.0f - left);
        glClear(GL_COLOR_BUFFER_BIT);
        ShowFrame(*model, 1);
        EXPECT_EQ(m_window.Pixel(8, 24), left > 0.5f ? kRed : kBlue) << "the first stretch";
        EXPECT_EQ(m_window.Pixel(40, 24), left > 0.5f ? kBlue : kRed) << "the second stretch";
    }
}

// A frame the rasteriser discards (a replay's unseen frame) makes the same calls with
// the pose laid out last, and the next frame seen, or a read, shows the last Animate's.
TEST_F(ModelRender, AFrameTheRasteriserDiscardsMakesTheSameCallsAndTheNextFrameSeenShowsThePose)
{
    KeyFrameModel* shared = Load<KeyFrameModel>("Models\\Slide.c3d", ModelManager::kKeyFrameModel);
    KeyFrameModel* ownCoordinates = Load<KeyFrameModel>("Models\\Slide.c3d", ModelManager::kKeyFrameModel);
    KeyFrameModel* ownMesh = Load<KeyFrameModel>("Models\\Slide.c3d", ModelManager::kKeyFrameModel);
    ASSERT_TRUE(shared && ownCoordinates && ownMesh);
    std::vector<float>* uv = ownCoordinates->GetOwnTexCoords();
    ASSERT_NE(uv, nullptr);
    (*uv)[0] += 0.01f;  // one corner of its own
    ASSERT_NE(ownMesh->GetMesh(), nullptr);
    for (KeyFrameModel* model : {shared, ownCoordinates, ownMesh}) {
        SCOPED_TRACE(model == shared ? "the shared mesh" : model == ownCoordinates ? "own coordinates" : "own mesh");
        const auto calls = [] {
            return std::array<size_t, 6>{GlCallCount::Of(GlCallCount::kClientVertexArray),
                                         GlCallCount::Of(GlCallCount::kClientTexCoordArray),
                                         GlCallCount::Of(GlCallCount::kBindTexture),
                                         GlCallCount::Of(GlCallCount::kDrawArrays),
                                         GlCallCount::Of(GlCallCount::kDrawElements),
                                         GlCallCount::DrawnVertices()};
        };
        glClear(GL_COLOR_BUFFER_BIT);
        GlCallCount::Reset();
        ShowFrame(*model, 1);
        const auto seen = calls();

        glEnable(GL_RASTERIZER_DISCARD);
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "the context has no such switch";
        GlCallCount::Reset();
        ShowFrame(*model, 4);
        EXPECT_EQ(calls(), seen);
        glDisable(GL_RASTERIZER_DISCARD);
        EXPECT_EQ(m_window.Pixel(56, 24), kBlack) << "nothing reached the pixels";
        EXPECT_FLOAT_EQ(model->PoseCorner(0)->x, 0.5f) << "a read shows the last Animate's pose";

        model->Render(m_textures);
        EXPECT_EQ(m_window.Pixel(40, 24), kGreen) << "frame 1, drawn before";
        EXPECT_EQ(m_window.Pixel(56, 24), kGreen) << "frame 4, the next frame seen";
        glClear(GL_COLOR_BUFFER_BIT);
        model->Render(m_textures);
        EXPECT_EQ(m_window.Pixel(40, 24), kBlack);
        EXPECT_EQ(m_window.Pixel(56, 24), kGreen);
    }
}

// A key-framed model's pose goes to a buffer object when it is built: a pose held sends
// the driver nothing with its draws, and a pose changed after it was sent is sent again
// and drawn where it now stands, for a model drawing the shared mesh's coordinates and
// for one with coordinates of its own.
TEST_F(ModelRender, APoseIsSentOnceAndAChangedPoseIsSentAgain)
{
    KeyFrameModel* shared = Load<KeyFrameModel>("Models\\Slide.c3d", ModelManager::kKeyFrameModel);
    KeyFrameModel* own = Load<KeyFrameModel>("Models\\Slide.c3d", ModelManager::kKeyFrameModel);
    ASSERT_TRUE(shared && own);
    std::vector<float>* uv = own->GetOwnTexCoords();
    ASSERT_NE(uv, nullptr);
    (*uv)[0] += 0.01f;  // one corner of its own, still green
    for (KeyFrameModel* model : {shared, own}) {
        SCOPED_TRACE(model == shared ? "the shared mesh's coordinates" : "coordinates of its own");
        glClear(GL_COLOR_BUFFER_BIT);
        ShowFrame(*model, 1);  // x 0 .. 0.5
        EXPECT_EQ(m_window.Pixel(40, 24), kGreen);

        for (int frame = 0; frame < 3; ++frame) {
            SCOPED_TRACE(frame);
            glClear(GL_COLOR_BUFFER_BIT);
            GlCallCount::Reset();
            ShowFrame(*model, 1);
            EXPECT_EQ(GlCallCount::Of(GlCallCount::kBufferData), 0u) << "the driver holds the pose";
            EXPECT_EQ(GlCallCount::Of(GlCallCount::kClientVertexArray), 0u);
            EXPECT_EQ(GlCallCount::Of(GlCallCount::kClientTexCoordArray), 0u);
            EXPECT_EQ(GlCallCount::Of(GlCallCount::kDrawElements), 1u);
            EXPECT_EQ(GlCallCount::DrawnVertices(), 6u);
            EXPECT_EQ(m_window.Pixel(40, 24), kGreen);
            EXPECT_EQ(m_window.Pixel(56, 24), kBlack);
        }

        glClear(GL_COLOR_BUFFER_BIT);
        GlCallCount::Reset();
        ShowFrame(*model, 4);  // x 0.5 .. 1
        EXPECT_EQ(GlCallCount::Of(GlCallCount::kBufferData), 1u) << "the new pose, sent once";
        EXPECT_EQ(m_window.Pixel(40, 24), kBlack) << "the pose sent before is gone";
        EXPECT_EQ(m_window.Pixel(56, 24), kGreen);
    }
}

// Coordinates a model changes in place after they were drawn (a creature's mouth, each
// change asked for anew) show from the next draw on, through the whole list or a range
// of corners, and changed back they draw the shared mesh's again; the other copy keeps
// the mesh's throughout.
TEST_F(ModelRender, CoordinatesChangedInPlaceAfterADrawShowAtTheNextDraw)
{
    m_folder.Write("Models/BandSlide.c3d", WriteC3d(SlidingQuad(5, 0.25f, 0.25f, 0.75f, "Bands.png")));
    KeyFrameModel* other = Load<KeyFrameModel>("Models\\BandSlide.c3d", ModelManager::kKeyFrameModel);
    KeyFrameModel* model = Load<KeyFrameModel>("Models\\BandSlide.c3d", ModelManager::kKeyFrameModel);
    ASSERT_TRUE(other && model);
    const std::vector<float> meshUv = std::as_const(*model).GetMesh()->texCoords[0];
    const size_t corners = meshUv.size() / 2;
    ASSERT_EQ(corners, 6u);
    const auto draw = [&] {
        glClear(GL_COLOR_BUFFER_BIT);
        ShowFrame(*other, 1);
        ShowFrame(*model, 4);
    };
    const auto paint = [](std::span<float> uv, float v) {
        for (size_t corner = 0; corner * 2 + 1 < uv.size(); ++corner)
            uv[corner * 2 + 1] = v;
    };
    draw();
    EXPECT_EQ(m_window.Pixel(56, 20), kRed);
    EXPECT_EQ(m_window.Pixel(56, 28), kBlue);

    paint(*model->GetOwnTexCoords(), 0.9f);  // every corner in the red band
    draw();
    EXPECT_EQ(m_window.Pixel(56, 28), kRed) << "the whole list, changed";
    EXPECT_EQ(m_window.Pixel(40, 28), kBlue) << "the other copy draws the mesh's";

    paint(model->OwnTexCoords(0, corners), 0.1f);  // every corner in the blue band
    draw();
    EXPECT_EQ(m_window.Pixel(56, 20), kBlue) << "a range of corners, changed";
    EXPECT_EQ(m_window.Pixel(56, 28), kBlue);

    const std::span<float> all = model->OwnTexCoords(0, corners);
    std::copy(meshUv.begin(), meshUv.end(), all.begin());
    draw();
    EXPECT_EQ(m_window.Pixel(56, 20), kRed) << "the mesh's own again";
    EXPECT_EQ(m_window.Pixel(56, 28), kBlue);
    EXPECT_EQ(m_window.Pixel(40, 20), kRed);
    EXPECT_EQ(m_window.Pixel(40, 28), kBlue);
    EXPECT_TRUE(model->OwnTexCoords(corners, 1).empty()) << "past the last corner";
    EXPECT_TRUE(model->OwnTexCoords(2, corners).empty());
}

}  // namespace
