#pragma once
#include "torvStatic/View/Fog.h"
#include "torvStatic/View/Frustum.h"
#include "torvStatic/View/WideViewport.h"
#include "torvStatic/Runtime/Stopwatch.h"

#include <array>
#include <cstddef>
#include <cstdint>

class CameraList;
class GameObjectManager;
struct EngineServices;

// The 3D picture of the level-like sessions (levels, credits, medal screen): the
// session camera, the scrolling lava floor far below the level, the fog, the frustum
// and the two object passes. The game flow owns one for the whole run.
//
// Borrows the camera list's session camera by id and the texture manager's floor
// texture; both go back at the end of the session.
class LevelView {
public:
    static constexpr float kCameraSpeed = 25.0f;

    // A window's width over its height for gluPerspective; 1 for a window of no height.
    static double AspectOf(int width, int height);

    // A mouse-look camera at (0, 2, 15) looking down -z, made the active one.
    void AddSessionCamera(const EngineServices& services);
    void RemoveSessionCamera(CameraList& cameras);
    // Black exponential fog; the level's distances only for levels.
    void SetUpFog(bool levelDistances);
    // The "Lava" texture and two random tints to blend between.
    void LoadFloor(const EngineServices& services);
    void ReleaseFloor(const EngineServices& services);

    void UpdateCamera(const EngineServices& services) const;
    // The floor's projection, fog, texture and tint for the frame (the opaque pass
    // starts under them); the floor is drawn by ObjectPasses.
    void FloorPass(const EngineServices& services, int width, int height);
    // The level's projection; with the level fog (levels) or keeping the floor's.
    void LevelProjection(int width, int height, bool levelFog);
    void UpdateFrustum(const CameraList& cameras);
    // Every object updates and draws twice, opaque then blended; the floor is drawn
    // between the two, where the opaque pass has left it uncovered. Both passes draw
    // through a wide viewport (WideViewport): the same pixels, less clipping.
    void ObjectPasses(const EngineServices& services, GameObjectManager& manager);
    // The floor of the last FloorPass, once: ObjectPasses calls it, and a scene drawn
    // without objects calls it itself.
    void DrawFloor();
    void DisableFog() { m_fog.Disable(); }

    const Fog& GetFog() const { return m_fog; }
    int32_t CameraId() const { return m_cameraId; }

private:
    using Rgb = std::array<float, 3>;
    static constexpr int kFloorQuads = 15;  // a side of the floor's grid of quads
    static constexpr size_t kFloorCorners = kFloorQuads * kFloorQuads * 4;
    struct FloorCorners {
        std::array<float, 3 * kFloorCorners> positions{};
        std::array<float, 2 * kFloorCorners> steps{};  // the corner's grid steps a, b
    };
    static FloorCorners MakeFloorCorners();
    void DrawFloorInOwnState();
    void DrawFloorQuads();
    static float NewTint();
    void Tint();
    void FloorProjection(int width, int height) const;
    void SetFloorFog();

    Frustum m_frustum;
    WideViewport m_wideViewport;  // open during ObjectPasses
    Fog m_fog;
    int32_t m_cameraId = 0;
    int32_t m_floorTextureId = 0;
    uint32_t m_floorGlName = 0;
    Stopwatch m_floorColourClock;
    Rgb m_floorFrom{0.0f, 1.0f, 0.0f};
    Rgb m_floorTo{0.0f, 1.0f, 0.0f};
    Rgb m_floorColour{0.0f, 1.0f, 0.0f};
    std::array<float, 2 * kFloorCorners> m_floorTexCoords{};
    float m_floorU = 0.0f;
    float m_floorV = 0.0f;
    float m_floorOriginX = 0.0f;
    float m_floorOriginZ = 0.0f;
    int m_floorWidth = 0;
    int m_floorHeight = 0;
    bool m_floorPending = false;
};
