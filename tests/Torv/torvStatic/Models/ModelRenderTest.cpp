// Models drawn into a window: a textured static model, a key-framed model at two
// poses, texture runs, and the engine's screenshot of the scene.
#include "Torv/torvStatic/View/GlCallCount.h"
#include "Torv/torvStatic/View/GlTestWindow.h"
#include "ModelTestFolder.h"
#include "tools/mkc3d/C3dWriter.h"
#include "tools/mkc3d/DemoShapes.h"
#include "torvStatic/Models/KeyFrameModel.h"
#include "torvStatic/Models/ModelFiles.h"
#include "torvStatic/Models/ModelManager.h"
#include "torvStatic/Models/StaticModel.h"
#include "torvStatic/Textures/Texman.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <utility>

#include <GL/gl.h>

namespace {

using Rgb = std::array<uint8_t, 3>;
constexpr Rgb kBlack = {0, 0, 0};
constexpr Rgb kRed = {255, 0, 0};
constexpr Rgb kGreen = {0, 255, 0};
constexpr Rgb kBlue = {0, 0, 255};

// Three squares side by side; faces textured red, red, green, green, green, red.
C3dFile ThreeSquaresInThreeRuns()
{
    C3dFile file;
    file.flags = 2;
    file.textureNames = {"Red.png", "Green.png"};
    const float left[] = {-1.0f, -0.5f, 0.0f};
    for (const float x : left) {
        const uint16_t first = static_cast<uint16_t>(file.vertices.size());
        file.vertices.insert(file.vertices.end(), {{x, -0.5f, 0}, {x + 0.5f, -0.5f, 0}, {x + 0.5f, 0.5f, 0}, {x, 0.5f, 0}});
        file.faces.push_back({first, static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 2)});
        file.faces.push_back({first, static_cast<uint16_t>(first + 2), static_cast<uint16_t>(first + 3)});
    }
    file.layers.resize(1);
    for (const int8_t texture : {0, 0, 1, 1, 1, 0})
        file.layers[0].push_back({texture, 0, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}});
    return file;
}

// Three squares, each nearer than the one before (z grows towards the viewer of the
// test window), textured red, green, red: the first fills x -1..0.5, the second
// -0.5..1, the third 0..1, all of them y -0.5..0.5.
C3dFile RedReturnsNearer()
{
    struct Square {
        float left, right, z;
        int8_t texture;
    };
    constexpr Square kSquares[] = {{-1.0f, 0.5f, -0.5f, 0}, {-0.5f, 1.0f, 0.0f, 1}, {0.0f, 1.0f, 0.5f, 0}};
    C3dFile file;
    file.flags = 2;
    file.textureNames = {"Red.png", "Green.png"};
    file.layers.resize(1);
    for (const Square& s : kSquares) {
        const uint16_t first = static_cast<uint16_t>(file.vertices.size());
        file.vertices.insert(file.vertices.end(),
                             {{s.left, -0.5f, s.z}, {s.right, -0.5f, s.z}, {s.right, 0.5f, s.z}, {s.left, 0.5f, s.z}});
        file.faces.push_back({first, static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 2)});
        file.faces.push_back({first, static_cast<uint16_t>(first + 2), static_cast<uint16_t>(first + 3)});
        for (int face = 0; face < 2; ++face)
            file.layers[0].push_back({s.texture, 0, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}});
    }
    return file;
}

class ModelRender : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!m_window.Ready())
            GTEST_SKIP() << "no X server or GL context for the test";
        m_window.Reset();
        m_textures.SetDefaultMode(201);
        std::filesystem::create_directories(m_folder.Path() / "Models");
        WritePng((m_folder.Path() / "Models/Bands.png").string(), TwoBands(16, 32, kRed, kBlue));
        WritePng((m_folder.Path() / "Models/Green.png").string(), TwoBands(4, 4, kGreen, kGreen));
        WritePng((m_folder.Path() / "Models/Red.png").string(), TwoBands(4, 4, kRed, kRed));
        // The static square fills x -1..0, y -0.5..0.5 once moved left by 0.5.
        m_folder.Write("Models/Square.c3d", WriteC3d(TexturedQuad(0.5f, "Bands.png")));
        // Shown frames 1 to 4 slide the small square from x = 0.25 to x = 0.75.
        m_folder.Write("Models/Slide.c3d", WriteC3d(SlidingQuad(5, 0.25f, 0.25f, 0.75f, "Green.png")));
    }
    void TearDown() override
    {
        m_models.ReleaseAll(m_textures);
        m_textures.ReleaseAll();
    }

    template <typename Model>
    Model* Load(const char* path, int32_t type)
    {
        const int32_t id = m_models.AddModel(m_textures);
        m_models.LoadModel(m_textures, path, path, type);
        if (!m_models.FindModel(id) || !m_models.GetFoundModel())
            return nullptr;
        if constexpr (std::is_same_v<Model, StaticModel>)
            return m_models.GetFoundModel()->AsStaticModel();
        else
            return m_models.GetFoundModel()->AsKeyFrameModel();
    }

    void DrawStaticSquare(StaticModel& model)
    {
        glPushMatrix();
        glTranslatef(-0.5f, 0.0f, 0.0f);
        model.Render(m_textures);
        glPopMatrix();
    }

    void ShowFrame(KeyFrameModel& model, uint32_t frame)
    {
        model.SetAnimMode(1);  // holds the frame it is set to
        model.SetCurrentFrame(frame);
        model.Animate(60.0f);
        model.Render(m_textures);
    }

    // What the scene should look like: the banded square on the left, the green
    // square at frame 4 on the right, black elsewhere.
    static RgbImage ExpectedScene()
    {
        RgbImage image{GlTestWindow::kWidth, GlTestWindow::kHeight, {}};
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                Rgb colour = kBlack;
                if (x < 32 && y >= 12 && y < 36)
                    colour = y < 24 ? kRed : kBlue;
                else if (x >= 48 && y >= 18 && y < 30)
                    colour = kGreen;
                image.rgb.insert(image.rgb.end(), colour.begin(), colour.end());
            }
        return image;
    }

    const GlTestWindow& m_window = GlTestWindow::Shared();
    ModelTestFolder m_folder;
    Texman m_textures;
    ModelManager m_models;
};

TEST_F(ModelRender, StaticModelDrawsItsTextureOnEveryOtherCall)
{
    StaticModel* square = Load<StaticModel>("Models\\Square.c3d", ModelManager::kStaticModel);
    ASSERT_NE(square, nullptr);
    DrawStaticSquare(*square);
    EXPECT_EQ(m_window.Pixel(16, 15), kRed) << "the texture's top half above";
    EXPECT_EQ(m_window.Pixel(16, 32), kBlue);
    EXPECT_EQ(m_window.Pixel(48, 24), kBlack);

    glClear(GL_COLOR_BUFFER_BIT);
    DrawStaticSquare(*square);  // the second call of the frame
    EXPECT_EQ(m_window.Pixel(16, 15), kBlack);
}

// A static mesh's positions go to the driver once, at its first draw, and leave the
// mesh; every later draw sends none and still draws them, and a mesh read again draws
// its new positions.
TEST_F(ModelRender, StaticModelSendsItsPositionsOnlyWithItsFirstDraw)
{
    StaticModel* square = Load<StaticModel>("Models\\Square.c3d", ModelManager::kStaticModel);
    ASSERT_NE(square, nullptr);
    GlCallCount::Reset();
    DrawStaticSquare(*square);
    EXPECT_EQ(GlCallCount::Of(GlCallCount::kBufferData), 1u);
    EXPECT_EQ(GlCallCount::Of(GlCallCount::kClientVertexArray), 0u);
    EXPECT_TRUE(square->GetMesh()->trianglePositions.empty()) << "the driver holds them now";
    EXPECT_FALSE(square->GetMesh()->vertices.empty()) << "the shape itself stays readable";
    DrawStaticSquare(*square);  // the frame's second call draws nothing

    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        glClear(GL_COLOR_BUFFER_BIT);
        GlCallCount::Reset();
        DrawStaticSquare(*square);
        DrawStaticSquare(*square);
        EXPECT_EQ(GlCallCount::Of(GlCallCount::kBufferData), 0u);
        EXPECT_EQ(GlCallCount::Of(GlCallCount::kClientVertexArray), 0u);
        EXPECT_EQ(GlCallCount::Of(GlCallCount::kDrawArrays), 1u);
        EXPECT_EQ(m_window.Pixel(16, 15), kRed);
        EXPECT_EQ(m_window.Pixel(16, 32), kBlue);
    }

    // The same model read from another file: its own positions, the right half.
    ASSERT_TRUE(ReadC3dV256(WriteC3d(TexturedQuad(0.25f, "Bands.png")), "Models\\Square.c3d", "Square", *square,
                            m_textures));
    glClear(GL_COLOR_BUFFER_BIT);
    DrawStaticSquare(*square);
    EXPECT_EQ(m_window.Pixel(16, 15), kBlack) << "the old, larger square is gone";
    EXPECT_EQ(m_window.Pixel(16, 20), kRed);
}

// A long run of one texture goes to the driver in pieces of whole triangles, none
// longer than a draw may be, and together they draw every face: here a band of 1,000
// faces across the window, whose left, middle and right fall in different pieces.
TEST_F(ModelRender, ALongRunIsDrawnInPiecesThatCoverItWhole)
{
    constexpr int kColumns = 500;
    C3dFile band;
    band.flags = 2;
    band.textureNames = {"Green.png"};
    band.layers.resize(1);
    for (int column = 0; column < kColumns; ++column) {
        const float left = -1.0f + 2.0f * static_cast<float>(column) / kColumns;
        const float right = -1.0f + 2.0f * static_cast<float>(column + 1) / kColumns;
        const uint16_t first = static_cast<uint16_t>(band.vertices.size());
        band.vertices.insert(band.vertices.end(), {{left, -0.5f, 0}, {right, -0.5f, 0}, {right, 0.5f, 0}, {left, 0.5f, 0}});
        band.faces.push_back({first, static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 2)});
        band.faces.push_back({first, static_cast<uint16_t>(first + 2), static_cast<uint16_t>(first + 3)});
        for (int face = 0; face < 2; ++face)
            band.layers[0].push_back({0, 0, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}});
    }
    m_folder.Write("Models/Band.c3d", WriteC3d(band));
    StaticModel* model = Load<StaticModel>("Models\\Band.c3d", ModelManager::kStaticModel);
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->GetMesh()->runs, (std::vector<uint16_t>{2 * kColumns}));

    GlCallCount::Reset();
    model->Render(m_textures);
    EXPECT_LE(GlCallCount::LargestDraw(), MeshData::kMaxCornersPerDraw);
    EXPECT_EQ(GlCallCount::DrawnVertices(), 6u * kColumns);
    for (const int x : {0, 31, 63})
        EXPECT_EQ(m_window.Pixel(x, 24), kGreen) << "x " << x;
    EXPECT_EQ(m_window.Pixel(32, 8), kBlack);
}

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

TEST_F(ModelRender, FacesAreDrawnInRunsOfOneTexture)
{
    m_folder.Write("Models/Runs.c3d", WriteC3d(ThreeSquaresInThreeRuns()));

    StaticModel* model = Load<StaticModel>("Models\\Runs.c3d", ModelManager::kStaticModel);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetMesh()->runs, (std::vector<uint16_t>{2, 3, 1}));
    model->Render(m_textures);
    EXPECT_EQ(m_window.Pixel(8, 24), kRed);
    EXPECT_EQ(m_window.Pixel(24, 24), kGreen);
    EXPECT_EQ(m_window.Pixel(44, 28), kGreen) << "the third square's lower triangle";
    EXPECT_EQ(m_window.Pixel(36, 20), kRed) << "and its upper one";
}

// Empty faces (all three corners on one vertex) hold places in a model: a long enough
// stretch of them is left out of the draw, the faces around it drawn where they were,
// as a static model and as a key-framed one (drawn from buffer objects, indexed).
TEST_F(ModelRender, AStretchOfEmptyFacesIsLeftOutAndTheFacesAroundItDrawAsBefore)
{
    struct Case {
        const char* what;
        size_t before;  // inserted before this face of the three squares
        uint32_t empty;
        size_t draws;  // one for each run or piece of one
    };
    const Case cases[] = {
        {"at the start of a run", 2, 40, 3},
        {"inside a run, which it splits", 3, 40, 4},
        {"at the end of the last run", 6, 40, 3},
        {"too short to leave out", 3, MeshData::kFewestEmptyFacesLeftOut - 1, 3},
    };
    for (const bool keyFramed : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (keyFramed ? ", key-framed" : ", static"));
            C3dFile file = ThreeSquaresInThreeRuns();
            const int8_t texture = file.layers[0][std::min<size_t>(c.before, 5)].texture;
            file.faces.insert(file.faces.begin() + static_cast<ptrdiff_t>(c.before), c.empty, C3dFace{0, 0, 0});
            file.layers[0].insert(file.layers[0].begin() + static_cast<ptrdiff_t>(c.before), c.empty,
                                  C3dFaceTexture{texture, 0, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}});
            if (keyFramed) {
                file.version = 4096;
                file.frames = {file.vertices, file.vertices};
            }
            m_folder.Write("Models/Holes.c3d", WriteC3d(file));
            glClear(GL_COLOR_BUFFER_BIT);
            GlCallCount::Reset();
            if (keyFramed) {
                KeyFrameModel* model = Load<KeyFrameModel>("Models\\Holes.c3d", ModelManager::kKeyFrameModel);
                ASSERT_NE(model, nullptr);
                GlCallCount::Reset();
                ShowFrame(*model, 1);
            } else {
                StaticModel* model = Load<StaticModel>("Models\\Holes.c3d", ModelManager::kStaticModel);
                ASSERT_NE(model, nullptr);
                GlCallCount::Reset();
                model->Render(m_textures);
            }
            const bool leftOut = c.empty >= MeshData::kFewestEmptyFacesLeftOut;
            EXPECT_EQ(GlCallCount::DrawnVertices(), 3u * (6 + (leftOut ? 0 : c.empty)));
            EXPECT_EQ(GlCallCount::Of(GlCallCount::kDrawArrays) + GlCallCount::Of(GlCallCount::kDrawElements), c.draws);
            EXPECT_EQ(m_window.Pixel(8, 24), kRed);
            EXPECT_EQ(m_window.Pixel(24, 24), kGreen);
            EXPECT_EQ(m_window.Pixel(44, 28), kGreen) << "the third square's lower triangle";
            EXPECT_EQ(m_window.Pixel(36, 20), kRed) << "and its upper one";
            m_models.ReleaseAll(m_textures);
        }
}

// A texture that comes back after another's run is bound once, its runs drawn together,
// and the texture already bound drawn first, where the order cannot show: opaque
// triangles sorted by the depth test. Blended, or drawn without the depth test, the
// runs go in their order.
TEST_F(ModelRender, RunsOfOneTextureAreDrawnTogetherWhereTheDepthTestHidesTheOrder)
{
    struct Case {
        const char* what;
        bool depthTest, blend, greenBound;
        size_t binds;
    };
    constexpr Case kCases[] = {
        {"depth-tested", true, false, false, 2},
        {"depth-tested after a green draw", true, false, true, 1},
        {"blended", true, true, false, 3},
        {"without the depth test", false, false, false, 3},
    };
    m_folder.Write("Models/Return.c3d", WriteC3d(RedReturnsNearer()));
    StaticModel* model = Load<StaticModel>("Models\\Return.c3d", ModelManager::kStaticModel);
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->GetMesh()->runs, (std::vector<uint16_t>{2, 2, 2}));
    const GLuint green = std::as_const(*model).GetMesh()->textures.at(1).glName;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        m_window.Reset();
        glClear(GL_DEPTH_BUFFER_BIT);
        c.depthTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
        c.blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        glDepthFunc(GL_LESS);
        glBlendFunc(GL_ONE, GL_ZERO);
        glBindTexture(GL_TEXTURE_2D, c.greenBound ? green : 0);
        GlCallCount::Reset();
        for (int draw = 0; draw < 2; ++draw)  // a static model draws on every other call
            model->Render(m_textures);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        EXPECT_EQ(GlCallCount::Of(GlCallCount::kBindTexture), c.binds);
        EXPECT_EQ(m_window.Pixel(8, 24), kRed) << "the far red square";
        EXPECT_EQ(m_window.Pixel(24, 24), kGreen) << "green before it";
        EXPECT_EQ(m_window.Pixel(48, 24), kRed) << "the near red square before green";
    }
}

// Texture parameters belong to the texture: the model's own are set when it loads, and
// a draw only binds, run by run.
TEST_F(ModelRender, ADrawBindsItsTexturesWithoutSettingTheirParametersAgain)
{
    m_folder.Write("Models/Runs.c3d", WriteC3d(ThreeSquaresInThreeRuns()));
    StaticModel* model = Load<StaticModel>("Models\\Runs.c3d", ModelManager::kStaticModel);
    ASSERT_NE(model, nullptr);
    for (const MeshData::TextureRecord& texture : model->GetMesh()->textures) {
        SCOPED_TRACE(texture.name);
        glBindTexture(GL_TEXTURE_2D, texture.glName);
        GLint wrap = 0, minFilter = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
        EXPECT_EQ(wrap, GL_CLAMP_TO_EDGE);
        EXPECT_EQ(minFilter, GL_LINEAR_MIPMAP_LINEAR);
    }
    GlCallCount::Reset();
    model->Render(m_textures);
    EXPECT_EQ(GlCallCount::Of(GlCallCount::kTexParameter), 0u);
    EXPECT_EQ(GlCallCount::Of(GlCallCount::kBindTexture), 3u) << "one bind a run";
    EXPECT_EQ(m_window.Pixel(8, 24), kRed);
    EXPECT_EQ(m_window.Pixel(24, 24), kGreen);
}

// A mesh knows whether it covers what it is drawn over: every picture of its own opaque
// (held without alpha), and no face pointed at a picture it does not own.
TEST_F(ModelRender, AMeshCoversWhatLiesUnderItOnlyWithOpaquePicturesOfItsOwn)
{
    std::vector<uint8_t> seeThrough;
    for (int texel = 0; texel < 16; ++texel)
        seeThrough.insert(seeThrough.end(), {255, 0, 0, static_cast<uint8_t>(texel == 5 ? 254 : 255)});
    ASSERT_TRUE(WriteRgbaPng((m_folder.Path() / "Models/Pane.png").string(), 4, 4, seeThrough));
    m_folder.Write("Models/Pane.c3d", WriteC3d(TexturedQuad(0.5f, "Pane.png")));
    StaticModel* square = Load<StaticModel>("Models\\Square.c3d", ModelManager::kStaticModel);
    StaticModel* pane = Load<StaticModel>("Models\\Pane.c3d", ModelManager::kStaticModel);
    ASSERT_TRUE(square && pane);

    EXPECT_TRUE(square->GetMesh()->DrawsOpaque()) << "two opaque bands";
    EXPECT_FALSE(pane->GetMesh()->DrawsOpaque()) << "one texel a little see-through is enough";
    MeshData pointed = *square->GetMesh();
    pointed.faceRecords[0][0].glName = pane->GetMesh()->textures[0].glName + 100;  // a puzzle's picture
    EXPECT_FALSE(pointed.DrawsOpaque());
}

TEST_F(ModelRender, TheScreenshotShowsTheScene)
{
    StaticModel* square = Load<StaticModel>("Models\\Square.c3d", ModelManager::kStaticModel);
    KeyFrameModel* slide = Load<KeyFrameModel>("Models\\Slide.c3d", ModelManager::kKeyFrameModel);
    ASSERT_TRUE(square && slide);
    DrawStaticSquare(*square);
    ShowFrame(*slide, 4);
    ASSERT_TRUE(m_textures.SaveScreenshot());

    RgbImage shot;
    ASSERT_TRUE(ReadImage((m_folder.Path() / "ScreenShots/ScreenShot0000.png").string(), shot));
    // Filtering may soften the rows where the texture's bands meet (32 pixels a row).
    EXPECT_LE(PixelsApart(shot, ExpectedScene(), 8), 64u);

    ASSERT_TRUE(m_textures.SaveScreenshot());
    EXPECT_TRUE(std::filesystem::exists(m_folder.Path() / "ScreenShots/ScreenShot0001.png"));
}

}  // namespace
