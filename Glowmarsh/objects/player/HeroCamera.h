#pragma once
#include <cstdint>

#include "torvStatic/Maths/Vector3.h"

class Camera;
class CameraList;

// The hero's hold on the active camera: the follow camera behind it (mode 1), the
// side camera (mode 2), and modes 3 and 4 that leave the camera to cinematics and
// scripts. Writes to the camera only while one is active and not frozen.
class HeroCamera final {
public:
    static constexpr float kMinFollowDistance = 4.0f;
    static constexpr float kMaxFollowDistance = 6.25f;
    static constexpr float kSideDistance = 15.0f;
    static constexpr float kGlideMs = 2000.0f;

    // The camera modes, by the game's numbers for them, which other objects read and
    // scripts' messages set.
    enum class Mode : uint8_t {
        Follow = 1,           // behind the hero, closing in and falling back with its speed
        Side = 2,             // beside and above it, turned and moved by the adjust key
        HandedOverStill = 3,  // left to others; the hero stands where it is
        HandedOver = 4,       // left to others; the controls do not move the hero
    };

    // The camera heading and facing start behind the hero.
    void SetHeading(float degrees);
    // Mode 1 or 2 with a glide of the eye and the look-at point over two seconds.
    void SetMode1(CameraList& cameras, const Vector3& hero);
    void SetMode2(CameraList& cameras, const Vector3& hero);
    void SetMode(Mode mode) { m_mode = mode; }
    Mode GetMode() const { return m_mode; }
    // The modes in which the controls move the hero and the hero moves the camera.
    bool FollowsHero() const { return m_mode == Mode::Follow || m_mode == Mode::Side; }
    // The Cam key: follow, side, follow on the ground; in the air it can also hand the
    // camera over, which leaves the hero standing until the key is pressed again.
    void Cycle(bool grounded);
    void SetFollowDistance(float distance);
    float FollowDistance() const { return m_followDistance; }

    // The camera heading closes 4 % of the way on the hero heading each frame; a hero
    // heading out of [0, 360) is brought back with the camera heading beside it.
    void FollowHeading(float& heroHeading);
    // After the hero's step. `closing`: the follow distance shrinks this frame.
    void Follow(CameraList& cameras, const Vector3& hero, float speed, float dt, bool grounded, bool closing);
    // Left Ctrl held in mode 2: distance and angle by the controls.
    void AdjustSide(bool nearer, bool farther, bool left, bool right);
    void Side(CameraList& cameras, const Vector3& hero);
    // The follow camera's eye for the present distance.
    Vector3 FollowEye(const Vector3& hero) const;
    // The map view: the follow distance at its minimum and the eye moved there.
    void CloseIn(CameraList& cameras, const Vector3& hero);

    float CameraHeading() const { return m_cameraHeading; }
    const Vector3& CameraFacing() const { return m_cameraFacing; }
    float SideAngle() const { return m_sideAngle; }
    float SideDistance() const { return m_sideDistance; }

private:
    static Camera* Movable(CameraList& cameras);
    Vector3 SideOffset() const;

    float m_followDistance = kMinFollowDistance;
    float m_maxFollowDistance = kMaxFollowDistance;
    float m_minFollowDistance = kMinFollowDistance;
    float m_cameraHeading = 0.0f;
    Vector3 m_cameraFacing{0.0f, 0.0f, -1.0f};
    Mode m_mode = Mode::Follow;
    float m_sideAngle = 0.0f;
    float m_sideAngularSpeed = 0.0f;
    float m_topSideAngularSpeed = 0.75f;  // degrees per frame
    float m_sideDistance = kSideDistance;
};
