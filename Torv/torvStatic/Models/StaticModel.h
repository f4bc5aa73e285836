#pragma once
#include "torvStatic/Models/MeshData.h"
#include "torvStatic/Models/ModelBase.h"
#include "torvStatic/Models/PositionBuffer.h"

// One mesh drawn as it is. Render draws on every other call (the first, third, ...),
// because the level's object pass runs twice a frame; only version-256 meshes draw.
// Its corner positions never change once read, so the first draw sends them to a
// buffer object, lets the mesh's own copy go, and every draw after it sends only the
// texture coordinates. Where the driver gives no buffer, the mesh keeps its positions
// and draws from them.
class StaticModel final : public ModelBase {
public:
    StaticModel() = default;

    bool Render(Texman& textures);  // -> the new value of the draw toggle
    void Unload(Texman& textures) override;
    StaticModel* AsStaticModel() override { return this; }

    // The mesh, or null once unloaded. Game objects read and change its face records;
    // its trianglePositions are empty once drawn from the buffer (vertices and faces stay).
    MeshData* GetMesh() { return m_hasMesh ? &m_mesh : nullptr; }
    const MeshData* GetMesh() const { return m_hasMesh ? &m_mesh : nullptr; }
    // Whether Render draws the mesh (one of the drawn version).
    bool DrawsMesh() const { return m_hasMesh && Version() == kDrawnVersion; }
    // A fresh empty mesh, as every reader starts with.
    MeshData& ResetMesh();

private:
    static constexpr int32_t kDrawnVersion = 256;

    MeshData m_mesh;
    PositionBuffer m_positions;  // m_mesh.trianglePositions, once drawn
    bool m_hasMesh = false;
    bool m_drawToggle = true;
};
