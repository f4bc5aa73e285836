/*
 * Runs the objectives and loading screens on the movie stage. SetUp loads the movies and keeps
 * bare pointers to their text and progress elements; the other methods work through those
 * pointers, so texts and ranges given before SetUp are lost. The movies own the elements, so the
 * pointers are good only while the movies stay loaded.
 */
#include "Glowmarsh/level/MovieLoadScreen.h"

#include <GL/gl.h>

#include "Glowmarsh/core/MovieNames.h"
#include "Glowmarsh/core/VideoSettings.h"
#include "Platform/GameWindow.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Movie/MovieStage.h"
#include "Base/SettingsFile.h"
#include "torvStatic/Movie/tfMultiLineText.h"
#include "torvStatic/Movie/tfProgress.h"
#include "torvStatic/Movie/tfShape2DText.h"

namespace {

// The objectives screen's texts, in the order their elements are looked up.
constexpr std::string_view kTextElementNames[] = {
    "LEVEL_OBJ_LEVELDIFFICULTY", "LEVEL_OBJ_LEVELNNAME", "LEVEL_OBJ_LEVELTIME",
    "LEVEL_OBJ_WUMPSAVE",        "LEVEL_OBJ_OBJECTIVE1", "LEVEL_OBJ_OBJECTIVE2",
    "LEVEL_OBJ_OBJECTIVE3",      "LEVEL_OBJ_OBJECTIVEBONUS", "LEVEL_OBJ_HINT",
};

void GiveText(tfShape* element, std::string_view text)
{
    if (!element)
        return;
    if (tfShape2DText* line = element->AsText())
        line->SetElementText(text);
    else if (tfMultiLineText* lines = element->AsMultiLineText())
        lines->SetText(text);
}

}  // namespace

void MovieLoadScreen::SetUp(const EngineServices& services)
{
    // The size is read once here and kept for each redraw; a later change in the settings file has
    // no effect until SetUp runs again.
    const VideoSettings video = VideoSettings::Read(kSettingsFile);
    m_screenWidth = video.width;
    m_screenHeight = video.height;
    MovieStage& stage = services.movies;
    stage.LoadMovie(MovieNames::kCursor, MovieNames::kCursorFile, services.textures, services.sounds, services.input);
    stage.LoadMovie(kObjectivesMovie, "Data\\UI\\LevelMan\\ZEP_LEVEL_OBJ.tfm", services.textures, services.sounds,
        services.input);
    stage.LoadMovie(kLoadingMovie, "Data\\UI\\LevelMan\\ZEP_LEVEL_LOAD.tfm", services.textures, services.sounds,
        services.input);
    stage.ShowMovie(kLoadingMovie);
    stage.ShowMovie(kObjectivesMovie);

    // Every text name stands twice in the movie; both copies get the text.
    static_assert(std::size(kTextElementNames) == kTextElements);
    // The find marks are cleared once per name but not between the two lookups, so the second
    // lookup goes on to the second copy instead of finding the first again.
    for (size_t i = 0; i < kTextElements; ++i) {
        m_texts[i].name = kTextElementNames[i];
        stage.ResetFindMarks();
        for (tfShape*& copy : m_texts[i].copies)
            copy = stage.FindNextElement(kObjectivesMovie, kTextElementNames[i]);
    }
    stage.ResetFindMarks();
    tfShape* progress = stage.FindNextElement(kLoadingMovie, kProgressElement);
    // A null here is what HasProgress reports, whether the element is absent or of another kind.
    m_progress = progress ? progress->AsProgress() : nullptr;
}

// Names must match exactly; one that is not in the table changes nothing.
void MovieLoadScreen::SetText(std::string_view element, std::string_view text)
{
    for (const TextCopies& texts : m_texts)
        if (texts.name == element)
            for (tfShape* copy : texts.copies)
                GiveText(copy, text);
}

void MovieLoadScreen::SetProgressRange(float minimum, float maximum, float step)
{
    if (!m_progress)
        return;
    m_progress->SetMinimum(minimum);
    m_progress->SetMaximum(maximum);
    m_progress->SetStep(step);
}

void MovieLoadScreen::StepAndRedraw(const EngineServices& services)
{
    // The bar advances even when there is no window to draw in.
    if (m_progress)
        m_progress->Step();  // before the redraw: the first picture already shows one step
    if (!m_window)
        return;  // no window, no GL context to draw with
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    // Movie drawing may change the current matrix; the pop brings back the identity loaded just
    // above, not the matrix the caller had.
    glPushMatrix();
    // With the depth test off, later drawing covers earlier drawing whatever its depth.
    glDisable(GL_DEPTH_TEST);
    // Saved after the depth test went off, so the pop restores it as off and the glEnable below is
    // needed. Depth testing is therefore on afterwards, whatever it was before the call.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    services.movies.Render(m_screenWidth, m_screenHeight, services.frameRate, services.textures, services.sounds);
    glPopAttrib();
    glEnable(GL_DEPTH_TEST);
    glPopMatrix();
    glFlush();
    m_window->SwapBuffers();
}
