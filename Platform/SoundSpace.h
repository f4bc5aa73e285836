#pragma once
#include "Platform/SoundTypes.h"

// The 3D space the sounds play in, on the current OpenAL context: the listener, the speed
// of sound and the Doppler factor, and where a 3D source stands. Takes the sound layer's
// left-handed vectors; OpenAL is right-handed.
namespace SoundSpace {

// A position or velocity that is not finite, or a front or top that is zero or parallel,
// keeps the one set before.
void SetListener(const SoundVector& position, const SoundVector& velocity, const SoundVector& front,
                 const SoundVector& top);
void SetDistanceFactor(float unitsPerMetre);  // scales the speed of sound for Doppler
void SetDopplerFactor(float factor);
// False, with nothing set, when the position or the velocity is not finite.
bool PlaceSource(unsigned source, const SoundVector& position, const SoundVector& velocity);

}  // namespace SoundSpace
