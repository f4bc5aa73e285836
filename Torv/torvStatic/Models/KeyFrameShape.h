#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "torvStatic/Models/BufferObject.h"
#include "torvStatic/Models/MeshData.h"

// Frame 0's mesh of a key-framed model once read, as every model of that mesh shares it,
// with its corners indexed for drawing: a pose then needs one position per vertex (and
// one per extra copy of a vertex that faces give other texture coordinates), not three
// per triangle. The draw vertices are the mesh's vertices in order, then the copies.
// Never changed once made. The draw vertices' texture coordinates and the corners go to
// buffer objects at the first draw, once for every model of the shape.
class KeyFrameShape {
public:
    // How one model draws texture coordinates of its own (u, v a corner, a creature's
    // face and mouth changing them in place) from the shape: a corner whose coordinates
    // differ from its draw vertex's draws from an extra vertex of its own, past the
    // shape's draw vertices, standing where its mesh vertex stands. Without any, the
    // model draws the shape's own corners and coordinates.
    struct OwnCoordinates {
        // A corner drawn from an extra vertex; every other corner draws the shape's.
        struct ExtraCorner {
            uint32_t corner = 0;
            uint32_t drawVertex = 0;
            bool operator==(const ExtraCorner& other) const = default;
        };
        std::vector<ExtraCorner> extraCorners;  // in corner order; empty without extras
        std::vector<uint32_t> extraVertices;    // per extra vertex, the mesh vertex it stands at
        std::vector<float> extraUv;           // u, v per extra vertex
        BufferObject uvBuffer{BufferObject::Kind::kVertexData};  // the shape's draw vertices', then the extras'
        BufferObject cornerBuffer{BufferObject::Kind::kCorners};
        bool uvSent = false;       // whether uvBuffer holds the coordinates above
        bool cornersSent = false;  // whether cornerBuffer holds the corners the extras give
    };

    // A stretch of one model's own texture coordinates (u, v a corner) from `firstCorner`
    // on. A model keeps the stretches it changes (a face, a mouth), in corner order and
    // apart from one another; every other corner has the mesh's coordinates.
    struct OwnStretch {
        size_t firstCorner = 0;
        std::vector<float> uv;
        size_t EndCorner() const { return firstCorner + uv.size() / 2; }
    };
    using OwnStretches = std::vector<OwnStretch>;

    explicit KeyFrameShape(MeshData mesh);

    const MeshData& Mesh() const { return m_mesh; }
    size_t DrawVertexCount() const { return m_vertexCount + m_copies.size(); }
    // Every corner's face list entry names a vertex of the mesh: only such meshes are
    // drawn indexed.
    static bool CanIndex(const MeshData& mesh);

    // The positions the drawing reads (x, y, z a draw vertex) from `vertexFloats`
    // blended positions per vertex (x, y, z each) already at the front of `positions`;
    // vertices no frame placed stay at the origin.
    void AddCopies(std::vector<float>& positions, size_t vertexFloats) const;
    // The draw vertex of corner `corner` (faces x 3 of them).
    uint32_t CornerVertex(size_t corner) const { return m_corners[corner]; }
    // The draw vertex of every corner as a model with `own` draws it.
    std::vector<uint32_t> DrawCorners(const OwnCoordinates& own) const;
    // Draws the pose from AddCopies' positions with the mesh's texture runs.
    void Draw(const std::vector<float>& positions) const;

    // Gives the corners from `firstCorner` to before `endCorner` the coordinates `uv`
    // has for them, in place: true when each corner whose coordinates differ from its
    // draw vertex's already has an extra vertex, false (and `own` unchanged) when the
    // model must be laid out anew. Eyes and a mouth that move every frame change only
    // their extra vertices' coordinates, not the corners.
    bool Retexture(const OwnStretches& uv, OwnCoordinates& own, size_t firstCorner, size_t endCorner) const;
    // Lays `own` out anew for the coordinates `uv` (corners of no stretch keep the
    // mesh's). A corner that had an extra vertex keeps one, whatever its coordinates
    // now, so that a part moving back and forth is laid out once.
    void LayOut(const OwnStretches& uv, OwnCoordinates& own) const;
    // The coordinates (u, v) corner `corner` has with the stretches `uv` over the mesh's;
    // null past the mesh's coordinates.
    const float* CornerUv(const OwnStretches& uv, size_t corner) const;
    // Adds the positions of `own`'s extra vertices after AddCopies' positions.
    static void AddExtras(std::vector<float>& positions, const OwnCoordinates& own);
    // Draws the pose from the positions in `positions` (AddCopies' and, with `own`,
    // AddExtras'), the texture coordinates and corners from buffer objects, the
    // shape's own filled at its first draw. False when the driver gave no buffer: the
    // caller then draws from memory.
    bool Draw(const BufferObject& positions, OwnCoordinates* own) const;

private:
    bool SendOwn(OwnCoordinates& own) const;

    MeshData m_mesh;
    size_t m_vertexCount = 0;
    std::vector<uint32_t> m_corners;  // draw vertex per corner
    std::vector<uint32_t> m_copies;   // per draw vertex past the mesh's own, the vertex it copies
    std::vector<float> m_drawUv;      // u, v per draw vertex; empty for an untextured mesh
    mutable BufferObject m_uvBuffer{BufferObject::Kind::kVertexData};  // m_drawUv, once drawn
    mutable BufferObject m_cornerBuffer{BufferObject::Kind::kCorners};  // m_corners, once drawn
};

// The frame-0 meshes of the key-framed models in use, by what they hold: a model read
// while a model with the same mesh lives (another copy of its file, or another
// animation of the same creature, whose files repeat one face list, texture coordinates
// and textures) takes that model's shape instead of keeping its own. Meshes are compared
// whole (MeshData::SameShapeAs) before one is shared. Holds no shape alive itself.
class KeyFrameShapeCache {
public:
    // A live shape of the same mesh, or else a new one of `mesh`, which later reads share.
    std::shared_ptr<const KeyFrameShape> Share(MeshData mesh);
    size_t LiveCount() const;

private:
    std::unordered_multimap<size_t, std::weak_ptr<const KeyFrameShape>> m_byHash;
};
