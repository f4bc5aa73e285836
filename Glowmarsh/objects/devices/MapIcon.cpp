/*
 * Draws a small textured square on the level map that keeps facing the viewer. Draw moves to the
 * map's centre at the hero, turns with the map, reads the view's axes from the matrix, then steps
 * to the owner's scaled place and spans the square along those axes. Load has to supply the
 * texture before Draw binds it.
 */
#include "Glowmarsh/objects/devices/MapIcon.h"

#include <GL/gl.h>

#include <cmath>

#include "Glowmarsh/core/GameObject.h"
#include "Glowmarsh/core/GameObjectManager.h"
#include "Glowmarsh/objects/piece/Normalised.h"

void MapIcon::Load(const EngineServices& services, std::string_view path)
{
    m_texture.Load(services, "MapIcon", path);
}

void MapIcon::Release(const EngineServices& services)
{
    m_texture.Release(services);
}

void MapIcon::Draw(const GameObject& owner, const Vector3& hero, float halfSize, float r, float g, float b,
                   float a) const
{
    const GameObjectManager* manager = owner.Manager();
    const float s = owner.MapScale();
    if (!manager || s <= 0.0f)
        return;
    const GameObjectManager::MapView& map = manager->Map();
    glPushMatrix();
    glBindTexture(GL_TEXTURE_2D, m_texture.GlName());
    glEnable(GL_TEXTURE_2D);
    glTranslatef(hero.x, hero.y, hero.z);
    glTranslatef(map.offset.x, map.offset.y, map.offset.z);
    glRotatef(map.angle, 0.0f, 1.0f, 0.0f);
    float m[16];
    // The first two rows of the rotation part are the screen's right and up directions in map
    // space; normalising takes out any scale.
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    const Vector3 right = Normalised(m[0], m[4], m[8]);
    const Vector3 up = Normalised(m[1], m[5], m[9]);
    glColor4f(r, g, b, a);
    const Vector3& p = owner.Position();
    // Heights are divided by half the scale, so they show doubled: at a scale of 10, an owner 20
    // aside and 5 up lands 2 aside and 1 up.
    glTranslatef((p.x - hero.x) / s, (p.y - hero.y) / (0.5f * s), (p.z - hero.z) / s);
    const float k = halfSize / s;
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; ++i) {
        glTexCoord2f(uv[i][0], uv[i][1]);
        glVertex3f(k * (corners[i][0] * right.x + corners[i][1] * up.x),
                   k * (corners[i][0] * right.y + corners[i][1] * up.y),
                   k * (corners[i][0] * right.z + corners[i][1] * up.z));
    }
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
}
