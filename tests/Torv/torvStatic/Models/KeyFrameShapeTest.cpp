// Frame 0's mesh as key-framed models share it, indexed for drawing.
#include "torvStatic/Models/KeyFrameShape.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A square of two triangles over four vertices, both faces starting at vertex 0, with
// the texture coordinates given per corner.
MeshData Square(const std::vector<float>& uv)
{
    MeshData mesh;
    mesh.vertexCount = 4;
    mesh.faceCount = 2;
    mesh.faces = {0, 1, 2, 0, 2, 3};
    mesh.texCoords[0] = uv;
    return mesh;
}


// Coordinates of every corner, as one stretch from the first corner on.
KeyFrameShape::OwnStretches Whole(const std::vector<float>& uv)
{
    return {KeyFrameShape::OwnStretch{0, uv}};
}

}  // namespace

TEST(KeyFrameShape, AVertexGivenOtherTextureCoordinatesDrawsFromACopy)
{
    struct Case {
        const char* what;
        std::vector<float> uv;
        size_t drawVertices;
        std::vector<uint32_t> corners;
    };
    const Case cases[] = {
        {"one pair of coordinates a vertex", {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1}, 4, {0, 1, 2, 0, 2, 3}},
        {"a seam at vertex 0", {0, 0, 1, 0, 1, 1, 0.5f, 0.5f, 1, 1, 0, 1}, 5, {0, 1, 2, 4, 2, 3}},
        {"minus zero is another coordinate", {0, 0, 1, 0, 1, 1, -0.0f, 0, 1, 1, 0, 1}, 5, {0, 1, 2, 4, 2, 3}},
        {"no coordinates", {}, 4, {0, 1, 2, 0, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const KeyFrameShape shape(Square(c.uv));
        EXPECT_EQ(shape.DrawVertexCount(), c.drawVertices);
        std::vector<uint32_t> corners;
        for (size_t corner = 0; corner < 6; ++corner)
            corners.push_back(shape.CornerVertex(corner));
        EXPECT_EQ(corners, c.corners);

        // A copy stands where its vertex stands in every pose.
        std::vector<float> positions{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        shape.AddCopies(positions, 12);
        ASSERT_EQ(positions.size(), c.drawVertices * 3);
        for (size_t corner = 0; corner < 6; ++corner) {
            const size_t vertex = static_cast<size_t>(Square(c.uv).faces[corner]);
            for (size_t axis = 0; axis < 3; ++axis)
                EXPECT_EQ(positions[shape.CornerVertex(corner) * 3 + axis], static_cast<float>(vertex * 3 + axis + 1));
        }
    }
}

TEST(KeyFrameShape, TwoCornersOfOneSeamShareTheirCopyAndUnplacedVerticesStayAtTheOrigin)
{
    MeshData mesh = Square({0, 0, 1, 0, 1, 1, 0.5f, 0.5f, 1, 1, 0, 1});
    mesh.faceCount = 3;
    mesh.faces.insert(mesh.faces.end(), {3, 0, 1});
    mesh.texCoords[0].insert(mesh.texCoords[0].end(), {0, 1, 0.5f, 0.5f, 1, 0});
    const KeyFrameShape shape(std::move(mesh));
    EXPECT_EQ(shape.DrawVertexCount(), 5u);
    EXPECT_EQ(shape.CornerVertex(7), 4u);

    std::vector<float> positions(30, 7.0f);  // a longer pose before, then two vertices placed
    shape.AddCopies(positions, 6);
    EXPECT_EQ(positions, (std::vector<float>{7, 7, 7, 7, 7, 7, 0, 0, 0, 0, 0, 0, 7, 7, 7}));
}

TEST(KeyFrameShape, OnlyMeshesWhoseFacesNameTheirVerticesAreIndexed)
{
    EXPECT_TRUE(KeyFrameShape::CanIndex(Square({})));
    MeshData outside = Square({});
    outside.faces[4] = 4;
    EXPECT_FALSE(KeyFrameShape::CanIndex(outside));
    MeshData negative = Square({});
    negative.faces[1] = -1;
    EXPECT_FALSE(KeyFrameShape::CanIndex(negative));
    MeshData cut = Square({});
    cut.faces.resize(5);
    EXPECT_FALSE(KeyFrameShape::CanIndex(cut));
}

// A model's own coordinates: corners that keep their draw vertex's coordinates draw the
// shape's vertex, each other corner an extra vertex of its own standing where its mesh
// vertex stands. Coordinates changed in place need a new layout only where a corner
// without an extra vertex must leave its draw vertex's, and only within the corners
// compared.
TEST(KeyFrameShape, CornersWithCoordinatesOfTheirOwnDrawExtraVertices)
{
    const std::vector<float> meshUv{0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
    const KeyFrameShape shape(Square(meshUv));
    KeyFrameShape::OwnCoordinates own;

    shape.LayOut(Whole(meshUv), own);
    EXPECT_TRUE(own.extraCorners.empty()) << "nothing of its own: the shape's corners draw";
    EXPECT_TRUE(shape.Retexture(Whole(meshUv), own, 0, 6));

    std::vector<float> uv = meshUv;
    uv[6] = 0.25f;  // corner 3 (vertex 0) elsewhere in the texture
    uv[11] = 0.5f;  // corner 5 (vertex 3) too
    EXPECT_FALSE(shape.Retexture(Whole(uv), own, 0, 6));
    EXPECT_FALSE(shape.Retexture(Whole(uv), own, 3, 4));
    EXPECT_TRUE(shape.Retexture(Whole(uv), own, 0, 3)) << "the corners compared kept theirs";
    EXPECT_TRUE(shape.Retexture(Whole(uv), own, 4, 5));
    EXPECT_TRUE(own.extraCorners.empty());

    shape.LayOut(Whole(uv), own);
    EXPECT_EQ(shape.DrawCorners(own), (std::vector<uint32_t>{0, 1, 2, 4, 2, 5}));
    EXPECT_EQ(own.extraVertices, (std::vector<uint32_t>{0, 3}));
    EXPECT_EQ(own.extraUv, (std::vector<float>{0.25f, 0, 0, 0.5f}));
    EXPECT_TRUE(shape.Retexture(Whole(uv), own, 0, 6));

    std::vector<float> positions{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    shape.AddCopies(positions, 12);
    KeyFrameShape::AddExtras(positions, own);
    EXPECT_EQ(positions, (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3, 10, 11, 12}));

    // Moved on and back, as eyes do: the extra vertices take the coordinates in place,
    // the mesh's among them, and only they go to the driver again.
    own.uvSent = own.cornersSent = true;
    uv[6] = 0.75f;
    EXPECT_TRUE(shape.Retexture(Whole(uv), own, 0, 6));
    EXPECT_EQ(own.extraUv, (std::vector<float>{0.75f, 0, 0, 0.5f}));
    EXPECT_FALSE(own.uvSent);
    EXPECT_TRUE(own.cornersSent) << "the corners stay as they were";
    own.uvSent = true;
    EXPECT_TRUE(shape.Retexture(Whole(meshUv), own, 0, 6));
    EXPECT_EQ(own.extraUv, (std::vector<float>{0, 0, 0, 1}));
    EXPECT_EQ(shape.DrawCorners(own), (std::vector<uint32_t>{0, 1, 2, 4, 2, 5}));
    EXPECT_FALSE(own.uvSent);

    // Another corner leaving its draw vertex's coordinates needs a layout, which keeps
    // the extra vertices the corners had.
    std::vector<float> third = meshUv;
    third[0] = 0.5f;  // corner 0 (vertex 0)
    const std::vector<float> extraUvBefore = own.extraUv;
    EXPECT_FALSE(shape.Retexture(Whole(third), own, 0, 1));
    EXPECT_EQ(own.extraUv, extraUvBefore) << "a refused change leaves the layout as it was";
    shape.LayOut(Whole(third), own);
    EXPECT_EQ(shape.DrawCorners(own), (std::vector<uint32_t>{4, 1, 2, 5, 2, 6}));
    EXPECT_EQ(own.extraVertices, (std::vector<uint32_t>{0, 0, 3}));
    EXPECT_EQ(own.extraUv, (std::vector<float>{0.5f, 0, 0, 0, 0, 1}));
    EXPECT_FALSE(own.uvSent || own.cornersSent);

    KeyFrameShape::OwnCoordinates fresh;
    shape.LayOut(Whole(meshUv), fresh);
    EXPECT_TRUE(fresh.extraCorners.empty() && fresh.extraVertices.empty() && fresh.extraUv.empty())
        << "a model that never had coordinates of its own draws the shape's corners";
}

// A model keeps only the stretches of corners it changed: every other corner has the
// mesh's coordinates, and lays out and retextures as if the model held them all.
TEST(KeyFrameShape, CornersOfNoStretchHaveTheMeshsCoordinates)
{
    const std::vector<float> meshUv{0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
    const KeyFrameShape shape(Square(meshUv));
    std::vector<float> uv = meshUv;
    uv[6] = 0.25f;  // corner 3
    uv[11] = 0.5f;  // corner 5
    const KeyFrameShape::OwnStretches stretches{{3, {0.25f, 0, 1, 1}}, {5, {0, 0.5f}}};
    for (size_t corner = 0; corner < 6; ++corner) {
        const float* read = shape.CornerUv(stretches, corner);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read[0], uv[corner * 2]) << "corner " << corner;
        EXPECT_EQ(read[1], uv[corner * 2 + 1]) << "corner " << corner;
    }
    EXPECT_EQ(shape.CornerUv(stretches, 6), nullptr) << "past the mesh's corners";

    KeyFrameShape::OwnCoordinates whole, stretched;
    shape.LayOut(Whole(uv), whole);
    shape.LayOut(stretches, stretched);
    EXPECT_EQ(stretched.extraCorners, whole.extraCorners);
    EXPECT_EQ(stretched.extraVertices, whole.extraVertices);
    EXPECT_EQ(stretched.extraUv, whole.extraUv);

    const KeyFrameShape::OwnStretches moved{{3, {0.75f, 0, 1, 1}}, {5, {0, 0.5f}}};
    EXPECT_TRUE(shape.Retexture(moved, stretched, 0, 6));
    EXPECT_EQ(stretched.extraUv, (std::vector<float>{0.75f, 0, 0, 0.5f}));
    EXPECT_FALSE(shape.Retexture(KeyFrameShape::OwnStretches{{0, {0.5f, 0}}}, stretched, 0, 1))
        << "corner 0 leaves its draw vertex's coordinates";
}
