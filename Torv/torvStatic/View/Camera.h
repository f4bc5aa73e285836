#pragma once
#include "torvStatic/Maths/Vector3.h"

#include <cstdint>

class InputDevice;

// A view of the 3D world: eye, target and up for gluLookAt, and timed glides of the
// eye and the target that callers start. The plain camera ignores user input; the
// mouse-look camera derives from it. Game objects read the active camera's eye.
class Camera {
public:
    static constexpr int32_t kKindMouseLook = 3;

    Camera() = default;
    virtual ~Camera() = default;

    // Called once a frame on the active camera. The plain camera does nothing.
    virtual void Update(double fps, InputDevice* input, bool lockMouseLook);
    void Apply() const;  // the view matrix: identity, then look from eye at target

    int32_t GetKind() const { return m_kind; }
    int32_t GetId() const { return m_id; }
    Vector3 GetEye() const { return m_eye; }
    Vector3 GetTarget() const { return m_target; }
    Vector3 GetStep() const { return m_step; }
    Vector3 GetUp() const { return m_up; }
    float GetFieldOfView() const { return m_fieldOfView; }
    bool IsFrozen() const { return m_frozen; }
    bool IsGliding() const { return m_gliding; }

    void SetKind(int32_t kind) { m_kind = kind; }
    void SetId(int32_t id) { m_id = id; }
    void SetInertia(bool on) { m_inertia = on; }
    void SetInertiaFactor(float factor) { m_inertiaFactor = factor; }
    void SetMoveSpeed(float speed) { m_moveSpeed = speed; }
    void SetMouseLookLocked(bool locked) { m_mouseLookLocked = locked; }
    void SetFrozen(bool frozen) { m_frozen = frozen; }
    void SetEye(const Vector3& eye) { m_eye = eye; }
    void SetEyeXYZ(float x, float y, float z) { m_eye = Vector3(x, y, z); }
    void SetUp(const Vector3& up) { m_up = up; }
    void SetUpXYZ(float x, float y, float z) { m_up = Vector3(x, y, z); }
    void SetTarget(const Vector3& target) { m_target = target; }
    void SetTargetXYZ(float x, float y, float z) { m_target = Vector3(x, y, z); }
    void SetReferencePointXYZ(float x, float y, float z) { m_referencePoint = Vector3(x, y, z); }
    void SetFieldOfView(float degrees);  // <= 0 ignored, above 180 stored as 180

    // A glide moves eye and target together from where each was when its GlideTo
    // was called; callers set both, then the duration, which starts the clock.
    void GlideEyeTo(float x, float y, float z);
    void GlideTargetTo(float x, float y, float z);
    void SetGlideDuration(float ms);  // <= 0 makes a 1 ms glide

protected:
    // One glide step on the frame-rate clock; ends the glide once its time is up.
    void AdvanceGlide(double fps);

    int32_t m_id = 0;
    int32_t m_kind = 0;
    Vector3 m_eye;
    Vector3 m_referencePoint;
    Vector3 m_up;
    Vector3 m_step;
    Vector3 m_target;
    Vector3 m_right;
    float m_moveSpeed = 0.0f;
    float m_stepDistance = 0.0f;
    float m_inertiaFactor = 0.0f;
    float m_fieldOfView = 0.0f;
    bool m_inertia = false;
    bool m_mouseLookLocked = false;
    bool m_frozen = false;

private:
    Vector3 m_glideEyeStart, m_glideTargetStart, m_glideEyeEnd, m_glideTargetEnd;
    float m_glideDurationMs = 1.0f;
    float m_glideElapsedMs = 0.0f;
    bool m_gliding = false;
};
