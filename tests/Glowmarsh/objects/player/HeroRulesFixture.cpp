/*
 * Builds a throwaway installation in a temporary folder, loads a level with the hero in it, and
 * gives the rule tests questions to ask about the outcome. SetUp fills the folder and makes it the
 * process's working directory, which TearDown puts back. A test calls LoadLevel first, since the
 * death scene helper dereferences the hero it finds. The other helpers read what frames have left
 * behind: the movie stage, the sound mixer and the score file on disk.
 */
#include "Glowmarsh/objects/player/HeroRulesFixture.h"

#include <fstream>

#include "Base/ByteReader.h"
#include "BuildPaths.h"
#include "Glowmarsh/core/MovieNames.h"
#include "Glowmarsh/objects/player/ProbeFloor.h"
#include "support/HeroProbe.h"
#include "support/TestSounds.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/Movie/tfShape.h"
#include "torvStatic/Movie/tfShape2DText.h"
#include "torvStatic/Sound/SoundManager.h"
#include "torvStatic/Sound/SoundObject.h"

namespace {

// The screens of a level the flow loads, as far as the hero's rules show them.
constexpr std::pair<std::string_view, std::string_view> kFlowMovies[] = {
    {MovieNames::kBlackIn, "Data\\UI\\Common\\ZEP_BlackIn.tfm"},
    {MovieNames::kLevelWinBlackIn, "Data\\UI\\Common\\ZEP_LevelWin_BlackIn.tfm"},
    {MovieNames::kBlackOut, "Data\\UI\\Common\\ZEP_BlackOut.tfm"},
    {MovieNames::kBlackOutLevelWin, "Data\\UI\\Common\\ZEP_BlackOut_LevelWin.tfm"},
    {MovieNames::kDeathFadeOut, "Data\\UI\\Death\\ZEP_Death_FadeOut.tfm"},
    {MovieNames::kLevelWinContinue, "Data\\UI\\Common\\ZEP_LevelWin_Continue.tfm"},
    {MovieNames::kLevelTime, "Data\\UI\\Common\\ZEP_Level_Time.tfm"},
    {MovieNames::kLevelLives, "Data\\UI\\Common\\ZEP_Level_Lives.tfm"},
    {MovieNames::kLevelWumpets, "Data\\UI\\Common\\ZEP_Level_Wumps.tfm"},
    {MovieNames::kLevelRestart, "Data\\UI\\Common\\ZEP_Level_Restart.tfm"},
    {MovieNames::kLevelWin, "Data\\UI\\Common\\ZEP_Level_Win.tfm"},
    {MovieNames::kMedalBronze, "Data\\UI\\Common\\ZEP_Medal_Bronze.tfm"},
    {MovieNames::kMedalSilver, "Data\\UI\\Common\\ZEP_Medal_Silver.tfm"},
    {MovieNames::kMedalGold, "Data\\UI\\Common\\ZEP_Medal_Gold.tfm"},
    {MovieNames::kMedalGreen, "Data\\UI\\Common\\ZEP_Medal_Green.tfm"},
    {MovieNames::kCursor, "Data\\UI\\Common\\ZEP_Cursor.tfm"},
};

// The hero's sounds the rules play, as short tones where the hero loads them.
constexpr const char* kSoundFiles[] = {
    "Data/Sound/Hero/Wumpet_Hurt_01.ogg", "Data/Sound/Hero/Wumpet_Hurt_02.ogg", "Data/Sound/Hero/Wumpet_Hurt_03.ogg",
    "Data/Sound/Hero/Heartbeat.ogg",      "Data/Sound/Hero/SWumpetDie.ogg",     "Data/Sound/GUI/Radar_Ping.ogg",
    "Data/Sound/Music/FanFareVictory.ogg", "Data/Sound/Music/FanFareIncorrect.ogg",
    "Data/Sound/Music/Time_running_out.ogg",
};

}  // namespace

// The Profiles line also creates Data itself, which the copy needs: a recursive copy makes its
// target directory but not that directory's parents. The working directory changes only once the
// folder is filled, and before any level loads, because the movie files handed to LoadMovie are
// relative paths.
void HeroRulesFixture::SetUp()
{
    m_previousDir = std::filesystem::current_path();
    std::filesystem::create_directories(m_folder / "Data/Profiles");
    const std::filesystem::path demo = std::filesystem::path(GLOWMARSH_INSTALL_DIR) / "Data";
    std::filesystem::copy(demo / "UI", m_folder / "Data/UI", std::filesystem::copy_options::recursive);
    for (const char* file : kSoundFiles) {
        std::filesystem::create_directories((m_folder / file).parent_path());
        TestSounds::WriteTone(m_folder / file, {.seconds = 3.0, .rate = 11025, .format = TestSounds::Format::Ogg});
    }
    std::filesystem::current_path(m_folder.Path());
    // A machine without a sound device does not fail the set-up; the result is kept so that
    // Playing can answer false.
    m_sound = harness.fake.sounds.Init(44100, 64);
}

void HeroRulesFixture::TearDown()
{
    // The working directory belongs to the whole process, so later tests would inherit it. It also
    // has to be left before m_folder is destroyed with the fixture, since Windows does not delete
    // a directory that is in use as a current one.
    std::filesystem::current_path(m_previousDir);
}

void HeroRulesFixture::LoadLevel(const std::string& header, const std::string& records)
{
    // The floor joins before any frame runs, so the hero has ground from the first one.
    harness.Add(std::make_unique<ProbeFloor>(), 1015);
    ASSERT_TRUE(harness.LoadLevel(ObjectHarness::LevelText(header, "record Hero {\n    name = \"Hero\"\n}\n" + records)));
    // A failed assertion leaves only this function, not the test that called it. The hero is
    // looked up by its fixed name, not by the record's "Hero".
    hero = harness.Find<Hero>("SuperWumpet");
    ASSERT_NE(hero, nullptr);
    const EngineServices& s = harness.Services();
    for (const auto& [name, file] : kFlowMovies)
        s.movies.LoadMovie(name, file, s.textures, s.sounds, s.input);
    harness.Frame();
    clockStartMs = harness.NowMs();
}

std::string HeroRulesFixture::ExitAt(float z)
{
    // The text is one record for LoadLevel's second argument. to_string writes six decimals, so -5
    // becomes "z = -5.000000".
    return "record LevelExitTrigger {\n    name = \"Exit\"\n    z = " + std::to_string(z) +
           "\n    state = 15112\n    width = 10\n    height = 4\n    depth = 2\n}\n";
}

bool HeroRulesFixture::Shown(std::string_view movie)
{
    return harness.fake.movies.IsShown(movie);
}

std::vector<std::string> HeroRulesFixture::Texts(std::string_view movie, std::string_view element)
{
    std::vector<std::string> texts;
    // The search keeps its place on the stage between calls, so it is rewound first; otherwise
    // elements found by an earlier search would be passed over. The loop ends at the first null.
    harness.fake.movies.ResetFindMarks();
    while (tfShape* found = harness.fake.movies.FindNextElement(movie, element))
        texts.push_back(found->AsText() ? found->AsText()->Text() : "<not a text>");
    return texts;
}

bool HeroRulesFixture::Playing(std::string_view soundName)
{
    SoundManager& sounds = harness.fake.sounds;
    // Selecting changes the manager's current sound, which is then read back; a test relying on
    // its own selection must select again afterwards.
    if (!m_sound || !sounds.SelectSoundByName(soundName))
        return false;
    const SoundObject* sound = sounds.CurrentSound();
    return sound && sound->Channel() > 0 && sounds.Mixer().IsPlaying(sound->Channel());
}

bool HeroRulesFixture::ReadScore(std::array<int32_t, 4>& fields) const
{
    std::ifstream in(ScoreFile(), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Four 32-bit fields make 16 bytes. A missing file reads as 0 bytes and fails here too,
    // leaving the caller's fields untouched.
    if (bytes.size() != 16)
        return false;
    ByteReader reader(bytes);
    for (int32_t& field : fields)
        if (!reader.I32(field))
            return false;
    return true;
}

bool HeroRulesFixture::RunDeathScene(uint32_t deadlineMs)
{
    // The hero is still Normal when the call begins, so waiting for Normal alone would succeed at
    // once. Dying must be seen first, within 2000 ms; the caller's deadline counts from there.
    if (!harness.RunUntil([&] { return HeroProbe(*hero).State() == HeroState::Dying; }, 2000))
        return false;
    return harness.RunUntil([&] { return HeroProbe(*hero).State() == HeroState::Normal; }, deadlineMs);
}
