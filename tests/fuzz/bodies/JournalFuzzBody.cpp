// A recording's journal Data\Profiles\recording.tmp as the launcher meets it at its
// start: any bytes, beside what a first launcher left when it was stopped at a point of
// its recording (ended there as a kill would end it) or where no launcher
// ran yet, then two launchers started one after the other. A journal that is no whole
// plan writes nothing more, and its result is kept whole; a whole plan, even an absurd
// one, is carried through or undone. Either way the game's result is recorded once or
// kept whole, another player's score records stay as they are, the journal goes, and the
// second launcher has nothing more to do or say.
//
// Input: a byte giving what a first launcher left (0 none ran, else 1 + a point of
// RecordingSteps::Stop where it ended, counted round), a byte of options (1 seal: the
// bytes get the checksum a whole journal ends in, so that plans which decode but say
// absurd things reach the launcher; 2 the bytes replace the journal the first launcher
// left, else they are laid only where it left none; 4 another player's score record is
// in the log before the game; 8 another's record is appended to the log after the first
// launcher ended), then the journal's bytes.
#include "Base/ByteReader.h"
#include "Handover/SessionResult.h"
#include "Launcher/PlayerStore.h"
#include "Launcher/RecordingJournal.h"
#include "Launcher/RecordingPlan.h"
#include "Launcher/ScoreRecord.h"
#include "Launcher/ScoreStore.h"
#include "Launcher/SessionClaim.h"
#include "Platform/GameFile.h"
#include "fuzz/FuzzBodies.h"
#include "fuzz/FuzzFolder.h"
#include "fuzz/FuzzLauncher.h"
#include "fuzz/FuzzMovie.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace journal_fuzz {

namespace fs = std::filesystem;
using namespace fuzz_launcher;

enum Option : uint8_t {
    kSeal = 1,
    kReplace = 2,
    kOthersBefore = 4,
    kOthersAfter = 8,
};

constexpr const char* kProfiles = "Data/Profiles";
constexpr const char* kCopyPrefix = "score.tmp.unrecorded-";

// The game's result: a won level.
const SessionResult kWon{1500, 300000, 120000, 3};

struct Input {
    bool firstRuns = false;
    std::optional<RecordingSteps::Stop> stop;
    uint8_t options = 0;
    std::span<const uint8_t> journal;
};

// A score record of Bob's, another player, whole and as a launcher writes it.
std::vector<uint8_t> OthersRecord(const char* recordId)
{
    ScoreRecord record;
    record.recordId = RecordIdFromText(recordId);
    record.playerId = RecordIdFromText("FUZZBOB1");
    record.attemptId = RecordIdFromText("BOBRUN01");
    record.levelId = RecordIdFromText("R_OTHER1");
    record.datePlayed = 1000;
    record.levelScore = 900;
    return record.Encode();
}

void AppendToLog(std::span<const uint8_t> record)
{
    std::vector<uint8_t> log = FileBytes(ScoreStore::kFile);
    log.insert(log.end(), record.begin(), record.end());
    FuzzFolder::Put("Data/Profiles/UL.dbf", log);
}

// The results kept aside, each copy's bytes.
std::vector<std::vector<uint8_t>> CopiesAside()
{
    std::vector<std::vector<uint8_t>> copies;
    std::error_code error;
    for (auto entry = fs::directory_iterator(kProfiles, error); entry != fs::directory_iterator();
         entry.increment(error)) {
        if (!entry->path().filename().string().starts_with(kCopyPrefix))
            continue;
        std::vector<uint8_t> bytes;
        ReadGameFile(entry->path().string(), bytes);
        copies.push_back(std::move(bytes));
    }
    std::ranges::sort(copies);
    return copies;
}

// Two score records the same as the launcher tells them: byte for byte but for the
// uploaded flag, the one field the score page changes in place.
bool SameRecord(std::span<const uint8_t> a, std::span<const uint8_t> b)
{
    for (size_t i = 0; i < ScoreRecord::kSize; ++i)
        if (i != ScoreRecord::kUploadedOffset && a[i] != b[i])
            return false;
    return true;
}

// The whole records of the log the same as `record`.
size_t CopiesOf(std::span<const uint8_t> log, std::span<const uint8_t> record)
{
    size_t count = 0;
    for (size_t at = 0; at + ScoreRecord::kSize <= log.size(); at += ScoreRecord::kSize)
        count += SameRecord(log.subspan(at, ScoreRecord::kSize), record);
    return count;
}

bool HoldsRecord(std::span<const uint8_t> log, std::span<const uint8_t> record)
{
    return CopiesOf(log, record) != 0;
}

// The record a plan appends, when it appends one.
std::optional<std::span<const uint8_t>> PlansRecord(const std::optional<RecordingPlan>& plan)
{
    if (!plan || !plan->logsScore)
        return std::nullopt;
    return std::span<const uint8_t>(plan->score);
}

// The whole score records of the log by the player, for a result of `score`, but for
// copies of `left` when given.
size_t RecordsFor(std::span<const uint8_t> log, const RecordId& playerId, int32_t score,
                  std::optional<std::span<const uint8_t>> left = std::nullopt)
{
    size_t count = 0;
    for (size_t at = 0; at + ScoreRecord::kSize <= log.size(); at += ScoreRecord::kSize) {
        const std::span<const uint8_t> record = log.subspan(at, ScoreRecord::kSize);
        const bool players = std::ranges::equal(record.subspan(playerId.size(), playerId.size()), playerId);
        ByteReader in(record.subspan(ScoreRecord::kLevelScoreOffset));
        int32_t levelScore = 0;
        const bool scored = in.I32(levelScore) && levelScore == score;
        count += players && scored && !(left && SameRecord(record, *left));
    }
    return count;
}

std::optional<RecordingPlan::Progress> ProgressNow()
{
    std::optional<RecordingPlan::Progress> progress;
    RecordingJournal::ReadProgress(PlayerStore::kFile, kPlayerId, progress);
    return progress;
}

// A plan's writes as the files hold them: every one made, or the plan says so itself.
bool PlanHeld(const RecordingPlan& plan, std::span<const uint8_t> log)
{
    if (plan.written)
        return true;
    if (plan.logsScore && !HoldsRecord(log, plan.score))
        return false;
    std::optional<RecordingPlan::Progress> progress;
    RecordingJournal::ReadProgress(PlayerStore::kFile, plan.playerId, progress);
    return !plan.movesPlayer || progress == plan.after;
}

// The game's files beside the demo's player, as a game leaves them for its launcher.
// The level the player is in, or nothing when the demo's player cannot be made.
std::optional<RecordId> LayOutGame()
{
    const std::optional<RecordId> level = LayOutPlayer();
    if (!level)
        return std::nullopt;
    SessionClaim claim;
    claim.playerId = kPlayerId;
    claim.attemptId = kAttemptId;
    claim.levelId = *level;
    claim.missionPath = kMissionPath;
    RequireFuzz(claim.Write() && kWon.Write(), "the game's files cannot be laid out");
    return level;
}

// The plan a launcher makes for the game's result: its `after` is the player moved on
// once. Learnt once, from the journal of a launcher stopped when its writes are made.
const std::optional<RecordingPlan>& LaunchersPlan()
{
    static const std::optional<RecordingPlan> plan = []() -> std::optional<RecordingPlan> {
        if (!LayOutGame())
            return std::nullopt;
        StartLauncher(false, RecordingSteps::Stop::WritesMarked);
        std::optional<RecordingPlan> made = RecordingPlan::Decode(FileBytes(RecordingPlan::kFile));
        RequireFuzz(made && made->movesPlayer && made->logsScore, "a launcher journals no plan for a won level");
        return made;
    }();
    return plan;
}

// What the files held before the launcher met them.
struct Laid {
    std::vector<uint8_t> players;  // as the game left them, before a first launcher
    bool ownJournal = false;       // the journal is the one a first launcher left
};

// The files the game and a first launcher left, with the journal's bytes laid as the
// input says. Nothing when the demo's player cannot be made.
std::optional<Laid> LayOut(const Input& input)
{
    if (!LayOutGame())
        return std::nullopt;
    Laid laid;
    laid.players = FileBytes(PlayerStore::kFile);
    if (input.options & kOthersBefore)
        FuzzFolder::Put("Data/Profiles/UL.dbf", OthersRecord("BOBREC01"));
    if (input.firstRuns)
        StartLauncher(false, input.stop);
    if (input.options & kOthersAfter)
        AppendToLog(OthersRecord("BOBREC02"));
    laid.ownJournal = !(input.options & kReplace) && GameFileExists(RecordingPlan::kFile);
    if (laid.ownJournal)
        return laid;
    const std::vector<uint8_t> journal = input.options & kSeal
                                             ? RecordingPlan::Seal(input.journal)
                                             : std::vector<uint8_t>(input.journal.begin(), input.journal.end());
    FuzzFolder::Put("Data/Profiles/recording.tmp", journal);
    return laid;
}

// Whether the plan writes what the launcher's own plan writes: the launcher's own, or
// one of which only the log's length before, the result or whether the result goes was
// changed, and that does not say its writes are made already (which the launcher
// believes, wherever the player stands). Only such a plan moves the player exactly as
// the result does, and only its record records this result.
bool WritesAsTheLaunchers(const RecordingPlan& plan, const Laid& laid)
{
    if (laid.ownJournal)
        return true;
    const RecordingPlan& own = *LaunchersPlan();
    return !plan.written && plan.playerId == own.playerId && plan.attemptId == own.attemptId &&
           plan.levelId == own.levelId && plan.movesPlayer == own.movesPlayer && plan.before == own.before &&
           plan.after == own.after && plan.logsScore == own.logsScore && plan.score == own.score;
}

// What the launchers' files hold at one time.
struct Files {
    std::vector<uint8_t> players;
    std::vector<uint8_t> log;
    std::vector<uint8_t> result;
    bool resultThere = false;
    std::vector<std::vector<uint8_t>> copies;

    bool operator==(const Files&) const = default;
};

Files FilesNow()
{
    return {FileBytes(PlayerStore::kFile), FileBytes(ScoreStore::kFile), FileBytes(SessionResult::kFile),
            GameFileExists(SessionResult::kFile), CopiesAside()};
}

void Run(const Input& input)
{
    if (!LaunchersPlan())
        return;
    const std::optional<Laid> laid = LayOut(input);
    if (!laid)
        return;
    // A journal is always there now: the first launcher's, or the input's.
    const std::vector<uint8_t> journal = FileBytes(RecordingPlan::kFile);
    const std::optional<RecordingPlan> plan = RecordingPlan::Decode(journal);
    const Files before = FilesNow();

    StartLauncher();
    const Files met = FilesNow();
    RequireFuzz(!GameFileExists(RecordingPlan::kFile), "a journal left after a launcher met it");
    const std::vector<std::string> again = StartLauncher();
    RequireFuzz(again.empty(), "a second launcher had more to say");
    RequireFuzz(FilesNow() == met, "a second launcher changed the files");

    // Another's records are never cut, unless a plan names the very bytes of one as its own.
    for (const char* other : {"BOBREC01", "BOBREC02"}) {
        const std::vector<uint8_t> record = OthersRecord(other);
        if (HoldsRecord(before.log, record) && !(plan && plan->logsScore && SameRecord(plan->score, record)))
            RequireFuzz(HoldsRecord(met.log, record), "another player's score record was cut");
    }
    if (!plan) {
        RequireFuzz(met.players == before.players && met.log == before.log,
                    "something was written for a journal that is no whole plan");
        if (before.resultThere)
            RequireFuzz(!met.resultThere && std::ranges::count(met.copies, before.result) == 1,
                        "the result beside a journal that is no whole plan was not kept aside");
    }
    // The result is recorded once or kept whole: in place, aside, or by the plan that
    // says it records it, its writes made.
    // A plan met may name the launcher's own record for another result (its result
    // replaced in the journal): that record still records this one, but never counts
    // as a second.
    // The plan's record is appended once, and never where another player's record it
    // names as its own stands already.
    const std::vector<uint8_t> won = kWon.Encode();
    const std::optional<std::span<const uint8_t>> plansRecord = PlansRecord(plan);
    RequireFuzz(RecordsFor(met.log, kPlayerId, kWon.levelScore, plansRecord) <= 1, "a result recorded twice");
    if (plansRecord) {
        size_t standing = 0;
        for (const char* other : {"BOBREC01", "BOBREC02"})
            standing += SameRecord(*plansRecord, OthersRecord(other)) && HoldsRecord(before.log, OthersRecord(other));
        RequireFuzz(CopiesOf(met.log, *plansRecord) <= std::max<size_t>(standing, 1), "a plan's record appended twice");
    }
    const bool recorded = RecordsFor(met.log, kPlayerId, kWon.levelScore) != 0;
    const bool kept = (met.resultThere && met.result == won) || std::ranges::count(met.copies, won) != 0;
    const bool planRecords = plan && plan->result == won && PlanHeld(*plan, met.log);
    RequireFuzz(kept || recorded || planRecords, "a result lost");

    // The player moves on with the result: once where it is recorded, not at all (or
    // put back) where it is only kept.
    if (plan && WritesAsTheLaunchers(*plan, *laid)) {
        if (recorded || planRecords)
            RequireFuzz(ProgressNow() == LaunchersPlan()->after, "a result recorded, the player not moved on once");
        else
            RequireFuzz(met.players == laid->players, "a result only kept, the player not as before");
    }
}

}  // namespace journal_fuzz

void FuzzJournal(std::span<const uint8_t> bytes)
{
    using namespace journal_fuzz;
    FuzzFolder::UseDemoContent();
    Input input;
    const size_t stop = bytes.empty() ? 0 : bytes[0] % (std::size(kStops) + 1);
    input.firstRuns = stop != 0;
    if (stop != 0)
        input.stop = kStops[stop - 1];
    input.options = bytes.size() < 2 ? 0 : bytes[1];
    input.journal = bytes.subspan(std::min<size_t>(bytes.size(), 2));
    Run(input);
}
