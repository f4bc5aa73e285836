/*
 * Draws one mesh on alternate calls and manages its buffer and textures. Unload and ResetMesh drop
 * mesh and buffer together, so the next drawing Render fills a buffer from the new positions.
 */
#include "torvStatic/Models/StaticModel.h"

#include "torvStatic/Textures/Texman.h"

#include <vector>

bool StaticModel::Render(Texman&)
{
    if (m_drawToggle && DrawsMesh()) {
        // Once the driver holds the positions, the mesh's own copy is only weight.
        if (!m_positions.IsFilled() && m_positions.Fill(m_mesh.trianglePositions))
            std::vector<float>().swap(m_mesh.trianglePositions);
        if (m_positions.IsFilled())
            m_mesh.DrawTriangles(m_positions);
        else
            m_mesh.DrawTriangles(m_mesh.trianglePositions);
    }
    // Flips even when nothing was drawn: the first call returns false, the second true.
    m_drawToggle = !m_drawToggle;
    return m_drawToggle;
}

void StaticModel::Unload(Texman& textures)
{
    if (m_hasMesh)
        for (const MeshData::TextureRecord& texture : m_mesh.textures)
            textures.ReleaseTexture(texture.textureId);
    m_mesh = MeshData();
    m_positions.Release();
    m_hasMesh = false;
}

MeshData& StaticModel::ResetMesh()
{
    // Gives back no textures, unlike Unload, so a model holding some must be unloaded first.
    m_mesh = MeshData();
    m_positions.Release();
    m_hasMesh = true;
    return m_mesh;
}
