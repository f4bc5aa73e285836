// The fourth demo level's sequence machine as the level places it, on the sequence file
// the demo ships: a steady player, not a flawless one, lifts the bat to the top within
// the machine's time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "BuildPaths.h"
#include "Glowmarsh/core/MessageIds.h"
#include "SequenceScene.h"
#include "torvStatic/Movie/tfShape.h"

namespace {

namespace fs = std::filesystem;

// The fields of the level's sequence machine that make its game (difficulty, mode, file
// and time), as Level04.txt holds them; its name and place are the scene's.
std::string MachineFields()
{
    std::ifstream in(fs::path(GLOWMARSH_SOURCE_DIR) / "data/levels/Level04.txt");
    std::stringstream text;
    text << in.rdbuf();
    const std::string level = text.str();
    const size_t start = level.find("record SequenceGame {");
    if (start == std::string::npos)
        return {};
    std::istringstream record(level.substr(start, level.find("\n}", start) - start));
    std::string fields, line;
    std::getline(record, line);  // the record's head
    while (std::getline(record, line))
        for (const char* kept : {"puzzle_level", "sequence_mode", "sequence_file", "time_limit"})
            if (line.find(kept) != std::string::npos)
                fields += line + "\n";
    return fields;
}

}  // namespace

// The player presses each icon's control once as it crosses the circle: every press
// inside the excellent window, one in two inside the perfect one, and no key while a doom
// icon passes. With a perfect press worth two steps of the bat and an excellent one, one
// step, the sequence must bring enough icons to the circle within the time limit.
TEST(DemoSequenceMachine, ASteadyPlayerLiftsTheBatToTheTopInTime)
{
    SequenceScene s;
    fs::create_directories(s.folder / "Data/Levels");
    fs::copy_file(fs::path(GLOWMARSH_INSTALL_DIR) / "Data/Levels/Level04.seq", s.folder / "Data/Levels/Level04.seq");
    const std::string fields = MachineFields();
    ASSERT_NE(fields.find("Level04.seq"), std::string::npos) << fields;
    ASSERT_TRUE(s.Load(fields));
    s.scene.harness.Post(MessageIds::kSequenceGame + 10, "Machine");
    ASSERT_TRUE(s.RunToState(SequenceGame::kPlay, 30000)) << s.game->GameState();
    EXPECT_EQ(s.game->TimeLimitMs(), 120000.0f);

    const SequenceRules& rules = s.game->Rules();
    int presses = 0;
    const auto pressOnce = [&] {
        for (size_t i = 0; i < SequenceBoard::kSlots; ++i) {
            const SequenceBoard::Slot& slot = s.game->Board().SlotAt(i);
            if (!slot.active || !slot.elements[0] || slot.judged)
                continue;
            const float x = slot.elements[0]->X();  // graded at the next update
            const int action = SequenceScene::ActionFor(static_cast<SequenceIcon>(slot.code));
            if (static_cast<SequenceIcon>(slot.code) == SequenceIcon::Doom && SequenceRules::kDoomWindow.Holds(x))
                return;
            // A perfect press as soon as the icon is in its window; an excellent one late,
            // once it has left the perfect window on the near side.
            const bool perfect = presses % 2 == 0;
            const bool due = perfect ? rules.windows[0].Holds(x) : rules.windows[1].Holds(x) && x < rules.windows[0].low;
            if (action >= 0 && due) {
                s.scene.harness.Press(action);
                ++presses;
                return;
            }
        }
    };
    ASSERT_TRUE(s.RunUntil([&] {
        pressOnce();
        return s.game->GameState() != SequenceGame::kPlay;
    }, 130000));
    EXPECT_GE(s.game->Board().Gauge(), SequenceBoard::kGaugeWon)
        << presses << " presses in " << s.game->PlayElapsedMs() << " ms";
    EXPECT_LT(s.game->PlayElapsedMs(), 120000.0);
}
