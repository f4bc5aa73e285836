#pragma once
#include <cstdint>
#include <string_view>

#include "torvStatic/Maths/Vector3.h"

class MeshData;
class StaticModel;
struct EngineServices;

// One static model a level piece draws: taken from the model manager at Load by path
// and name, given back at Unload. A model whose file is missing stays null and simply
// draws nothing; the piece goes on without it.
class PieceModel final {
public:
    void Load(const EngineServices& services, std::string_view path, std::string_view name);
    void Release(const EngineServices& services);

    // Draws with the current matrix and colour. A static model draws on every other
    // call only (the object passes run twice a frame), so one drawing is two calls.
    void Draw(const EngineServices& services) const;
    bool IsLoaded() const { return m_model != nullptr; }
    // Whether the model covers what it is drawn over in a colour of alpha one (opaque
    // pictures only); a missing model draws nothing and covers nothing either way.
    bool DrawsOpaque() const;
    // The mesh's extents as the file holds them, unturned; false without a mesh.
    bool Extents(Vector3& min, Vector3& max) const;
    int32_t Id() const { return m_id; }
    // The loaded mesh, for a piece that points faces at textures of its own; null without one.
    MeshData* Mesh() const;
    // The mesh when Draw would draw it (one of the drawn version), for a piece that
    // places its corners itself; null otherwise.
    const MeshData* DrawnMesh() const;

private:
    int32_t m_id = 0;
    StaticModel* m_model = nullptr;  // owned by the model manager
};
