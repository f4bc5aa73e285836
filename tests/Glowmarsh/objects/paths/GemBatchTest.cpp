// A tile's gems and their shadows placed on the CPU and sent together land on the
// pixels the matrix calls that drew them one by one gave: spun, leant with a sloping
// floor of either axis, moved to their slots, and coloured from the gem atlas as each
// from its own picture.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "Glowmarsh/objects/piece/ShadowQuad.h"
#include "Glowmarsh/objects/tiles/GemAtlas.h"
#include "Glowmarsh/objects/tiles/GemBatch.h"
#include "Glowmarsh/objects/tiles/GemSet.h"
#include "Torv/torvStatic/View/GlCallCount.h"
#include "Torv/torvStatic/View/GlTestWindow.h"
#include "torvStatic/Models/MeshData.h"

namespace {

// A flat mesh from corner positions, three a face, untextured.
MeshData GemMeshOf(const std::vector<float>& vertices)
{
    MeshData mesh;
    mesh.vertices = vertices;
    mesh.vertexCount = static_cast<int32_t>(vertices.size() / 3);
    for (int32_t corner = 0; corner < mesh.vertexCount; ++corner)
        mesh.faces.push_back(corner);
    mesh.faceCount = mesh.vertexCount / 3;
    mesh.trianglePositions = vertices;
    return mesh;
}

// Two shapes no turn maps onto themselves: an arrowhead and a lopsided wedge.
const MeshData& ArrowheadMesh()
{
    static const MeshData mesh = GemMeshOf({0.0f, 0.0f, -0.6f, 0.4f, 0.3f, 0.4f, -0.2f, 0.0f, 0.4f,  //
                                            0.0f, 0.0f, -0.6f, -0.2f, 0.0f, 0.4f, -0.3f, 0.2f, -0.1f});
    return mesh;
}

const MeshData& WedgeMesh()
{
    static const MeshData mesh = GemMeshOf({-0.3f, -0.2f, -0.3f, 0.5f, 0.0f, -0.3f, -0.3f, 0.3f, 0.3f});
    return mesh;
}

std::vector<GemSlot> ThreeGems()
{
    std::vector<GemSlot> slots(4);
    const struct {
        GemKind kind;
        float x, y, z, r, g, b, spin, tilt;
        bool spins;
    } kGems[] = {
        {GemKind::Triangle, -0.9f, 0.6f, -0.5f, 1, 0, 0, 37.0f, 20.0f, true},
        {GemKind::Cube, 0.8f, 0.75f, 0.4f, 0, 1, 0, 200.0f, 35.0f, true},
        {GemKind::Triangle, 0.2f, 0.9f, 0.9f, 0, 0, 1, 90.0f, 10.0f, false},
    };
    for (size_t i = 0; i < 3; ++i) {
        const auto& gem = kGems[i];
        GemSlot& slot = slots[i];
        slot.inUse = true;
        slot.kind = gem.kind;
        slot.x = gem.x;
        slot.y = gem.y;
        slot.z = gem.z;
        slot.r = gem.r;
        slot.g = gem.g;
        slot.b = gem.b;
        slot.spinOn = gem.spins;
        slot.spinAngle = gem.spin;
        slot.tilt = gem.tilt;
        slot.shadowLevel = 0.2f;
        slot.shadowRef = 0.3f;
    }
    // The fourth slot's gem was collected: it draws nothing.
    slots[3] = slots[0];
    slots[3].inUse = false;
    return slots;
}

// From above and aside, so that a corner misplaced along any axis shows.
void LookAtTheGems()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-2.0, 2.0, -1.5, 1.5, -50, 50);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(50.0f, 1.0f, 0.0f, 0.0f);
    glRotatef(30.0f, 0.0f, 1.0f, 0.0f);
    glTranslatef(-0.3f, -1.0f, 0.2f);
}

void StartPicture(const GlTestWindow& gl)
{
    gl.Reset();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    LookAtTheGems();
}

// The gems and shadows as they were drawn before the batch: a matrix and a draw each,
// every gem from its model's picture and every shadow from its own (none given:
// untextured).
struct OwnPictures {
    const MeshData* triangle = &ArrowheadMesh();
    const MeshData* cube = &WedgeMesh();
    GLuint triangleShadow = 0, cubeShadow = 0;
};

void DrawOneByOne(const std::vector<GemSlot>& slots, const Vector3& at, const FloorLean& lean, float alpha,
                  const OwnPictures& own = {})
{
    for (const GemSlot& slot : slots) {
        if (!slot.inUse)
            continue;
        glPushMatrix();
        glTranslatef(at.x + slot.x, at.y + slot.y, at.z + slot.z);
        lean.Tilt(slot.tilt).Apply();
        if (slot.spinOn)
            glRotatef(slot.spinAngle, 0.0f, 1.0f, 0.0f);
        glColor4f(slot.r, slot.g, slot.b, alpha);
        const MeshData& mesh = slot.kind == GemKind::Triangle ? *own.triangle : *own.cube;
        mesh.DrawTriangles(mesh.trianglePositions);
        glPopMatrix();
    }
    glColor4f(1.0f, 1.0f, 1.0f, 0.5f);
    for (const GemSlot& slot : slots) {
        if (!slot.inUse)
            continue;
        glPushMatrix();
        glBindTexture(GL_TEXTURE_2D, slot.kind == GemKind::Triangle ? own.triangleShadow : own.cubeShadow);
        glTranslatef(at.x + slot.x, at.y + slot.shadowLevel, at.z + slot.z);
        lean.Tilt(slot.tilt).Apply();
        if (slot.spinOn)
            glRotatef(slot.spinAngle + 180.0f, 0.0f, 1.0f, 0.0f);
        ShadowQuad::Draw((1.0f - (slot.y - slot.shadowRef) * 0.5f) * 0.35f);
        glPopMatrix();
    }
}

int PixelsApart(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    int apart = 0;
    for (size_t i = 0; i + 2 < a.size() && i + 2 < b.size(); i += 3)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(int{a[i + c]} - int{b[i + c]}) > 8) {
                ++apart;
                break;
            }
    return apart;
}

int LitPixels(const std::vector<uint8_t>& frame)
{
    int lit = 0;
    for (size_t i = 0; i + 2 < frame.size(); i += 3)
        lit += (frame[i] | frame[i + 1] | frame[i + 2]) > 20 ? 1 : 0;
    return lit;
}

}  // namespace

TEST(GemBatch, PlacesEachGemAndShadowWhereItsMatrixPutItOnFlatAndSlopingFloors)
{
    const GlTestWindow& gl = GlTestWindow::Shared();
    if (!gl.Ready())
        GTEST_SKIP() << "no display for a GL context";
    GemBatch batch;
    batch.TakeModel(GemKind::Triangle, &ArrowheadMesh());
    batch.TakeModel(GemKind::Cube, &WedgeMesh());
    const std::vector<GemSlot> slots = ThreeGems();
    batch.Reserve(slots.size());
    const Vector3 at(0.1f, 0.3f, -0.2f);
    const struct {
        const char* floor;
        FloorLean lean;
    } kFloors[] = {{"flat", {}}, {"sloping along z", {0.0f, 1.0f}}, {"sloping along x", {90.0f, -1.0f}}};

    for (const auto& floor : kFloors) {
        StartPicture(gl);
        DrawOneByOne(slots, at, floor.lean, GemSet::kGemAlpha);
        const std::vector<uint8_t> expected = gl.ReadFrameTopDown();

        StartPicture(gl);
        GlCallCount::Reset();
        batch.Draw(slots, at, floor.lean, {GemSet::kGemAlpha, 0.5f});
        const size_t draws = GlCallCount::Of(GlCallCount::kDrawArrays);
        const size_t shadowRuns = GlCallCount::Of(GlCallCount::kImmediateBegin);
        const std::vector<uint8_t> drawn = gl.ReadFrameTopDown();
        glDisable(GL_BLEND);
        glEnable(GL_TEXTURE_2D);

        EXPECT_GT(LitPixels(expected), 150) << floor.floor << ": the gems fill part of the picture";
        // Only rounding apart: the driver turns each corner by the product of the
        // matrices, the batch by their parts one after another.
        EXPECT_LE(PixelsApart(expected, drawn), 6) << floor.floor;
        EXPECT_EQ(draws, 1u) << floor.floor << ": every gem and every shadow in one draw";
        EXPECT_EQ(shadowRuns, 0u) << floor.floor;
    }
}

// A picture of two bands, `low` below `high`.
TexturePixels Bands(int width, int height, std::array<uint8_t, 3> low, std::array<uint8_t, 3> high)
{
    TexturePixels pixels{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::array<uint8_t, 3>& colour = y < height / 2 ? low : high;
            pixels.rgba.insert(pixels.rgba.end(), {colour[0], colour[1], colour[2], 255});
        }
    return pixels;
}

// Uploaded as the texture manager uploads a picture, clamped to its edges as a model's.
GLuint Upload(const TexturePixels& pixels)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA, pixels.width, pixels.height, GL_RGBA, GL_UNSIGNED_BYTE,
                      pixels.rgba.data());
    return name;
}

// Each model's corners reach across its picture, edge to edge.
void Texture(MeshData& mesh, GLuint glName)
{
    static constexpr float kCornerUv[] = {0.0f, 0.0f, 1.0f, 0.1f, 0.4f, 1.0f, 0.0f, 0.0f, 0.4f, 1.0f, 0.9f, 0.6f};
    const size_t corners = static_cast<size_t>(mesh.faceCount) * 3;
    mesh.texCoords[0].assign(kCornerUv, kCornerUv + corners * 2);
    mesh.faceRecords[0].assign(corners, MeshData::FaceTexture{});
    mesh.faceRecords[0][0].glName = glName;
}

// Two gem models and two shadows of four pictures: drawn from the atlas in one draw, the
// gems and shadows show the colours each showed drawn from its own picture, gems still
// over gems and shadows over gems in slot order.
TEST(GemBatch, DrawsFromTheAtlasWhatEachPictureDrewOnItsOwn)
{
    const GlTestWindow& gl = GlTestWindow::Shared();
    if (!gl.Ready())
        GTEST_SKIP() << "no display for a GL context";
    const std::vector<TexturePixels> pictures{Bands(16, 8, {255, 255, 255}, {90, 90, 90}),
                                              Bands(8, 8, {120, 255, 120}, {255, 120, 255}),
                                              Bands(8, 8, {255, 0, 0}, {0, 0, 255}),
                                              Bands(4, 4, {0, 255, 0}, {255, 255, 0})};
    std::vector<GLuint> own;
    for (const TexturePixels& picture : pictures)
        own.push_back(Upload(picture));
    MeshData arrowhead = ArrowheadMesh(), wedge = WedgeMesh();
    Texture(arrowhead, own[0]);
    Texture(wedge, own[1]);
    const std::vector<GemSlot> slots = ThreeGems();  // triangle, cube, triangle
    const Vector3 at(0.1f, 0.3f, -0.2f);

    StartPicture(gl);
    glEnable(GL_TEXTURE_2D);
    DrawOneByOne(slots, at, {}, GemSet::kGemAlpha, {&arrowhead, &wedge, own[2], own[3]});
    const std::vector<uint8_t> expected = gl.ReadFrameTopDown();

    const GLuint atlas = Upload(GemAtlas::Compose(pictures));
    std::vector<GemAtlas::Size> sizes;
    for (const TexturePixels& picture : pictures)
        sizes.push_back({picture.width, picture.height});
    const GemAtlas::Layout layout = GemAtlas::LayOut(sizes);
    GemBatch batch;
    batch.TakeModel(GemKind::Triangle, &arrowhead);
    batch.TakeModel(GemKind::Cube, &wedge);
    batch.UseAtlas(atlas, {layout.places[0].box, layout.places[1].box, layout.places[2].box, layout.places[3].box});
    batch.Reserve(slots.size());
    StartPicture(gl);
    glEnable(GL_TEXTURE_2D);
    GlCallCount::Reset();
    batch.Draw(slots, at, {}, {GemSet::kGemAlpha, 0.5f});
    EXPECT_EQ(GlCallCount::Of(GlCallCount::kDrawArrays), 1u);
    EXPECT_EQ(GlCallCount::Of(GlCallCount::kUncolouredDraw), 0u) << "each gem's colour goes with its corners";
    const std::vector<uint8_t> drawn = gl.ReadFrameTopDown();
    glDisable(GL_BLEND);

    EXPECT_GT(LitPixels(expected), 150);
    EXPECT_LE(PixelsApart(expected, drawn), 6);
    glDeleteTextures(static_cast<GLsizei>(own.size()), own.data());
    glDeleteTextures(1, &atlas);
}

// A gem model whose faces name vertices it does not have is left undrawn, not read past.
TEST(GemBatch, LeavesAModelWhoseFacesNameMissingVerticesUndrawn)
{
    const GlTestWindow& gl = GlTestWindow::Shared();
    if (!gl.Ready())
        GTEST_SKIP() << "no display for a GL context";
    MeshData broken = ArrowheadMesh();
    broken.faces[4] = 99;
    GemBatch batch;
    batch.TakeModel(GemKind::Triangle, &broken);
    batch.TakeModel(GemKind::Cube, &WedgeMesh());
    const std::vector<GemSlot> slots = ThreeGems();  // triangle, cube, triangle
    batch.Reserve(slots.size());

    gl.Reset();
    GlCallCount::Reset();
    batch.Draw(slots, Vector3(0.0f, 0.0f, 0.0f), {}, {GemSet::kGemAlpha, 0.5f});
    EXPECT_EQ(GlCallCount::DrawnVertices(), 3u + 3 * 6) << "the cube alone, and the three shadows";
}
