#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "Glowmarsh/objects/minigames/SequenceGame.h"
#include "Glowmarsh/objects/scripting/TriggerScene.h"
#include "support/InstallationFolder.h"

class Camera;

// A level with a sequence machine named "Machine" at the origin, the real hero on a
// floor, a target for its completion message and the game's screens as the demo ships
// them, in an installation folder of its own with the .seq file the test writes. The
// level's camera glides as the game flow's does, once a frame.
class SequenceScene {
public:
    // The machine's record fields besides its name (levelmap's text form).
    bool Load(std::string_view machineFields);
    // Writes Data/Levels/<name> with the content tool's writer.
    void WriteSequence(const std::string& name, int speed, int seconds, int spacing, std::string_view steps);

    void Frame();
    bool RunUntil(const std::function<bool()>& condition, uint32_t deadlineMs);
    // Runs until the game reaches the state; false when the deadline passed first.
    bool RunToState(int32_t state, uint32_t deadlineMs);
    // The control a player presses for an icon (none for doom and the blank).
    static int ActionFor(SequenceIcon icon);
    // Presses, for the next frame, the control of the icon that will be graded in a
    // window of `rules` then (a perfect press), nothing while a doom icon is near.
    void PlayPerfectly();

    InstallationFolder folder;
    TriggerScene scene;
    SequenceGame* game = nullptr;
    Camera* camera = nullptr;
};
