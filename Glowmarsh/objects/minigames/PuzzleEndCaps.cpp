/*
 * Loads a pair of end models and draws them as one, each inside its own matrix so that neither
 * one's placing carries over to the other.
 */
#include "Glowmarsh/objects/minigames/PuzzleEndCaps.h"

#include <GL/gl.h>

#include "Base/Content/MiniGameContent.h"

void PuzzleEndCaps::Load(const EngineServices& services, bool shown)
{
    if (!shown)
        return;
    m_one.Load(services, MiniGameContent::kEndCapPath, "CavPathEndCap1");
    m_two.Load(services, MiniGameContent::kEndCapPath, "CavPathEndCap2");
}

void PuzzleEndCaps::Release(const EngineServices& services)
{
    m_one.Release(services);
    m_two.Release(services);
}

void PuzzleEndCaps::Draw(const EngineServices& services) const
{
    if (!m_one.IsLoaded() && !m_two.IsLoaded())
        return;
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, m_nearZ);
    m_one.Draw(services);
    glPopMatrix();
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, m_farZ);
    // Issued after the move, so the cap turns about its own place at m_farZ and is not swung round
    // the game's origin.
    glRotatef(180.0f, 0.0f, 1.0f, 0.0f);
    m_two.Draw(services);
    glPopMatrix();
}
