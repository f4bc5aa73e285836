#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "Glowmarsh/core/MessageIds.h"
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
    // The message that starts the machine from anywhere, as a trigger would.
    static constexpr int32_t kStart = MessageIds::kSequenceGame + 10;
    // The machine most tests play: level 1 reading Data/Levels/Test.seq, 90 seconds,
    // its completion to "Target".
    static constexpr const char* kFileMachine =
        "    puzzle_level = 1\n"
        "    sequence_mode = 102\n"  // 'f': read the file
        "    sequence_file = \"Data\\\\Levels\\\\Test.seq\"\n"
        "    time_limit = 90\n"
        "    message_flag = 1\n"
        "    message_target = \"Target\"\n"
        "    message_id = 11005\n";
    // Every kind of icon a file can hold, doom among them.
    static constexpr std::string_view kEveryIcon = "UDRL12 KUDLR21 URDL K DLUR12";

    // kFileMachine reading every icon at speed 200, spacing 80, in 60 seconds.
    bool LoadFileMachine();
    // Starts the game by its message and runs into play.
    bool Start();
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
