#pragma once
#include "torvStatic/Sound/SoundSample.h"

// A sound effect placed in space (sound type 2), with its own copy of the listener's
// state, which it hands to the mixer whenever it changes and at every play.
//
// Values are kept in the sound layer's left-handed orientation: every setter stores z
// negated, the game's coordinates being right-handed; the getters return what is stored.
// The sound's position is converted exactly as the listener's, so a sound is heard on
// the side where it lies wherever the listener stands.
//
// A failed load shows a box with the path as text and the name as caption.
class Sample3D final : public SoundSample {
public:
    explicit Sample3D(SoundMixer& mixer) : SoundSample(mixer) {}

    bool Load(std::string_view path, std::string_view name) override;
    void Pause() override;
    void Play() override;
    void Resume() override;
    void Stop() override;

    void SetPosition(float x, float y, float z) override;
    void SetPositionX(float x) override;
    void SetPositionY(float y) override;
    void SetPositionZ(float z) override;
    void SetVelocity(float x, float y, float z) override;
    void SetVelocityX(float x) override;
    void SetVelocityY(float y) override;
    void SetVelocityZ(float z) override;
    void SetListenerPosition(float x, float y, float z) override;
    void SetListenerPositionX(float x) override;
    void SetListenerPositionY(float y) override;
    void SetListenerPositionZ(float z) override;
    void SetListenerVelocity(float x, float y, float z) override;
    void SetListenerVelocityX(float x) override;
    void SetListenerVelocityY(float y) override;
    void SetListenerVelocityZ(float z) override;
    void SetListenerFront(float x, float y, float z) override;
    void SetListenerFrontX(float x) override;
    void SetListenerFrontY(float y) override;
    void SetListenerFrontZ(float z) override;
    void SetListenerTop(float x, float y, float z) override;
    void SetListenerTopX(float x) override;  // stores only; the next listener change sends it
    void SetListenerTopY(float y) override;
    void SetListenerTopZ(float z) override;
    void SetDistanceFactor(float factor) override;
    void SetDopplerFactor(float factor) override;
    void SetRolloffFactor(float factor) override;
    void SetCurrentListener(int32_t listener) override;
    void SetListenerCount(int32_t count) override;  // stores only
    void ApplyAttributes() override;                // position and velocity, then the update
    void ApplyListener() override;                  // the listener, without the update

    Vector3 GetPosition() const override { return m_position; }
    float GetPositionX() const override { return m_position.x; }
    float GetPositionY() const override { return m_position.y; }
    float GetPositionZ() const override { return m_position.z; }
    Vector3 GetVelocity() const override { return m_velocity; }
    float GetVelocityX() const override { return m_velocity.x; }
    float GetVelocityY() const override { return m_velocity.y; }
    float GetVelocityZ() const override { return m_velocity.z; }
    Vector3 GetListenerPosition() const override { return m_listenerPosition; }
    float GetListenerPositionX() const override { return m_listenerPosition.x; }
    float GetListenerPositionY() const override { return m_listenerPosition.y; }
    float GetListenerPositionZ() const override { return m_listenerPosition.z; }
    Vector3 GetListenerVelocity() const override { return m_listenerVelocity; }
    float GetListenerVelocityX() const override { return m_listenerVelocity.x; }
    float GetListenerVelocityY() const override { return m_listenerVelocity.y; }
    float GetListenerVelocityZ() const override { return m_listenerVelocity.z; }
    Vector3 GetListenerFront() const override { return m_listenerFront; }
    float GetListenerFrontX() const override { return m_listenerFront.x; }
    float GetListenerFrontY() const override { return m_listenerFront.y; }
    float GetListenerFrontZ() const override { return m_listenerFront.z; }
    Vector3 GetListenerTop() const override { return m_listenerTop; }
    float GetListenerTopX() const override { return m_listenerTop.x; }
    float GetListenerTopY() const override { return m_listenerTop.y; }
    float GetListenerTopZ() const override { return m_listenerTop.z; }

    float DistanceFactor() const { return m_distanceFactor; }
    float DopplerFactor() const { return m_dopplerFactor; }
    float RolloffFactor() const { return m_rolloffFactor; }
    int32_t CurrentListener() const { return m_currentListener; }
    int32_t ListenerCount() const { return m_listenerCount; }

private:
    void SendAttributes();  // position and velocity to the channel, then the update
    void SendListener();    // the listener state, then the update
    void PassListener() const;

    Vector3 m_position;
    Vector3 m_velocity;
    Vector3 m_listenerPosition;
    Vector3 m_listenerVelocity;
    Vector3 m_listenerFront;
    Vector3 m_listenerTop;
    float m_distanceFactor = 0.0f;
    float m_dopplerFactor = 0.0f;
    float m_rolloffFactor = 0.0f;
    int32_t m_currentListener = 0;
    int32_t m_listenerCount = 0;
};
