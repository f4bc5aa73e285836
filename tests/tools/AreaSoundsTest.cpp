// The areas' sound sets: every sound file a content header names has its recipe, lands
// where the game finds it, and sounds as it did when the recipes were lists of their own.
#include "Base/Content/DeviceContent.h"
#include "Base/Content/MiniGameContent.h"
#include "Base/Content/ObstacleContent.h"
#include "Base/Content/PathContent.h"
#include "tools/mksound/AreaSounds.h"
#include "tools/mksound/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace {

// Both tests that walk whole sets fetch them here. A set that can't be built records a failure
// naming the set and whatever AreaSounds::Set put in the missing string, then comes back as an
// empty vector instead of ending the test. The caller must therefore cope with no recipes: the
// header test stops at its size check, the checksum test at the first path it can't find.
std::vector<SoundRecipe> SetOf(const std::string& name)
{
    std::string missing;
    const auto recipes = AreaSounds::Set(name, missing);
    EXPECT_TRUE(recipes.has_value()) << name << ": " << missing;
    return recipes.value_or(std::vector<SoundRecipe>{});
}

// FNV-1a over the samples as the encoder gets them, rounded to 16 bits.
uint32_t Checksum(const std::vector<float>& samples)
{
    // The hash starts at the FNV offset basis, so an empty vector gives 2166136261. The 32-bit
    // multiply below is meant to wrap: unsigned overflow is defined, and FNV-1a works modulo 2^32.
    uint32_t hash = 2166136261u;
    for (const float sample : samples) {
        // Samples are expected within -1 to 1, since nothing clamps them here. 0.5 becomes
        // 16383.5, which lround takes away from zero to 16384, or 0x4000; -1 becomes -32767, or
        // 0x8001 once unsigned. Differences too small to move a sample to another 16-bit step
        // leave the checksum alone.
        const auto quantised = static_cast<uint16_t>(static_cast<int16_t>(std::lround(sample * 32767.0f)));
        // The low byte goes in first whatever the host's byte order, so the recorded checksums
        // hold on every machine: 0x4000 is hashed as 0x00, then 0x40.
        for (const uint8_t byte : {static_cast<uint8_t>(quantised), static_cast<uint8_t>(quantised >> 8)}) {
            hash ^= byte;
            hash *= 16777619u;
        }
    }
    return hash;
}

}  // namespace

// The comparison goes by position: recipe i must be the one for file i of the header's list, so a
// set with the right files in another order fails too. A new file in a header needs its recipe at
// the same place in the set.
TEST(AreaSounds, EachSetMakesExactlyTheSoundFilesItsHeaderNames)
{
    struct Case {
        const char* set;
        std::vector<std::string_view> files;
    };
    // Each list is kept in one named object because the cases below take begin() and end()
    // separately, and both iterators must belong to the same range.
    constexpr auto kPathSounds = PathContent::SoundFiles();
    constexpr auto kObstacleSounds = ObstacleContent::SoundFiles();
    constexpr auto kDeviceSounds = DeviceContent::SoundFiles();
    constexpr auto kMiniGameSounds = MiniGameContent::SoundFiles();
    const Case cases[] = {
        {"paths", {kPathSounds.begin(), kPathSounds.end()}},
        {"obstacles", {kObstacleSounds.begin(), kObstacleSounds.end()}},
        {"devices", {kDeviceSounds.begin(), kDeviceSounds.end()}},
        {"minigames", {kMiniGameSounds.begin(), kMiniGameSounds.end()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        const std::vector<SoundRecipe> recipes = SetOf(c.set);
        // A differing count ends the test here, before the loop can index past the end of the
        // shorter list; the sets after this one then go unchecked.
        ASSERT_EQ(recipes.size(), c.files.size());
        for (size_t i = 0; i < recipes.size(); ++i) {
            EXPECT_EQ(recipes[i].path, AreaSounds::InstallPath(c.files[i]));
            EXPECT_TRUE(SoundSynth::Knows(recipes[i].kind)) << recipes[i].kind;
        }
    }
    // Set returns no value both for a name it doesn't know and for a file without a recipe. The
    // string tells the two apart, so it starts out empty here and must stay so.
    std::string missing;
    EXPECT_FALSE(AreaSounds::Set("hero", missing).has_value());
    EXPECT_TRUE(missing.empty()) << "an unknown set, not a missing recipe";
}

// The rule the cases pin down: backslashes become slashes, and a first folder spelled "data" in
// whatever case becomes "Data". The match is on the whole folder name, so "database" stays as it
// is, and on the first place only, so the "data" inside "Sound\data" keeps its small letter. The
// case of the rest of the path is left alone.
TEST(AreaSounds, AFileLandsInTheInstallationsOneDataFolderHoweverTheGameSpellsIt)
{
    struct Case {
        const char* game;
        const char* installed;
    };
    const Case cases[] = {
        {"data\\Sound\\Obstacles\\Bug_Bomb.ogg", "Data/Sound/Obstacles/Bug_Bomb.ogg"},
        {"Data\\Sound\\Puzzles\\Hammer_Swish.ogg", "Data/Sound/Puzzles/Hammer_Swish.ogg"},
        {"DATA\\Sound\\x.ogg", "Data/Sound/x.ogg"},
        {"database\\x.ogg", "database/x.ogg"},
        {"Sound\\data\\x.ogg", "Sound/data/x.ogg"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AreaSounds::InstallPath(c.game), c.installed) << c.game;
}

// The samples of the files the recipe lists made before the areas' headers named them:
// the move changed no sound (the synthesiser's noise is seeded from the installed path,
// so a file landing elsewhere would change too).
TEST(AreaSounds, TheSetsSoundAsTheRecipeListsDid)
{
    struct Case {
        const char* path;
        size_t samples;
        uint32_t checksum;
    };
    // Rows are looked up by path, so their order is free. Only the files listed here are compared:
    // a recipe without a row passes unnoticed. A deliberate change to a sound, or to its installed
    // path, needs its row renewed.
    const Case cases[] = {
        {"Data/Sound/Obstacles/Bug_Bomb.ogg", 17640, 0x74ebc510},
        {"Data/Sound/Obstacles/Fobs_Start.ogg", 13230, 0xefa2e9d8},
        {"Data/Sound/Obstacles/Fobs_Loop.ogg", 33075, 0x4b778084},
        {"Data/Sound/Obstacles/Fan_Loop.ogg", 26460, 0xf3331e8f},
        {"Data/Sound/Obstacles/Fan_Start.ogg", 15435, 0x1ccae757},
        {"Data/Sound/Obstacles/Fan_Stop.ogg", 15435, 0x4090916e},
        {"Data/Sound/Puzzles/Hammer_Swish.ogg", 8820, 0x6769d6a6},
        {"Data/Sound/Obstacles/Rock_Stomp.ogg", 17640, 0x544d8738},
        {"Data/Sound/Obstacles/Rock_Bounce.ogg", 7717, 0x8062910d},
        {"Data/Sound/Obstacles/Rock_Dodge_Rumble.ogg", 35280, 0x48df868c},
        {"Data/Sound/Prisons/Prison_Spikes_Gate_open.ogg", 26460, 0x0f880b81},
        {"Data/Sound/Prisons/Prison_Spike_Gates_Open.ogg", 30870, 0x9aa031fa},
        {"Data/Sound/Prisons/Prison_Crush_Gates_Open.ogg", 39690, 0x1660af4d},
        {"Data/Sound/Prisons/prison_Gate_Fall.ogg", 33075, 0x4dff797c},
        {"Data/Sound/Prisons/Prison_5Man_open.ogg", 44100, 0x16873a7f},
        {"Data/Sound/Prisons/Prison_Spikes_Fall.ogg", 17640, 0xa9d04eb5},
        {"Data/Sound/Prisons/Prison_Spike_Fall.ogg", 17640, 0xf0b84c33},
        {"Data/Sound/Prisons/Prison_Crush.ogg", 26460, 0x6659cdfa},
        {"Data/Sound/Prisons/Prison_Blades_Spin.ogg", 66150, 0x5021cfe8},
        {"Data/Sound/Music/Fanfare_Puzzle_Solve.ogg", 55125, 0x16d1e36b},
        {"Data/Sound/Puzzles/Button_In.ogg", 4410, 0x562f4a1f},
        {"Data/Sound/Puzzles/Button_Out.ogg", 4410, 0x1f97c509},
        {"Data/Sound/Puzzles/Lever_Pull_Press.ogg", 11025, 0xd94e6430},
        {"Data/Sound/Puzzles/Lever_Pull_Toggle.ogg", 11025, 0x842152c7},
        {"Data/Sound/PowerUps/Powerup_Health.ogg", 13230, 0x6a9349d7},
        {"Data/Sound/PowerUps/Powerup_Points.ogg", 11025, 0xe5baae54},
        {"Data/Sound/PowerUps/PowerUp_Time.ogg", 15435, 0x9df7fead},
        {"Data/Sound/Obstacles/Bombfuse.ogg", 66150, 0xddc3f4d5},
        {"Data/Sound/Obstacles/Bombexplode.ogg", 33075, 0xedbf9488},
        {"Data/Sound/Obstacles/Fan_Loop2.ogg", 44100, 0xb1325361},
        {"Data/Sound/Puzzles/Perfect_Hit.ogg", 5513, 0xa9a5d232},
        {"Data/Sound/Puzzles/Excellent_Hit.ogg", 5513, 0x0e464c99},
        {"Data/Sound/Puzzles/Good_Hit.ogg", 5513, 0x8599fda4},
        {"Data/Sound/Puzzles/Bad_Hit.ogg", 5513, 0xa105f2e8},
        {"Data/Sound/Puzzles/No_Hit.ogg", 6615, 0xb9887cac},
        {"Data/Sound/Puzzles/Doom_Hit.ogg", 11025, 0x5690b537},
        {"Data/Sound/Puzzles/clank1.ogg", 4410, 0xdd4a794c},
        {"Data/Sound/Puzzles/Pull_Block.ogg", 7717, 0xc934e12f},
        {"Data/Sound/Puzzles/Push_Block.ogg", 7717, 0x02e8a274},
        {"Data/Sound/Puzzles/Pairing_Open.ogg", 33075, 0xee927632},
        {"Data/Sound/Puzzles/Pairing_Close.ogg", 33075, 0xf2fff2c1},
        {"Data/Sound/Music/FanFareCorrect.ogg", 26460, 0x652a76ca},
        {"Data/Sound/Bat/Attackstart.ogg", 44100, 0x65dac950},
        {"Data/Sound/Bat/Attack.ogg", 88200, 0x4d9dba0e},
        {"Data/Sound/Bat/AttackVictory.ogg", 55125, 0xcf28ddbf},
        {"Data/Sound/Bat/Bat_Die_02.ogg", 13230, 0x9e232caf},
        {"Data/Sound/Bat/Bat_Screech.ogg", 11025, 0x6b68282b},
        {"Data/Sound/Obstacles/CrossBow_Fire.ogg", 6615, 0x9c235682},
        {"Data/Sound/Obstacles/Crossbow_Rotate.ogg", 8820, 0x5fc8cc01},
        {"Data/Sound/Obstacles/Walkway_Rotate_01.ogg", 17640, 0xd12d325b},
        {"Data/Sound/Puzzles/Hammer_Red.ogg", 9923, 0xa8109863},
        {"Data/Sound/Puzzles/Hammer_Green.ogg", 9923, 0x4aa32b91},
        {"Data/Sound/Puzzles/Hammer_Blue.ogg", 9923, 0x3941c9d8},
        {"Data/Sound/Puzzles/Hammer_Yellow.ogg", 9923, 0xb249242f},
        {"Data/Sound/Music/FanFare_Not_Good.ogg", 33075, 0xef0308d2},
        {"Data/Sound/Obstacles/Gem_Tri.ogg", 6615, 0x55dbd658},
        {"Data/Sound/Puzzles/Trolley_Move.ogg", 6615, 0x0547e70c},
        {"Data/Sound/Puzzles/Trolley_Rotate.ogg", 4410, 0x8b3299f9},
        {"Data/Sound/Puzzles/Brick_Drop_01.ogg", 5513, 0x1a0be7f7},
        {"Data/Sound/Puzzles/Brick_Drop_02.ogg", 5513, 0x2c8121e3},
        {"Data/Sound/Puzzles/Brick_Drop_03.ogg", 5513, 0x94e64a0d},
        {"Data/Sound/Puzzles/Teleport01.ogg", 13230, 0xedfde7c4},
        {"Data/Sound/Obstacles/Rock_Drop.ogg", 6615, 0xa4e06469},
        {"Data/Sound/Puzzles/Drawbridge_Close.ogg", 33075, 0xb892c62c},
        {"Data/Sound/Puzzles/Move_Puzzle_Start.ogg", 22050, 0x092ed309},
        {"Data/Sound/Puzzles/Click_Soft.ogg", 1764, 0x3cd8b72a},
    };
    // The four sets are pooled because a row doesn't say which set its file belongs to; "Puzzles"
    // files, for instance, needn't all come from one header.
    std::vector<SoundRecipe> all;
    for (const char* set : {"paths", "obstacles", "devices", "minigames"}) {
        const std::vector<SoundRecipe> recipes = SetOf(set);
        all.insert(all.end(), recipes.begin(), recipes.end());
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The first recipe with the path wins, so if two sets ever named the same file, only the
        // earlier set's version would be rendered and compared.
        const auto recipe = std::find_if(all.begin(), all.end(), [&](const SoundRecipe& r) { return r.path == c.path; });
        // This has to be fatal: the render below dereferences the iterator, which must not be the
        // end.
        ASSERT_NE(recipe, all.end());
        const std::vector<float> samples = SoundSynth::Render(*recipe);
        // The checksum takes in the samples one after another, so a changed length would nearly
        // always upset it as well. Checking the count apart shows whether a failure is a matter of
        // duration or of the sound itself, and as neither check is fatal, both results are
        // reported and the remaining files are still tried.
        EXPECT_EQ(samples.size(), c.samples);
        EXPECT_EQ(Checksum(samples), c.checksum);
    }
}
