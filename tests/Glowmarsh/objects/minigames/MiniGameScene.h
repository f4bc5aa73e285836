#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>

#include "Base/Content/MiniGameContent.h"
#include "Glowmarsh/objects/scripting/TriggerScene.h"
#include "support/InstallationFolder.h"

class Camera;

// A level for one mini-game's headless tests: the real hero on a floor, a target for
// the completion message (11005 "Target"), a level camera run once a frame as the game
// flow runs it, and the game's models as the model maker writes them, in an
// installation folder of its own.
class MiniGameScene {
public:
    // Writes the models (by their content entries) under data/Models/<folder>/.
    void WriteModels(std::initializer_list<MiniGameContent::Model> models);
    // The timed puzzles' screens the game flow loads with every level (the win and lose
    // screens, the fades, the time bar, the wide screen), from the demo's hand-written
    // movies, and any movies named after them (name, file).
    void LoadPuzzleScreens(std::initializer_list<MiniGameContent::NamedFile> more = {});
    // Builds the record text into a level of that difficulty; false when it fails.
    bool Load(std::string_view records, int difficulty = 1);

    void Frame();
    bool RunUntil(const std::function<bool()>& condition, uint32_t deadlineMs);
    void RunMs(uint32_t ms);
    double NowMs() const { return scene.harness.NowMs(); }
    void Press(int action) { scene.harness.Press(action); }

    InstallationFolder folder;
    TriggerScene scene;
    Camera* camera = nullptr;
};
