#pragma once
#include "Glowmarsh/flow/PauseSwitch.h"
#include "Handover/SessionOutcome.h"
#include "torvStatic/Input/ControlBindings.h"

#include <cstdint>

struct EngineServices;

// What the pieces of one play session share. GameFlow owns it; the story, the level,
// the credits, the medal screen and the minimenu borrow it: the player's control
// bindings, the window size, the mission's score, the pause switch and the result.
struct SessionContext {
    // The points carried into the session and the medal thresholds, as the launcher
    // sent them.
    struct Score {
        int32_t points = 0;
        int32_t bronze = 0;
        int32_t silver = 0;
        int32_t gold = 0;
        int32_t green = 0;
    };

    ControlBindings bindings;
    int screenWidth = 800;
    int screenHeight = 600;
    Score score;
    PauseSwitch pause;
    bool done = false;
    int8_t result = 0;

    // Jump as the player's control type gives it: the key's action or the pad's button.
    bool JumpDown(const EngineServices& services) const;
    // False with the keyboard as the control type, whatever the pad does.
    bool JoystickButton(const EngineServices& services, uint8_t button) const;
    // Ends the session with `outcome`; with `writeEmptyRecord`, also leaves the all-zero
    // score.tmp that stories, the credits and the medal screen owe the launcher.
    void Finish(SessionOutcome outcome, bool writeEmptyRecord);
    // The movie stage over whatever is drawn, without depth test.
    void DrawStage(const EngineServices& services) const;
};
