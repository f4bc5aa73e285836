#pragma once
#include "torvStatic/View/Camera.h"

// The level camera: the mouse turns it, the movement actions move it (the turn
// actions strafe), and with inertia it coasts on after input stops, slowing by the
// inertia factor each frame. Its creator sets the kind (Camera::kKindMouseLook).
//
// The vertical look angle is one value shared by every mouse-look camera, so a new
// level camera looks up or down as far as the last one did.
class MouseLookCamera final : public Camera {
public:
    static constexpr float kPitchLimit = 1.5f;  // radians

    MouseLookCamera();

    void Update(double fps, InputDevice* input, bool lockMouseLook) override;

    static float Pitch() { return s_pitch; }
    static void SetPitch(float radians) { s_pitch = radians; }

private:
    void ApplyMouseLook(InputDevice& input);
    void PitchStep();
    void YawStep();
    void RotateView(float angle, const Vector3& axis);
    void HandleMoveKeys(const InputDevice& input);
    void MoveForward(float distance);
    void Strafe(float distance);

    float m_yawSpeed = 0.0f;    // radians per frame
    float m_pitchSpeed = 0.0f;  // radians per frame
    float m_forwardSpeed = 0.0f;
    float m_strafeSpeed = 0.0f;

    static float s_pitch;
};
