/*
 * Turns an EmitterLook row into a particle system held by a list, and steps and draws such lists.
 * Add sets the emitter up fully before handing it to the list, then gives the caller a pointer and
 * an id to reach it by. StepAndDraw works on the whole list, not on one emitter.
 */
#include "Glowmarsh/objects/piece/ParticleEmitters.h"

#include <cstdio>
#include <memory>

#include "torvStatic/EngineServices.h"
#include "torvStatic/Particles/ParticleSystem.h"
#include "torvStatic/Particles/ParticleSystemList.h"

namespace ParticleEmitters {

ParticleSystem* Add(ParticleSystemList& list, const std::string& name, const EmitterLook& look, const Vector3& at,
                    float polar, float azimuth, const EngineServices& services, int32_t& id)
{
    auto system = std::make_unique<ParticleSystem>();
    system->SetTexture(kTexture, services.textures);
    system->SetStartColour(look.startColour[0], look.startColour[1], look.startColour[2], look.startColour[3]);
    system->SetEndColour(look.endColour[0], look.endColour[1], look.endColour[2], look.endColour[3]);
    system->SetColourVariation(look.colourVariation[0], look.colourVariation[1], look.colourVariation[2],
                               look.colourVariation[3]);
    system->SetStartGravity(0.0f, 0.0f, 0.0f);
    system->SetEndGravity(0.0f, 0.0f, 0.0f);
    system->SetEmissionRate(look.emissionRate);
    system->SetPosition(at.x, at.y, at.z);
    system->SetDirection(polar, azimuth);
    system->SetLifetime(look.lifetime);
    system->SetStartSize(look.startSize);
    system->SetEndSize(look.endSize);
    system->SetSpeed(look.speed);
    system->SetPolarSpread(look.polarSpread);
    system->SetAzimuthSpread(look.azimuthSpread);
    system->SetMaxParticles(look.maxParticles);
    // The raw pointer is taken before the move gives up ownership, and is handed out only with a
    // non-zero id.
    ParticleSystem* raw = system.get();
    id = list.Add(name.c_str(), std::move(system));
    return id != 0 ? raw : nullptr;
}

std::string NameOf(const std::string& objectName, int index)
{
    // Index 7 gives 07 and 123 stays 123, as two digits are a minimum; sixteen bytes hold any
    // 32-bit int and its terminator.
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%02d", index);
    return objectName + suffix;
}

void StepAndDraw(ParticleSystemList& list, float fps, bool animate)
{
    // Each step gets the same fps, so one drawn frame counts as three; without animate the
    // particles are still drawn, standing still.
    if (animate)
        for (int step = 0; step < kStepsPerDrawnFrame; ++step)
            list.UpdateAll(fps);
    list.RenderAll();
}

}  // namespace ParticleEmitters
