// A textured static model drawn into a window, and the engine's screenshot of the scene.
#include "ModelRenderFixture.h"
#include "Torv/torvStatic/View/GlCallCount.h"
#include "torvStatic/Models/ModelFiles.h"

#include <filesystem>

namespace {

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
