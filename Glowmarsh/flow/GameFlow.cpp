/*
 * Carries one session from request to result. StartSession reads the settings, picks the kind from
 * the session file's name and starts the piece for it; RunFrame gives that piece its turn between
 * the volume keys and EndOfFrame; EndSession releases everything and saves the volume. The pieces
 * report through the shared m_context, whose done flag stops further frames.
 */
#include "Glowmarsh/flow/GameFlow.h"

#include "Glowmarsh/flow/GameActions.h"
#include "Glowmarsh/core/SessionHero.h"
#include "Glowmarsh/core/VideoSettings.h"
#include "Platform/IniFile.h"
#include "torvStatic/Archive/rarfile.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/Movie/MovieStage.h"
#include "Base/SettingsContract.h"
#include "torvStatic/Sound/SoundManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using GameAction::Clear;
using GameAction::ClearAll;
using GameAction::IsDown;

namespace {
// The least time between two volume changes; the up and down keys share it.
constexpr double kVolumeKeyPaceMs = 250.0;
}  // namespace

GameFlow::GameFlow()
{
    // Runs from construction, so the first volume key also has to wait until the pace time has
    // passed.
    m_volumeKeyClock.Start();
}

GameFlow::~GameFlow() = default;

void GameFlow::SetScreenSize(int width, int height)
{
    m_context.screenWidth = width;
    m_context.screenHeight = height;
}

void GameFlow::SetResult(int8_t result)
{
    // Any other value is dropped without a word and the earlier result stays.
    if (result >= 0 && result <= 3)
        m_context.result = result;
}

// Keeps a value of the session request and, once the level has made the hero, tells
// it the same: the shell sets each value twice, before and after the session starts.
void GameFlow::KeepAndTellHero(int32_t& field, int32_t value, void (SessionHero::*tell)(int32_t))
{
    // Written with or without a hero, so a value set before the level has made one is not lost.
    field = value;
    if (SessionHero* hero = m_stage.Hero())
        (hero->*tell)(value);
}

void GameFlow::SetCarriedPoints(int32_t points)
{
    KeepAndTellHero(m_context.score.points, points, &SessionHero::SetPoints);
}

void GameFlow::SetBronzeThreshold(int32_t score)
{
    KeepAndTellHero(m_context.score.bronze, score, &SessionHero::SetBronzeThreshold);
}

void GameFlow::SetSilverThreshold(int32_t score)
{
    KeepAndTellHero(m_context.score.silver, score, &SessionHero::SetSilverThreshold);
}

void GameFlow::SetGoldThreshold(int32_t score)
{
    KeepAndTellHero(m_context.score.gold, score, &SessionHero::SetGoldThreshold);
}

void GameFlow::SetGreenThreshold(int32_t score)
{
    KeepAndTellHero(m_context.score.green, score, &SessionHero::SetGreenThreshold);
}

void GameFlow::StartSession(const EngineServices& services)
{
    // Cleared before the pieces start, because the level's Start sets it again when its file is
    // missing.
    m_context.done = false;
    const VideoSettings video = VideoSettings::Read(kSettingsFile);
    // The size from the settings file replaces whatever the shell set before.
    SetScreenSize(video.width, video.height);
    ReadSoundSettings(services);
    services.frameRate.SetEnabled(true);

    m_kind = ChooseSessionKind(m_sessionFile);
    // The session's files share one archive window while they load; play holds none.
    const KeptArchiveWindow keptWindow;
    // Story and level start before the control bindings are read, credits and medal after. A
    // session of kind None starts nothing, and its frames only serve the volume keys and the end
    // of frame.
    if (m_kind == SessionKind::Story)
        m_story.Start(services, m_sessionFile);
    else if (m_kind == SessionKind::Level)
        m_level.Start(services, m_sessionFile, m_window);
    m_context.bindings.ReadControlBindings(services.input, ControlBindings::Reader::GameFlow);
    if (m_kind == SessionKind::Credits)
        m_credits.Start(services, m_window);
    else if (m_kind == SessionKind::MissionComplete)
        m_medal.Start(services, m_window);
}

void GameFlow::ReadSoundSettings(const EngineServices& services)
{
    // Text that does not begin with a number reads as volume 0.
    const settings::Key& key = settings::kVolume;
    m_volume = static_cast<float>(
        std::atof(IniFile::ReadString(kSettingsFile, key.section, key.name, key.gameDefault).c_str()));
    services.sounds.SetMasterVolume(m_volume);
}

void GameFlow::RunFrame(const EngineServices& services)
{
    if (m_context.done)
        return;  // a session that could not start has nothing to show
    VolumeKeys(services);
    switch (m_kind) {
    case SessionKind::Story:
        m_story.Frame(services);
        break;
    case SessionKind::Level:
        if (m_level.Frame(services))
            EndOfFrame(services);
        return;  // the objectives screen skips the end of frame
    case SessionKind::Credits:
        m_credits.Frame(services);
        break;
    case SessionKind::MissionComplete:
        m_medal.Frame(services);
        break;
    case SessionKind::None:
        break;
    }
    EndOfFrame(services);
}

void GameFlow::VolumeKeys(const EngineServices& services)
{
    // Steps of 10 are held within 0 and 100: from 95 one press gives 100, not 105. With both keys
    // down the up key wins, since its restart of the clock keeps the down key from passing its own
    // test in this frame.
    if (IsDown(services, GameAction::kVolumeUp) && m_volumeKeyClock.ElapsedMs() > kVolumeKeyPaceMs) {
        m_volume = std::min(m_volume + 10.0f, 100.0f);
        services.sounds.SetMasterVolume(m_volume);
        m_volumeKeyClock.Restart();
        Clear(services, GameAction::kVolumeUp);
    }
    if (IsDown(services, GameAction::kVolumeDown) && m_volumeKeyClock.ElapsedMs() > kVolumeKeyPaceMs) {
        m_volume = std::max(m_volume - 10.0f, 0.0f);
        services.sounds.SetMasterVolume(m_volume);
        m_volumeKeyClock.Restart();
        Clear(services, GameAction::kVolumeDown);
    }
}

void GameFlow::EndOfFrame(const EngineServices& services)
{
    // F4 counts only together with one of the Alt keys.
    if (IsDown(services, GameAction::kF4) &&
        (IsDown(services, GameAction::kLeftAlt) || IsDown(services, GameAction::kRightAlt)))
        m_context.done = true;  // the result stays as it is
    using namespace GameAction;
    // Done last, after the session's piece has had its chance to read the actions in this frame.
    ClearAll(services, {kForward, kBackward, kTurnLeft, kTurnRight, kJump, kCam, kLeftCtrl, k317, k318, kVolumeUp,
                        kVolumeDown, kScreenshot, kPause, kPowerUp1, kPowerUp2, kMap, kUnbound277, kF5, kF6, kF12});
}

void GameFlow::EndSession(const EngineServices& services)
{
    // The level's objects show movies by name, so they go before the movies are unloaded.
    m_stage.ReleaseObjects(services);
    m_level.ReleaseMap(services);
    services.movies.UnloadAll(services.textures, services.sounds);
    m_cursor.Release();
    m_stage.ReleaseView(services);
    m_story.Release(services);
    char volume[32];
    // Rounded to a whole number: 70 is saved as "70". A failed write is only reported, and the
    // session still ends.
    std::snprintf(volume, sizeof volume, "%0.0f", static_cast<double>(m_volume));
    if (!IniFile::WriteString(kSettingsFile, settings::kVolume.section, settings::kVolume.name, volume))
        std::fprintf(stderr, "GameFlow: [%s] the volume could not be kept\n", kSettingsFile);
}
