/*
 * Pushes and moves the current matrix on construction and pops it on destruction, so nested
 * placements must end in reverse order, as scopes do.
 */
#include "Glowmarsh/objects/piece/ScopedPlacement.h"

#include <GL/gl.h>

#include "Glowmarsh/objects/piece/PieceModel.h"

// Delegating runs the push and move before the turn, so the thing turns about its own origin.
ScopedPlacement::ScopedPlacement(const Vector3& at, float heading) : ScopedPlacement(at)
{
    glRotatef(heading, 0.0f, 1.0f, 0.0f);
}

ScopedPlacement::ScopedPlacement(const Vector3& at)
{
    glPushMatrix();
    glTranslatef(at.x, at.y, at.z);
}

ScopedPlacement::~ScopedPlacement()
{
    glPopMatrix();
}

void ScopedPlacement::DrawModel(const EngineServices& services, const PieceModel& model,
                                const PiecePlacement& placement)
{
    const ScopedPlacement placed(placement);
    const GameObject::Colour& colour = placement.colour;
    glColor4f(colour.r, colour.g, colour.b, colour.a);
    model.Draw(services);
}
