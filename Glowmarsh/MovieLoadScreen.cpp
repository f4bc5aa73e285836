/*
 * Prepares three movies on the engine's movie stage and redraws whatever the stage shows as one
 * OpenGL frame. SetUp has to run first, since it loads the movies and takes from the settings the
 * frame size that later redraws pass to the stage; until then that size is 640 by 480.
 */
#include "Glowmarsh/MovieLoadScreen.h"

#include <GL/gl.h>

#include "Glowmarsh/VideoSettings.h"
#include "Platform/GameWindow.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/MovieStage.h"
#include "torvStatic/SettingsFile.h"

void MovieLoadScreen::SetUp(const EngineServices& services)
{
    const VideoSettings video = VideoSettings::Read(kSettingsFile);
    m_screenWidth = video.width;
    m_screenHeight = video.height;
    MovieStage& stage = services.movies;
    stage.LoadMovie(kCursorMovie, "Data\\UI\\Common\\ZEP_Cursor.tfm", services.textures, services.sounds,
        services.input);
    stage.LoadMovie(kObjectivesMovie, "Data\\UI\\LevelMan\\ZEP_LEVEL_OBJ.tfm", services.textures, services.sounds,
        services.input);
    stage.LoadMovie(kLoadingMovie, "Data\\UI\\LevelMan\\ZEP_LEVEL_LOAD.tfm", services.textures, services.sounds,
        services.input);
    stage.ShowMovie(kLoadingMovie);
    stage.ShowMovie(kObjectivesMovie);
}

void MovieLoadScreen::SetText(std::string_view, std::string_view) {}

void MovieLoadScreen::SetProgressRange(float, float, float) {}

void MovieLoadScreen::StepAndRedraw(const EngineServices& services)
{
    if (!m_window)
        return;  // no window, no GL context to draw with
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glPushMatrix();
    glDisable(GL_DEPTH_TEST);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    services.movies.Render(m_screenWidth, m_screenHeight, services.frameRate, services.textures, services.sounds);
    glPopAttrib();
    // Depth testing was already off when the attributes were pushed, so the pop brings it back as
    // off and it has to be switched on here.
    glEnable(GL_DEPTH_TEST);
    glPopMatrix();
    glFlush();
    m_window->SwapBuffers();
}
