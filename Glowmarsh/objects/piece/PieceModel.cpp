/*
 * Holds one static model by the manager's id and a borrowed pointer, and answers questions about
 * its mesh. Load sets both and Release clears both. In between, each query copes with a null model
 * or mesh.
 */
#include "Glowmarsh/objects/piece/PieceModel.h"

#include "torvStatic/EngineServices.h"
#include "torvStatic/Models/MeshData.h"
#include "torvStatic/Models/ModelManager.h"
#include "torvStatic/Models/StaticModel.h"

void PieceModel::Load(const EngineServices& services, std::string_view path, std::string_view name)
{
    m_id = services.models.AddModel(services.textures);
    m_model = nullptr;
    if (m_id == 0)
        return;
    services.models.LoadModel(services.textures, path, name, ModelManager::kStaticModel);
    if (services.models.FindModel(m_id))
        if (ModelBase* found = services.models.GetFoundModel())
            m_model = found->AsStaticModel();
}

void PieceModel::Release(const EngineServices& services)
{
    if (m_id != 0)
        services.models.ReleaseModel(m_id, services.textures);
    m_id = 0;
    m_model = nullptr;
}

void PieceModel::Draw(const EngineServices& services) const
{
    if (!m_model)
        return;
    // Both calls are needed: with one, a piece drawn once a frame would show only every other
    // frame.
    m_model->Render(services.textures);
    m_model->Render(services.textures);
}

bool PieceModel::Extents(Vector3& min, Vector3& max) const
{
    const MeshData* mesh = m_model ? m_model->GetMesh() : nullptr;
    // On false, min and max are left untouched, so the caller must check the result first.
    if (!mesh || mesh->faceCount <= 0)
        return false;
    min = mesh->BoxMin();
    max = mesh->BoxMax();
    return true;
}

bool PieceModel::DrawsOpaque() const
{
    const MeshData* mesh = Mesh();
    // No mesh counts as opaque, since there is nothing to blend.
    return !mesh || mesh->DrawsOpaque();
}

const MeshData* PieceModel::DrawnMesh() const
{
    // Unlike Mesh, this gives null for a model that has a mesh but does not draw it.
    return m_model && m_model->DrawsMesh() ? m_model->GetMesh() : nullptr;
}

MeshData* PieceModel::Mesh() const
{
    return m_model ? m_model->GetMesh() : nullptr;
}
