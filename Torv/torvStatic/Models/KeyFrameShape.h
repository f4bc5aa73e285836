#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "torvStatic/Models/MeshData.h"

// Frame 0's mesh of a key-framed model once read, as every model of that mesh shares it,
// with its corners indexed for drawing: a pose then needs one position per vertex (and
// one per extra copy of a vertex that faces give other texture coordinates), not three
// per triangle. The draw vertices are the mesh's vertices in order, then the copies.
// Never changed once made.
class KeyFrameShape {
public:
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
    // Draws the pose from AddCopies' positions with the mesh's texture runs.
    void Draw(const std::vector<float>& positions) const;

private:
    MeshData m_mesh;
    size_t m_vertexCount = 0;
    std::vector<uint32_t> m_corners;  // draw vertex per corner
    std::vector<uint32_t> m_copies;   // per draw vertex past the mesh's own, the vertex it copies
    std::vector<float> m_drawUv;      // u, v per draw vertex; empty for an untextured mesh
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
