/*
 * Passes the listener, the Doppler settings and the place of a 3D source to the current OpenAL
 * context, which holds all the state; nothing is kept here. Vectors are checked first, then
 * mirrored from the left-handed space on their way out. A value that fails its check is dropped
 * before its OpenAL call, so the context goes on with the one it had.
 */
#include "Platform/SoundSpace.h"

#include <AL/al.h>

#include <cmath>

namespace {

constexpr float kSpeedOfSound = 343.3f;

// OpenAL is right-handed: the sound layer's z (forward) is OpenAL's -z.
void ToOpenAl(const SoundVector& v, ALfloat out[3])
{
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

float Length(const SoundVector& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

bool IsUsableOrientation(const SoundVector& front, const SoundVector& top)
{
    // The cross product's length is the scale times the sine of the angle, so the test depends on
    // the angle alone: (0,0,2) with (0,3,0) gives 6 against 0.000006 and passes, (0,0,2) with
    // (0,0,3) gives 0 and fails.
    const SoundVector cross{front.y * top.z - front.z * top.y, front.z * top.x - front.x * top.z,
                            front.x * top.y - front.y * top.x};
    const float scale = Length(front) * Length(top);
    return std::isfinite(scale) && scale > 1e-12f && Length(cross) > 1e-6f * scale;
}

bool IsFinite(const SoundVector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void SoundSpace::SetListener(const SoundVector& position, const SoundVector& velocity, const SoundVector& front,
                             const SoundVector& top)
{
    ALfloat values[3];
    if (IsFinite(position)) {
        ToOpenAl(position, values);
        alListenerfv(AL_POSITION, values);
    }
    if (IsFinite(velocity)) {
        ToOpenAl(velocity, values);
        alListenerfv(AL_VELOCITY, values);
    }
    if (IsUsableOrientation(front, top)) {
        ALfloat orientation[6];
        ToOpenAl(front, orientation);
        ToOpenAl(top, orientation + 3);
        alListenerfv(AL_ORIENTATION, orientation);
    }
}

void SoundSpace::SetDistanceFactor(float unitsPerMetre)
{
    // At 100 units per metre the speed of sound becomes 34330 units per second.
    if (std::isfinite(unitsPerMetre) && unitsPerMetre > 0.0f)
        alSpeedOfSound(kSpeedOfSound * unitsPerMetre);
}

void SoundSpace::SetDopplerFactor(float factor)
{
    if (std::isfinite(factor) && factor >= 0.0f)
        alDopplerFactor(factor);
}

bool SoundSpace::PlaceSource(unsigned source, const SoundVector& position, const SoundVector& velocity)
{
    // Both are checked before either is set, so a source never gets a new position with an old
    // velocity.
    if (!IsFinite(position) || !IsFinite(velocity))
        return false;
    ALfloat values[3];
    ToOpenAl(position, values);
    alSourcefv(source, AL_POSITION, values);
    ToOpenAl(velocity, values);
    alSourcefv(source, AL_VELOCITY, values);
    return true;
}
