#pragma once
#include "Glowmarsh/objects/piece/ParticleEmitters.h"

// The looks of the obstacles' emitters.

namespace ObstacleEmitters {

// A burner's flame: dark at birth, orange-red as it dies.
constexpr EmitterLook kFlame{{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 0.25f, 0.0f, 1.0f}, 20, 1.0f, 0.5f, 0.85f, 5.7f,
                             8.0f, 20};
// A hover pad's jets under it (blue) and its glows above (red); the spikes' jets are
// bigger (their start size is given where they are made).
constexpr EmitterLook kPadJet{{0.5f, 0.5f, 1.0f, 1.0f}, {0.0f, 0.25f, 1.0f, 1.0f}, 20, 0.25f, 1.5f, 0.25f, 3.0f,
                              8.0f, 20};
constexpr EmitterLook kPadGlow{{1.0f, 0.5f, 0.5f, 1.0f}, {1.0f, 0.25f, 0.0f, 1.0f}, 1, 0.25f, 1.5f, 0.25f, 0.0f,
                               8.0f, 10};

}  // namespace ObstacleEmitters
