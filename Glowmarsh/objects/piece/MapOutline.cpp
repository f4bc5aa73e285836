/*
 * Draws a piece's outline on the in-level map with OpenGL's matrix stack. Begin leaves three
 * matrices pushed and the colour set, the vertex methods add geometry in that frame, and End must
 * follow to pop all three. The map scale divides the coordinates themselves, so the matrices carry
 * only moves and turns.
 */
#include "Glowmarsh/objects/piece/MapOutline.h"

#include <GL/gl.h>

#include <cmath>

#include "Glowmarsh/core/GameObject.h"
#include "Glowmarsh/core/GameObjectManager.h"

void MapOutline::Begin(const GameObject& piece, const Vector3& hero, float fullReach)
{
    // A piece seen before any manager set it up uses the manager's defaults.
    const GameObjectManager::MapView view = piece.Manager() ? piece.Manager()->Map() : GameObjectManager::MapView{};
    glPushMatrix();
    glTranslatef(hero.x, hero.y, hero.z);
    glTranslatef(view.offset.x, view.offset.y, view.offset.z);
    glRotatef(view.angle, 0.0f, 1.0f, 0.0f);
    const GameObject::Colour& colour = piece.MapColour();
    const Vector3& at = piece.Position();
    glColor4f(colour.r, colour.g, colour.b, Alpha(at, hero, colour.a, fullReach));
    const float s = piece.MapScale();
    glPushMatrix();
    // A zero scale skips the move, so the piece lands at the map's centre instead of being divided
    // by zero.
    if (s != 0.0f)
        glTranslatef((at.x - hero.x) / s, (at.y - hero.y) / (s * 0.5f), (at.z - hero.z) / s);
    glRotatef(piece.Heading(), 0.0f, 1.0f, 0.0f);
    glPushMatrix();
}

void MapOutline::End()
{
    glPopMatrix();
    glPopMatrix();
    glPopMatrix();
}

void MapOutline::Lines(std::span<const OutlineSegment> segments, float mapScale)
{
    glBegin(GL_LINES);
    for (const OutlineSegment& line : segments) {
        Vertex(line.x1, line.z1, mapScale);
        Vertex(line.x2, line.z2, mapScale);
    }
    glEnd();
}

void MapOutline::Vertex(float x, float z, float mapScale)
{
    // Outline units are half level units, so at scale 5 an x of 12.5 lands at 1.25.
    const float units = mapScale != 0.0f ? 2.0f * mapScale : 1.0f;
    glVertex3f(x / units, 0.0f, z / units);
}

void MapOutline::RaisedVertex(float x, float height, float z, float mapScale)
{
    const float units = mapScale != 0.0f ? 2.0f * mapScale : 1.0f;
    const float heightUnits = mapScale != 0.0f ? 0.5f * mapScale : 1.0f;
    glVertex3f(x / units, height / heightUnits, z / units);
}

float MapOutline::Alpha(const Vector3& at, const Vector3& hero, float mapAlpha, float fullReach)
{
    const float dx = hero.x - at.x, dy = 4.0f * (hero.y - at.y), dz = hero.z - at.z;
    const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    // With a reach of 25, a distance of 125 gives half the map's alpha, 225 gives none, and
    // anything farther goes negative.
    return (1.0f - (distance - fullReach) * 0.005f) * mapAlpha;
}
