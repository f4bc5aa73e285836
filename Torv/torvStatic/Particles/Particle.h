#pragma once
#include <array>
#include <cstddef>

class ParticleSystem;

// One slot of an emitter's pool: free while its age is below 0, otherwise a live
// particle moving under a changing acceleration while its colour and size change.
struct Particle {
    static constexpr float kFree = -1.0f;

    // One time step of dt seconds. False (and the slot free again) when the particle
    // reaches its life in this step.
    bool Integrate(float dt);
    bool IsAlive() const { return age >= 0.0f; }

    float age = kFree;  // seconds
    float life = kFree;
    float size = 1.0f;  // half the quad's edge
    float sizeRate = 1.0f;
    std::array<float, 4> colour{0.3f, 0.3f, 0.3f, 0.0f};
    std::array<float, 4> colourRate{};
    std::array<float, 3> position{};
    std::array<float, 3> previousPosition{};
    std::array<float, 3> acceleration{1.0f, 1.0f, 1.0f};  // in units of 9.8
    std::array<float, 3> accelerationRate{1.0f, 1.0f, 1.0f};
    std::array<float, 3> velocity{};
    const ParticleSystem* owner = nullptr;
};
