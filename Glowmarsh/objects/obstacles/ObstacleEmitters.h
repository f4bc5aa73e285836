#pragma once
#include <cstdint>
#include <string>

#include "torvStatic/Maths/Vector3.h"

class ParticleSystem;
class ParticleSystemList;
struct EngineServices;

// How an obstacle's particle emitter looks: a burner's flame, a hover pad's jet or its
// glow. Every emitter is set up from one of these rows, in the engine's setter order.
struct EmitterLook {
    float startColour[4];
    float endColour[4];
    uint32_t emissionRate;
    float lifetime;
    float startSize;
    float endSize;
    float speed;
    float polarSpread;
    uint32_t maxParticles;
};

namespace ObstacleEmitters {

constexpr const char* kTexture = "data\\images\\particle1.png";

// A burner's flame: dark at birth, orange-red as it dies.
constexpr EmitterLook kFlame{{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 0.25f, 0.0f, 1.0f}, 20, 1.0f, 0.5f, 0.85f, 5.7f,
                             8.0f, 20};
// A hover pad's jets under it (blue) and its glows above (red); the spikes' jets are
// bigger (their start size is given where they are made).
constexpr EmitterLook kPadJet{{0.5f, 0.5f, 1.0f, 1.0f}, {0.0f, 0.25f, 1.0f, 1.0f}, 20, 0.25f, 1.5f, 0.25f, 3.0f,
                              8.0f, 20};
constexpr EmitterLook kPadGlow{{1.0f, 0.5f, 0.5f, 1.0f}, {1.0f, 0.25f, 0.0f, 1.0f}, 1, 0.25f, 1.5f, 0.25f, 0.0f,
                               8.0f, 10};

// Makes an emitter of that look at `at`, pointing (polar, azimuth) degrees, and lists it
// under `name`. Returns the emitter (owned by the list) and its id through `id`.
ParticleSystem* Add(ParticleSystemList& list, const std::string& name, const EmitterLook& look, const Vector3& at,
                    float polar, float azimuth, const EngineServices& services, int32_t& id);

// "name" and a two-digit index, as the obstacles name their emitters.
std::string NameOf(const std::string& objectName, int index);

}  // namespace ObstacleEmitters
