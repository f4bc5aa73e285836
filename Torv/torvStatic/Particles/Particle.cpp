/*
 * Advances one particle by a time step and frees its slot once its life is used up.
 */
#include "torvStatic/Particles/Particle.h"

namespace {

constexpr float kGravityScale = 9.8f;

}  // namespace

bool Particle::Integrate(float dt)
{
    // Written as a negation so that a NaN age also frees the slot.
    if (!(age + dt < life)) {
        age = kFree;
        return false;
    }
    age += dt;
    previousPosition = position;
    for (std::size_t i = 0; i < 3; ++i) {
        // Position uses the velocity from before this step, and velocity the old acceleration, so
        // the order matters.
        position[i] += velocity[i] * dt;
        velocity[i] += acceleration[i] * dt * kGravityScale;
        acceleration[i] += accelerationRate[i] * dt;
    }
    for (std::size_t i = 0; i < 4; ++i)
        colour[i] += colourRate[i] * dt;
    size += sizeRate * dt;
    return true;
}
