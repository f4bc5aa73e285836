#pragma once
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "MiniGameScene.h"
#include "torvStatic/Maths/Vector3.h"

// One timed puzzle of class Game at the origin (heading 0, its start box toward +z),
// with its end caps and its completion message to "Target" (11005), the hero away
// from it: loaded from its record with the puzzles' screens, started by stepping into
// the start box, and run out of time to its lose screen.
template <typename Game>
class TimedPuzzleScene : public MiniGameScene {
public:
    // The record type and name, where in the start box the hero steps, and how long the
    // way into play may take.
    TimedPuzzleScene(std::string type, std::string name, float startZ, uint32_t startDeadlineMs)
        : m_type(std::move(type)), m_name(std::move(name)), m_startZ(startZ), m_startDeadlineMs(startDeadlineMs)
    {
    }

    // The record at difficulty `level` with `fields` (lines of its own) after it, the
    // random numbers seeded with `seed`; the game's models are written before.
    bool LoadPuzzle(const std::string& level, const std::string& fields, unsigned seed)
    {
        LoadPuzzleScreens();
        std::srand(seed);
        const std::string record = "record " + m_type + " {\n    name = \"" + m_name +
                                   "\"\n    end_caps = 1\n    puzzle_level = " + level + "\n" + fields +
                                   "    message_flag = 1\n    message_target = \"Target\"\n"
                                   "    message_id = 11005\n}\n";
        if (!MiniGameScene::Load(record))
            return false;
        game = scene.Find<Game>(m_name);
        return game != nullptr;
    }

    bool StartByStepping()
    {
        scene.PlaceHero(Vector3(0.0f, 0.0f, m_startZ));
        return RunUntil([this] { return game->Phase() == Game::kPlay; }, m_startDeadlineMs);
    }

    // Past the time limit, to the lose screen's choice.
    bool TimeOut(int32_t timeLimitMs, uint32_t deadlineMs)
    {
        scene.harness.fake.AdvanceMs(static_cast<uint32_t>(timeLimitMs) + 1000);
        return RunUntil([this] { return game->Phase() == Game::kLoseChoice; }, deadlineMs);
    }

    Game* game = nullptr;

private:
    std::string m_type;
    std::string m_name;
    float m_startZ;
    uint32_t m_startDeadlineMs;
};
