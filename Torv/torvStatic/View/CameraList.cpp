/*
 * Keeps the run's cameras in a vector that owns them and marks one as active through a plain
 * pointer. That pointer stays good while the vector grows, because only the owning pointers move,
 * not the cameras. Lookups walk the vector by id.
 */
#include "torvStatic/View/CameraList.h"

#include "torvStatic/View/Camera.h"

#include <algorithm>

// Defined here, where Camera is a complete type: the header only declares it, and destroying the
// owned cameras needs its destructor.
CameraList::CameraList() = default;
CameraList::~CameraList() = default;

int32_t CameraList::AddCamera(std::unique_ptr<Camera> camera)
{
    if (!camera)
        return 0;
    camera->SetId(++m_lastId);
    m_cameras.push_back(std::move(camera));
    return m_lastId;
}

void CameraList::RemoveCamera(int32_t id)
{
    const auto found = std::find_if(m_cameras.begin(), m_cameras.end(),
                                    [id](const std::unique_ptr<Camera>& camera) { return camera->GetId() == id; });
    if (found == m_cameras.end())
        return;
    if (m_active == found->get())
        m_active = nullptr;  // never leave the active camera pointing at a deleted one
    m_cameras.erase(found);
}

void CameraList::Clear()
{
    m_active = nullptr;
    m_cameras.clear();
}

void CameraList::SelectActive(int32_t id)
{
    if (Camera* camera = FindCamera(id))
        m_active = camera;
    else
        m_requestedId = id;
}

void CameraList::UpdateActive(double fps, InputDevice* input, bool lockMouseLook)
{
    // The active camera can be null, before the first selection or after a removal.
    if (m_active && m_active->GetKind() == Camera::kKindMouseLook)
        m_active->Update(fps, input, lockMouseLook);
}

Camera* CameraList::FindCamera(int32_t id) const
{
    for (const auto& camera : m_cameras)
        if (camera->GetId() == id)
            return camera.get();
    return nullptr;
}
