// The per-frame hot spots of this part of the engine: every object's Render asks the
// frustum twice a frame, and every emitter updates its pool once a frame without
// allocating.
#include "torvStatic/View/Frustum.h"
#include "torvStatic/Particles/ParticleSystem.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void SphereTests(benchmark::State& state)
{
    const float n = 1.5f, f = 95.0f;
    const Frustum::Matrix projection = {1, 0, 0, 0, 0, 1.33f, 0, 0, 0, 0, -(f + n) / (f - n), -1,
                                        0, 0, -2 * f * n / (f - n), 0};
    const Frustum::Matrix modelview = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -2, -15, 1};
    Frustum frustum;
    frustum.UpdateFromMatrices(projection, modelview);
    float x = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(frustum.IsSphereVisible(x, 0.0f, -20.0f, 2.0f));
        x = x > 50.0f ? -50.0f : x + 0.37f;
    }
}
BENCHMARK(SphereTests);

// A full pool of a thousand live particles.
void ParticleUpdate(benchmark::State& state)
{
    std::srand(1);
    ParticleSystem system;
    system.SetMaxParticles(ParticleSystem::kPoolSize);
    system.SetEmissionRate(1000);
    system.SetLifetime(15.0f);
    system.SetSpeed(5.0f);
    system.SetPolarSpread(30.0f);
    system.SetAzimuthSpread(180.0f);
    system.Update(1.0f);
    for (auto _ : state)
        system.Update(60.0f);
    state.SetItemsProcessed(state.iterations() * system.GetLiveCount());
}
BENCHMARK(ParticleUpdate);

}  // namespace

BENCHMARK_MAIN();
