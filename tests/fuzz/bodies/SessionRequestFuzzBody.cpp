// The hand-over request temp.tmp: the bytes as Data\Profiles\temp.tmp, read as the game
// reads it (at most 84 bytes, then the file is deleted), and the session it asks for
// (a demo level, story, the credits or the medal screen, all laid into the folder)
// started on a game flow without a window and run for a few frames, then ended. A
// request the launcher could write must read back as itself.
#include "Glowmarsh/FakeServices.h"
#include "Glowmarsh/flow/GameFlow.h"
#include "Glowmarsh/objects/LevelClassTable.h"
#include "Handover/SessionRequest.h"
#include "Platform/GameFile.h"
#include "fuzz/FuzzBodies.h"
#include "fuzz/FuzzFolder.h"
#include "fuzz/FuzzMovie.h"
#include "support/ManualClock.h"

#include <array>
#include <cstdio>
#include <optional>

namespace {

std::optional<SessionRequest> ReadAsTheGame()
{
    FILE* file = OpenGameFile(SessionRequest::kFile, "rb");
    if (!file)
        return std::nullopt;
    std::array<uint8_t, SessionRequest::kSize> bytes{};
    const size_t count = std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    RemoveGameFile(SessionRequest::kFile);
    return SessionRequest::Parse(std::span(bytes.data(), count));
}

bool Same(const SessionRequest& a, const SessionRequest& b)
{
    return a.sessionFile == b.sessionFile && a.carriedPoints == b.carriedPoints && a.bronzeScore == b.bronzeScore
           && a.silverScore == b.silverScore && a.goldScore == b.goldScore && a.greenScore == b.greenScore;
}

void Play(const SessionRequest& request)
{
    // The level a request names is built from the classes the game's start registers.
    RegisterLevelClasses();
    ManualClock clock(1000);
    ScopedTimerClock timers(clock);
    FakeServices fake;
    GameFlow flow;
    flow.SetBronzeThreshold(request.bronzeScore);
    flow.SetSilverThreshold(request.silverScore);
    flow.SetGoldThreshold(request.goldScore);
    flow.SetGreenThreshold(request.greenScore);
    flow.SetCarriedPoints(request.carriedPoints);
    flow.SetSessionFileName(request.sessionFile);
    flow.StartSession(fake.Services());
    flow.SetResult(0);
    for (int frame = 0; frame < 4; ++frame) {
        clock.AdvanceMs(40);
        fake.AdvanceMs(40);
        flow.RunFrame(fake.Services());
    }
    flow.EndSession(fake.Services());
    fake.movies.UnloadAll(fake.textures, fake.sounds);
    fake.models.ReleaseAll(fake.textures);
    fake.textures.ReleaseAll();
}

}  // namespace

void FuzzSessionRequest(std::span<const uint8_t> bytes)
{
    FuzzFolder::UseDemoContent();
    FuzzFolder::Put("Data/Profiles/temp.tmp", bytes);
    const std::optional<SessionRequest> request = ReadAsTheGame();
    RequireFuzz(request.has_value(), "a written request could not be opened");
    RequireFuzz(!GameFileExists(SessionRequest::kFile), "a read request was left for the next start");
    if (const auto encoded = request->Encode())
        RequireFuzz(encoded->size() == SessionRequest::kSize && Same(SessionRequest::Parse(*encoded), *request),
                    "a request does not read back as written");
    Play(*request);
}
