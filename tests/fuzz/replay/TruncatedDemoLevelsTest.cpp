// Every installed demo level (the files the build put in Data/Levels) cut short at many
// points, chosen by a fixed seed so a failure repeats, and loaded as the game loads a
// level: through the class table and the real builders, on the demo content, with a real
// object manager. The level file's header says how many records follow, so every cut
// must be refused (the load names its fault, which the game shows the player before it
// ends the session) after building at most what the whole file builds, never read past
// its bytes (the sanitizers watch) nor crash. The whole file loads without a fault.
#include "BuildPaths.h"
#include "Glowmarsh/FakeServices.h"
#include "Glowmarsh/core/GameObjectManager.h"
#include "Glowmarsh/level/Level.h"
#include "Glowmarsh/level/LevelHeader.h"
#include "Glowmarsh/level/RecordingLoadScreen.h"
#include "Glowmarsh/objects/LevelClassTable.h"
#include "Platform/GameFile.h"
#include "fuzz/FuzzFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kRandomCuts = 12;

struct Loaded {
    std::string fault;
    size_t objects = 0;
};

Loaded LoadLevel(std::span<const uint8_t> bytes)
{
    FakeServices fake;
    Loaded loaded;
    {
        GameObjectManager manager;
        Level level;
        level.SetLoadScreen(std::make_unique<RecordingLoadScreen>());
        level.SetUpLoadScreen(fake.Services(), &manager);
        level.ParseMap(bytes, fake.Services(), true, Vector3());
        loaded.fault = level.LoadFault();
        loaded.objects = manager.ObjectCount();
        manager.RemoveAll(fake.Services());
    }
    fake.movies.UnloadAll(fake.textures, fake.sounds);
    fake.models.ReleaseAll(fake.textures);
    fake.textures.ReleaseAll();
    return loaded;
}

// The cut points of a file of `size` bytes: inside the header, right after it, the last
// byte dropped, and kRandomCuts more drawn by the seeded generator.
std::set<size_t> CutPoints(size_t size, std::mt19937& dice)
{
    std::set<size_t> cuts = {0, 1, LevelHeader::kBytes - 1, LevelHeader::kBytes, size - 1};
    std::uniform_int_distribution<size_t> anywhere(1, size - 1);
    while (cuts.size() < kRandomCuts + 5)
        cuts.insert(anywhere(dice));
    return cuts;
}

TEST(TruncatedDemoLevels, EveryCutIsRefusedCleanlyAndTheWholeFileLoads)
{
    RegisterLevelClasses();
    std::set<fs::path> levels;  // in a fixed order, so a failure repeats
    for (const auto& entry : fs::directory_iterator(fs::path(GLOWMARSH_INSTALL_DIR) / "Data/Levels"))
        if (entry.path().extension() == ".map")
            levels.insert(entry.path());
    ASSERT_GE(levels.size(), 10u) << "the demo levels, the credits and the special scenes";
    FuzzFolder::UseDemoContent();

    std::mt19937 dice(48);
    for (const fs::path& file : levels) {
        SCOPED_TRACE(file.filename().string());
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(ReadGameFile(file.string(), bytes));
        ASSERT_GT(bytes.size(), LevelHeader::kBytes);
        const Loaded whole = LoadLevel(bytes);
        EXPECT_EQ(whole.fault, "");
        for (size_t cut : CutPoints(bytes.size(), dice)) {
            SCOPED_TRACE("cut at byte " + std::to_string(cut));
            const Loaded part = LoadLevel(std::span<const uint8_t>(bytes).first(cut));
            EXPECT_NE(part.fault, "") << "a cut file loaded as if whole";
            EXPECT_LE(part.objects, whole.objects);
            if (cut < LevelHeader::kBytes) {
                EXPECT_EQ(part.objects, 0u) << "objects built without a whole header";
            }
        }
    }
}

}  // namespace
