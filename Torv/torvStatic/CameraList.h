#pragma once

// The list of cameras and the active one. Placeholder until the camera issue.
class CameraList {
public:
    void Clear() {}
};
