/*
 * Answers jump and pad-button queries by the player's control type, records how a session ended
 * and draws the movie stage.
 */
#include "Glowmarsh/flow/SessionContext.h"

#include "Glowmarsh/flow/GameActions.h"
#include "Handover/SessionResult.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Movie/MovieStage.h"

#include <GL/gl.h>

#include <cstdio>

bool SessionContext::JumpDown(const EngineServices& services) const
{
    if (bindings.controlType == ControlBindings::kJoystick)
        return services.input.IsJoystickButtonDown(bindings.jumpButton);
    return GameAction::IsDown(services, GameAction::kJump);
}

bool SessionContext::JoystickButton(const EngineServices& services, uint8_t button) const
{
    return bindings.controlType == ControlBindings::kJoystick && services.input.IsJoystickButtonDown(button);
}

// Sessions other than levels leave an all-zero score.tmp: the launcher reads one
// after every session, and a level writes its own when it is won.
void SessionContext::Finish(SessionOutcome outcome, bool writeEmptyRecord)
{
    // A later call replaces the result of an earlier one; nothing here checks whether the session
    // is already done.
    result = static_cast<int8_t>(outcome);
    done = true;
    if (writeEmptyRecord && !SessionResult{}.Write())
        std::fprintf(stderr, "GameFlow: [%s] cannot be written\n", SessionResult::kFile);
}

void SessionContext::DrawStage(const EngineServices& services) const
{
    glPushMatrix();
    glDisable(GL_DEPTH_TEST);
    // The attributes are saved with the depth test already off, so glPopAttrib brings it back off.
    // The explicit glEnable that follows leaves it on, whatever it was before the call.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    services.movies.Render(screenWidth, screenHeight, services.frameRate, services.textures, services.sounds);
    glPopAttrib();
    glEnable(GL_DEPTH_TEST);
    glPopMatrix();
}
