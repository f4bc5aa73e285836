/*
 * Draws the level map in two passes and looks after the texts and fades that frame it. A session
 * calls LoadTextMovie before FillTexts, which does nothing without the movie, and LoadFades before
 * Draw if the edges are to be softened; Release gives both back. Draw first lets a cinematic
 * switch the map off, then runs DrawMapPass for the objects and DrawFrame for the fades and texts.
 * Both passes work inside a pushed attribute state, and kFades and m_fades are matched by index.
 */
#include "Glowmarsh/flow/MapScreen.h"

#include "Glowmarsh/core/GameObjectManager.h"
#include "Glowmarsh/core/MovieNames.h"
#include "Glowmarsh/level/Level.h"
#include "Glowmarsh/flow/LevelView.h"
#include "Glowmarsh/core/SessionHero.h"
#include "torvStatic/View/Camera.h"
#include "torvStatic/View/CameraList.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/View/ScreenMode2D.h"
#include "torvStatic/Textures/Texman.h"
#include "torvStatic/Movie/tfMovie.h"
#include "torvStatic/Movie/tfShape.h"
#include "torvStatic/Movie/tfShape2DText.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <cmath>
#include <string>

namespace {

constexpr float kDegreesToRadians = 0.017452007f;
constexpr float kHeadingOffset = -2.25f;  // how far ahead of the hero the map centres

// The objective lines under the map: objectives 1 to 3 and the bonus objective.
constexpr std::string_view kObjectiveTexts[] = {"MAP_OBJ_TEXT1", "MAP_OBJ_TEXT2", "MAP_OBJ_TEXT3", "MAP_OBJ_TEXTB"};

// An element that is missing, or that is not a text shape, is skipped silently, so a movie without
// one of the lines still shows the others.
void SetTextOf(tfMovie& movie, std::string_view element, std::string_view text)
{
    if (tfShape* found = movie.FindNextElement(element))
        if (tfShape2DText* line = found->AsText())
            line->SetElementText(text);
}

}  // namespace

// Each quad straddles one edge of the map's rectangle (150, 130)-(650, 470): the bottom fade runs
// from 108 to 172 across 130, the left one from 100 to 175 across 150. If DrawMapPass changes its
// rectangle, these must move with it.
const std::array<MapScreen::Fade, 4> MapScreen::kFades = {{
    {"MapFadeBottom", "Data\\UI\\Map\\Images\\Fade_Bottom.png", 100.0f, 108.0f, 700.0f, 172.0f},
    {"MapFadeTop", "Data\\UI\\Map\\Images\\Fade_Top.png", 100.0f, 428.0f, 700.0f, 492.0f},
    {"MapFadeLeft", "Data\\UI\\Map\\Images\\Fade_Left.png", 100.0f, 44.0f, 175.0f, 556.0f},
    {"MapFadeRight", "Data\\UI\\Map\\Images\\Fade_Right.png", 625.0f, 44.0f, 700.0f, 556.0f},
}};

MapScreen::MapScreen() = default;
// Defined here because the header only declares tfMovie, and unique_ptr needs the complete type to
// delete it.
MapScreen::~MapScreen() = default;

void MapScreen::LoadTextMovie(const EngineServices& services)
{
    m_textMovie = std::make_unique<tfMovie>();
    m_textMovie->Load(kTextMovieFile, services.textures, services.sounds);
}

void MapScreen::FillTexts(const Level& level)
{
    if (!m_textMovie)
        return;
    m_textMovie->ResetFindMarks();
    SetTextOf(*m_textMovie, "MAP_HEADING", level.Name());
    for (size_t line = 0; line < std::size(kObjectiveTexts); ++line) {
        const std::string& objective = level.Objective(line).text;
        // An empty objective is written as an empty text, without the dash, which also overwrites
        // what an earlier level left in the line.
        SetTextOf(*m_textMovie, kObjectiveTexts[line], objective.empty() ? std::string() : "- " + objective);
    }
}

void MapScreen::LoadFades(const EngineServices& services)
{
    // Neither LoadTexture nor UploadTexture is given the id, so the three calls for one fade must
    // stay together and in this order.
    for (size_t i = 0; i < kFades.size(); ++i) {
        m_fades[i].id = services.textures.CreateTexture(kFades[i].name, Texman::kBitmapTexture);
        services.textures.LoadTexture(kFades[i].file, 0);
        m_fades[i].glName = services.textures.UploadTexture(true);
    }
}

void MapScreen::Release(const EngineServices& services)
{
    if (m_textMovie) {
        m_textMovie->ReleaseResources(services.textures, services.sounds);
        m_textMovie.reset();
    }
    // The ids and GL names go back to 0, so a second Release frees nothing twice and DrawFrame
    // skips the fades.
    for (FadeTexture& fade : m_fades) {
        if (fade.id != 0)
            services.textures.ReleaseTexture(fade.id);
        fade = FadeTexture{};
    }
}

void MapScreen::Draw(const EngineServices& services, GameObjectManager& manager, SessionHero* hero, int width,
                     int height, bool paused)
{
    // Comes before the enabled test, so a cinematic that starts while the map is open removes it
    // in the same frame. Without a hero there is no cinematic to ask about.
    if (hero && hero->IsInCinematic()) {
        manager.SetMapEnabled(false);
        services.movies.HideMovie(MovieNames::kMap);
        services.movies.HideMovie("ZEP_MAP_TEXT");
    }
    if (!manager.IsMapEnabled())
        return;
    DrawMapPass(services, manager, hero, width, height);
    DrawFrame(services, width, height, paused);
}

// The map is seen through the active camera from above and behind the hero, centred a
// little ahead of it, in the rectangle (150, 130)-(650, 470) of the virtual screen.
void MapScreen::DrawMapPass(const EngineServices& services, GameObjectManager& manager, SessionHero* hero, int width,
                            int height) const
{
    // Saves the viewport, the matrix mode and the blend, depth and texture switches, but not the
    // matrices: the projection loaded below is still there after the pop.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    const Camera* camera = services.cameras.GetActiveCamera();
    if (camera)
        camera->Apply();
    // Pixels per unit of the virtual 800 x 600 screen. In a window of exactly that size the
    // viewport is 500 x 339 pixels at (150, 130); the rounded 1/600 and the cast to int cost the
    // last row.
    const float sx = static_cast<float>(width) * 0.00125f;
    const float sy = static_cast<float>(height) * 0.0016667f;
    glViewport(static_cast<int>(sx * 150.0f), static_cast<int>(sy * 130.0f),
               static_cast<int>(static_cast<float>(width) - sx * 300.0f),
               static_cast<int>(static_cast<float>(height) - sy * 260.0f));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(65.0, LevelView::AspectOf(width, height), 0.1, 1000.0);
    glMatrixMode(GL_MODELVIEW);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    if (hero) {
        const float heading = hero->GetHeading() * kDegreesToRadians;
        // At heading 0 the offset is (0, -2.25) in x and z; at 90 degrees it is about (-2.25, 0).
        // It has to be set before MapPass draws.
        manager.Map().offset.x = std::sin(heading) * kHeadingOffset;
        manager.Map().offset.z = std::cos(heading) * kHeadingOffset;
        if (camera) {
            // glTranslatef acts on the coordinates before the transforms already in the matrix.
            // With the eye at (4, 6, 9) and the hero at (1, 0, 3) the map moves by (3, 6, 6),
            // which carries the hero's position onto the eye.
            const Vector3 shift = camera->GetEye() - hero->GetPosition();
            glTranslatef(shift.x, shift.y, shift.z);
        }
    }
    manager.MapPass(services.textures, services.input, services.cameras);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glViewport(0, 0, width, height);
    glPopAttrib();
}

// The black fades that soften the map's edges, then the texts over everything.
void MapScreen::DrawFrame(const EngineServices& services, int width, int height, bool paused) const
{
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    SetScreenMode2D(width, height);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    for (size_t i = 0; i < kFades.size(); ++i) {
        if (m_fades[i].glName == 0)
            continue;  // a fade that would not load leaves its edge plain
        const Fade& fade = kFades[i];
        glBindTexture(GL_TEXTURE_2D, m_fades[i].glName);
        // Clamping keeps texture filtering from blending in texels of the opposite side, which
        // would show as a line along the fade's border.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBegin(GL_QUADS);
        glTexCoord2f(0.0f, 0.0f);
        glVertex3f(fade.left, fade.bottom, 1.0f);
        glTexCoord2f(1.0f, 0.0f);
        glVertex3f(fade.right, fade.bottom, 1.0f);
        glTexCoord2f(1.0f, 1.0f);
        glVertex3f(fade.right, fade.top, 1.0f);
        glTexCoord2f(0.0f, 1.0f);
        glVertex3f(fade.left, fade.top, 1.0f);
        glEnd();
    }
    if (m_textMovie)
        m_textMovie->Render(paused ? 1 : 0, width, height, services.frameRate, services.textures, services.sounds);
    glPopAttrib();
}
