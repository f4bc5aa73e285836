/*
 * Keeps a sample's position, velocity and listener vectors and pushes them to the mixer. Most
 * setters store a value and resend the whole group it belongs to, while Play() starts the clip and
 * then sends both groups, so values set before a play still count. The listener belongs to the
 * mixer, not to the sample, so the sample that sent last decides where it stands.
 */
#include "torvStatic/Sound/Sample3D.h"

#include "Platform/MessageBox.h"
#include "Platform/SoundMixer.h"

namespace {

// Copies the parts unchanged: z was already negated when the setter stored it, and a second
// negation here would mirror the scene back.
SoundVector ToMixer(const Vector3& v) { return {v.x, v.y, v.z}; }

}  // namespace

bool Sample3D::Load(std::string_view path, std::string_view name)
{
    // Stored before the load because the message box below reads Name() and Path(); a failed load
    // therefore leaves the new names in place.
    StoreNames(path, name);
    if (LoadClip(path, true))
        return true;
    MessageBox::Show(Name(), Path(), MessageBox::Icon::None);
    return false;
}

void Sample3D::Pause() { PauseChannel(); }

void Sample3D::Play()
{
    // The play comes first because it settles m_channel, which the attribute and volume calls
    // below address.
    PlayClip();
    m_mixer->Set3DAttributes(m_channel, ToMixer(m_position), ToMixer(m_velocity));
    m_mixer->SetVolume(m_channel, ToMixerVolume(m_volume));
    PassListener();
    m_mixer->Update();
}

void Sample3D::Resume() { ResumeChannel(); }

void Sample3D::Stop() { StopChannel(); }

// Before the first play m_channel is 0, a handle the mixer never hands out, so a setter called
// then only stores its value for Play() to send.
void Sample3D::SendAttributes()
{
    m_mixer->Set3DAttributes(m_channel, ToMixer(m_position), ToMixer(m_velocity));
    m_mixer->Update();
}

// Leaves out the mixer update so that Play() can send attributes, volume and listener and close
// them with a single one.
void Sample3D::PassListener() const
{
    m_mixer->SetListener(ToMixer(m_listenerPosition), ToMixer(m_listenerVelocity), ToMixer(m_listenerFront),
                         ToMixer(m_listenerTop));
}

void Sample3D::SendListener()
{
    PassListener();
    m_mixer->Update();
}

void Sample3D::SetPosition(float x, float y, float z)
{
    // A game position of (3, 1, 5) is kept as (3, 1, -5). Passing a getter's z back into a setter
    // would flip it again.
    m_position = {x, y, -z};
    SendAttributes();
}

void Sample3D::SetPositionX(float x)
{
    m_position.x = x;
    SendAttributes();
}

void Sample3D::SetPositionY(float y)
{
    m_position.y = y;
    SendAttributes();
}

void Sample3D::SetPositionZ(float z)
{
    m_position.z = -z;
    SendAttributes();
}

void Sample3D::SetVelocity(float x, float y, float z)
{
    m_velocity = {x, y, -z};
    SendAttributes();
}

void Sample3D::SetVelocityX(float x)
{
    m_velocity.x = x;
    SendAttributes();
}

void Sample3D::SetVelocityY(float y)
{
    m_velocity.y = y;
    SendAttributes();
}

void Sample3D::SetVelocityZ(float z)
{
    m_velocity.z = -z;
    SendAttributes();
}

void Sample3D::SetListenerPosition(float x, float y, float z)
{
    m_listenerPosition = {x, y, -z};
    SendListener();
}

void Sample3D::SetListenerPositionX(float x)
{
    m_listenerPosition.x = x;
    SendListener();
}

void Sample3D::SetListenerPositionY(float y)
{
    m_listenerPosition.y = y;
    SendListener();
}

void Sample3D::SetListenerPositionZ(float z)
{
    m_listenerPosition.z = -z;
    SendListener();
}

void Sample3D::SetListenerVelocity(float x, float y, float z)
{
    m_listenerVelocity = {x, y, -z};
    SendListener();
}

void Sample3D::SetListenerVelocityX(float x)
{
    m_listenerVelocity.x = x;
    SendListener();
}

void Sample3D::SetListenerVelocityY(float y)
{
    m_listenerVelocity.y = y;
    SendListener();
}

void Sample3D::SetListenerVelocityZ(float z)
{
    m_listenerVelocity.z = -z;
    SendListener();
}

void Sample3D::SetListenerFront(float x, float y, float z)
{
    m_listenerFront = {x, y, -z};
    SendListener();
}

void Sample3D::SetListenerFrontX(float x)
{
    m_listenerFront.x = x;
    SendListener();
}

void Sample3D::SetListenerFrontY(float y)
{
    m_listenerFront.y = y;
    SendListener();
}

void Sample3D::SetListenerFrontZ(float z)
{
    m_listenerFront.z = -z;
    SendListener();
}

void Sample3D::SetListenerTop(float x, float y, float z)
{
    m_listenerTop = {x, y, -z};
    SendListener();
}

void Sample3D::SetListenerTopX(float x) { m_listenerTop.x = x; }

void Sample3D::SetListenerTopY(float y)
{
    m_listenerTop.y = y;
    SendListener();
}

void Sample3D::SetListenerTopZ(float z)
{
    m_listenerTop.z = -z;
    SendListener();
}

// The factor goes to the mixer without a channel, so it is not tied to this sample, and Play()
// does not send it again.
void Sample3D::SetDistanceFactor(float factor)
{
    m_distanceFactor = factor;
    m_mixer->SetDistanceFactor(factor);
    m_mixer->Update();
}

void Sample3D::SetDopplerFactor(float factor)
{
    m_dopplerFactor = factor;
    m_mixer->SetDopplerFactor(factor);
    m_mixer->Update();
}

void Sample3D::SetRolloffFactor(float factor)
{
    m_rolloffFactor = factor;
    m_mixer->SetRolloffFactor(factor);
    m_mixer->Update();
}

// The mixer has the one listener there is; the choice is kept for the getters' sake.
void Sample3D::SetCurrentListener(int32_t listener)
{
    m_currentListener = listener;
    m_mixer->Update();
}

void Sample3D::SetListenerCount(int32_t count) { m_listenerCount = count; }

void Sample3D::ApplyAttributes() { SendAttributes(); }

void Sample3D::ApplyListener() { PassListener(); }
