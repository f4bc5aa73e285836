// How a model's faces are drawn by texture: runs of one texture, empty faces left out,
// binds, and whether a mesh covers what lies under it.
#include "ModelRenderFixture.h"
#include "Torv/torvStatic/View/GlCallCount.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace {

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

}  // namespace
