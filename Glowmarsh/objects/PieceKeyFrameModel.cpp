/*
 * Keeps one key-frame model of the shared model manager: an id that owns it and a pointer that
 * uses it. Load fills both, and the calls after it cope with a null pointer, so a piece whose
 * model failed to load still runs, undrawn. Release gives the id back and clears both.
 */
#include "Glowmarsh/objects/PieceKeyFrameModel.h"

#include "torvStatic/EngineServices.h"
#include "torvStatic/Models/KeyFrameModel.h"
#include "torvStatic/Models/ModelManager.h"

void PieceKeyFrameModel::Load(const EngineServices& services, std::string_view path, std::string_view name)
{
    m_id = services.models.AddModel(services.textures);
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
    const MeshData* pose = m_model ? m_model->GetFrameMesh() : nullptr;
    if (!pose || pose->faceCount < 0 || index >= static_cast<size_t>(pose->faceCount))
        return std::nullopt;
    // Nine floats a triangle, three corners of x, y and z: index 2 starts at 18 and needs 27
    // floats in the pose.
    const size_t first = index * 9;
    if (first + 9 > pose->trianglePositions.size())
        return std::nullopt;
    const float* p = &pose->trianglePositions[first];
    return Vector3((p[0] + p[3] + p[6]) / 3.0f, (p[1] + p[4] + p[7]) / 3.0f, (p[2] + p[5] + p[8]) / 3.0f);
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
    // A missing model, or a frame the model does not have, counts as reached, so that a wait on it
    // ends: with 40 frames, frame 40 is reached at once.
    return !m_model || m_model->GetFrameCount() <= frame ||
           m_model->GetCurrentFrame() >= static_cast<int32_t>(frame);
}
