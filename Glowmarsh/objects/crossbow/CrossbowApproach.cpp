/*
 * Pushes the hero out of the crossbow and shows or takes back its prompt. Both use the distance
 * measured on entry, so a push does not change which prompt ring applies in the same call.
 */
#include "Glowmarsh/objects/crossbow/CrossbowApproach.h"

#include "Glowmarsh/core/LevelHero.h"

void CrossbowApproach::Collide(const Vector3& at, bool manned, Vector3& hero, LevelHero* levelHero)
{
    const float d = Vector3::Distance(at, hero);
    if (d < m_reach.pushRadius && d > 0.0f) {
        Vector3 away = hero - at;
        away.Normalise();
        hero = at + away * m_reach.pushRadius;
    }
    if (d < m_reach.promptRadius && !manned) {
        if (levelHero)
            levelHero->ShowMessage(true, m_reach.prompt);
        m_near = true;
    } else if (d < 2.0f * m_reach.promptRadius) {
        if (levelHero)
            levelHero->HideMessage();
        m_near = false;
    }
}
