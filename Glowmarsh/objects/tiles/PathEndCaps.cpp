/*
 * Loads cap models into a fixed set of slots, draws each one at its edge of the piece, and draws
 * zigzag marks for the same edges on the map. Load fills parallel arrays of end, rise and model,
 * and the count it leaves behind is what Release, Draw and DrawMapMarks walk. Load reads the
 * enabled flag, so the flag has to be set first.
 */
#include "Glowmarsh/objects/tiles/PathEndCaps.h"

#include <GL/gl.h>

#include "Base/Content/PathContent.h"
#include "Glowmarsh/objects/piece/CavernModelPath.h"
#include "Glowmarsh/objects/piece/MapOutline.h"

namespace {

struct Placement {
    float x, z, turn;
};

Placement PlacementOf(PathEndCaps::End end)
{
    const float d = PathEndCaps::kOffset;
    switch (end) {
    case PathEndCaps::End::PlusZ: return {0.0f, d, 0.0f};
    case PathEndCaps::End::MinusZ: return {0.0f, -d, 180.0f};
    case PathEndCaps::End::MinusX: return {-d, 0.0f, -90.0f};
    case PathEndCaps::End::PlusX: return {d, 0.0f, 90.0f};
    }
    return {0.0f, 0.0f, 0.0f};
}

// The zigzag along the +z edge; the other edges are the same figure turned.
constexpr float kZigzag[5][2] = {{-12.5f, 12.5f}, {-6.25f, 11.5f}, {0.0f, 12.5f}, {6.25f, 11.5f}, {12.5f, 12.5f}};

}  // namespace

void PathEndCaps::Load(const EngineServices& services, std::span<const Cap> caps)
{
    // Reset before the enabled test, so a disabled piece is left with no caps to draw or release.
    m_count = 0;
    if (!m_enabled)
        return;
    for (const Cap& cap : caps) {
        // Caps beyond the fourth are ignored, which keeps the index inside the arrays.
        if (m_count == kMaxEnds)
            break;
        m_ends[m_count] = cap.end;
        m_rises[m_count] = cap.rise;
        m_models[m_count].Load(services, CavernModelPath(PathContent::kEndCapFile), cap.modelName);
        ++m_count;
    }
}

void PathEndCaps::Release(const EngineServices& services)
{
    for (size_t i = 0; i < m_count; ++i)
        m_models[i].Release(services);
    m_count = 0;
}

void PathEndCaps::Draw(const EngineServices& services) const
{
    for (size_t i = 0; i < m_count; ++i) {
        const Placement at = PlacementOf(m_ends[i]);
        glTranslatef(at.x, m_rises[i], at.z);
        glRotatef(at.turn, 0.0f, 1.0f, 0.0f);
        m_models[i].Draw(services);
        // Undoes the turn and then the shift, the reverse of the order they were applied in, so
        // the next cap starts from the piece's own frame again.
        glRotatef(-at.turn, 0.0f, 1.0f, 0.0f);
        glTranslatef(-at.x, -m_rises[i], -at.z);
    }
}

void PathEndCaps::DrawMapMarks(float mapScale) const
{
    for (size_t i = 0; i < m_count; ++i)
        DrawMapMark(m_ends[i], mapScale);
}

void PathEndCaps::DrawMapMark(End end, float mapScale, float height)
{
    glBegin(GL_LINE_STRIP);
    for (const auto& point : kZigzag) {
        const float along = point[0], across = point[1];
        // Each case turns the +z figure onto its edge: for PlusX the point (-6.25, 11.5) lands at
        // x 11.5, z 6.25.
        switch (end) {
        case End::PlusZ: MapOutline::RaisedVertex(along, height, across, mapScale); break;
        case End::MinusZ: MapOutline::RaisedVertex(along, height, -across, mapScale); break;
        case End::MinusX: MapOutline::RaisedVertex(-across, height, -along, mapScale); break;
        case End::PlusX: MapOutline::RaisedVertex(across, height, -along, mapScale); break;
        }
    }
    glEnd();
}
