/*
 * Holds one animated model by the manager's id and a borrowed pointer. Load comes first and
 * Release hands the id back; in between, drawing and playing do nothing while the pointer is null.
 * The id can be set with no model behind it, so the two are tested separately.
 */
#include "Glowmarsh/objects/piece/PieceKeyFrameModel.h"

#include "torvStatic/EngineServices.h"
#include "torvStatic/Models/KeyFrameModel.h"
#include "torvStatic/Models/ModelManager.h"

void PieceKeyFrameModel::Load(const EngineServices& services, std::string_view path, std::string_view name)
{
    m_id = services.models.AddModel(services.textures);
    // Cleared first, so that a failed load cannot leave an earlier model's pointer behind.
    m_model = nullptr;
    if (m_id == 0)
        return;
    services.models.LoadModel(services.textures, path, name, ModelManager::kKeyFrameModel);
    if (services.models.FindModel(m_id))
        if (ModelBase* found = services.models.GetFoundModel())
            m_model = found->AsKeyFrameModel();
}

void PieceKeyFrameModel::Release(const EngineServices& services)
{
    // The id decides, not the pointer, so an entry whose file failed to load is given back too.
    if (m_id != 0)
        services.models.ReleaseModel(m_id, services.textures);
    m_id = 0;
    m_model = nullptr;
}

void PieceKeyFrameModel::AnimateAndDraw(const EngineServices& services, float fps, bool animate) const
{
    if (!m_model)
        return;
    if (animate)
        m_model->Animate(fps);
    m_model->Render(services.textures);
}

std::optional<Vector3> PieceKeyFrameModel::TriangleCentre(size_t index) const
{
    if (!m_model)
        return std::nullopt;
    // Corners lie three to a triangle, so index 2 reads corners 6, 7 and 8.
    const std::optional<Vector3> a = m_model->PoseCorner(index * 3);
    const std::optional<Vector3> b = m_model->PoseCorner(index * 3 + 1);
    const std::optional<Vector3> c = m_model->PoseCorner(index * 3 + 2);
    if (!a || !b || !c)
        return std::nullopt;
    return Vector3((a->x + b->x + c->x) / 3.0f, (a->y + b->y + c->y) / 3.0f, (a->z + b->z + c->z) / 3.0f);
}

void PieceKeyFrameModel::Play(uint32_t from, uint32_t to, int32_t mode) const
{
    if (!m_model)
        return;
    m_model->SetStartFrame(from);
    m_model->SetEndFrame(to);
    m_model->SetAnimMode(mode);
}

bool PieceKeyFrameModel::Reached(uint32_t frame) const
{
    // A model of 10 frames has frames 0 to 9, so waiting for frame 10 counts as reached at once.
    return !m_model || m_model->GetFrameCount() <= frame ||
           m_model->GetCurrentFrame() >= static_cast<int32_t>(frame);
}
