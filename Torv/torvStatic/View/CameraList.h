#pragma once
#include <cstdint>
#include <memory>
#include <vector>

class Camera;
class InputDevice;

// Every camera of the run and the active one, the third engine service. The list
// owns its cameras. Ids count up from 1 and a released id is never handed out
// again, so an id a caller kept can never name another camera.
class CameraList {
public:
    CameraList();
    ~CameraList();
    CameraList(const CameraList&) = delete;
    CameraList& operator=(const CameraList&) = delete;

    int32_t AddCamera(std::unique_ptr<Camera> camera);  // its new id; 0 for no camera
    void RemoveCamera(int32_t id);  // also stops it being the active camera
    void Clear();                   // every camera goes; there is no active camera
    // That camera becomes active; an id no camera has is remembered and changes nothing.
    void SelectActive(int32_t id);
    // Runs the active camera's own update when it is a mouse-look camera.
    void UpdateActive(double fps, InputDevice* input, bool lockMouseLook);

    Camera* GetActiveCamera() const { return m_active; }
    Camera* FindCamera(int32_t id) const;
    int32_t GetCount() const { return static_cast<int32_t>(m_cameras.size()); }
    int32_t GetRequestedId() const { return m_requestedId; }

private:
    std::vector<std::unique_ptr<Camera>> m_cameras;  // in the order they were added
    Camera* m_active = nullptr;
    int32_t m_lastId = 0;
    int32_t m_requestedId = 0;
};
