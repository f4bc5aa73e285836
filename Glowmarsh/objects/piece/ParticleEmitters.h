#pragma once
#include <cstdint>
#include <string>

#include "torvStatic/Maths/Vector3.h"

class ParticleSystem;
class ParticleSystemList;
struct EngineServices;

// How a level object's particle emitter looks: a burner's flame, a hover pad's jet, a
// fuse's sparks. Every emitter is set up from one of these rows, in the engine's setter
// order, with no gravity and the one particle texture.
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
    float azimuthSpread = 0.0f;
    float colourVariation[4] = {};
};

namespace ParticleEmitters {

constexpr const char* kTexture = "data\\images\\particle1.png";

// Makes an emitter of that look at `at`, pointing (polar, azimuth) degrees, and lists it
// under `name`. Returns the emitter (owned by the list) and its id through `id`; null and
// id 0 when the list would not take it.
ParticleSystem* Add(ParticleSystemList& list, const std::string& name, const EmitterLook& look, const Vector3& at,
                    float polar, float azimuth, const EngineServices& services, int32_t& id);

// "name" and a two-digit index, as the obstacles name their emitters.
std::string NameOf(const std::string& objectName, int index);

// An object's emitters in its blended pass: stepped kStepsPerDrawnFrame times a drawn
// frame while it plays (`animate`), for bursts and smoke that are over in a third of the
// frames, then drawn.
constexpr int kStepsPerDrawnFrame = 3;
void StepAndDraw(ParticleSystemList& list, float fps, bool animate);

}  // namespace ParticleEmitters
