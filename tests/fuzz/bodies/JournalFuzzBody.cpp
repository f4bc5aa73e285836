// A recording's journal Data\Profiles\recording.tmp as the launcher meets it at its
// start: any bytes, beside what a first launcher left when it was stopped at a point of
// its recording (ended there as a kill would end it) or where no launcher
// ran yet, then the launcher that meets the journal, which may be stopped at a point of
// its own (finishing the journal, keeping its result aside, or taking over what is left),
// a launcher that finishes what it left, and one more. A journal that is no whole plan
// writes nothing more, and its result is kept whole; a whole plan, even an absurd one,
// is carried through or undone. Either way the game's result is recorded once or kept
// whole, never both, another player's score records stay as they are, the journal goes,
// and the last launcher has nothing more to do or say. A result kept aside for a journal
// is told in a box naming its copy, wherever the launcher keeping it stopped, and no
// launcher names one copy twice: it would have kept one result twice.
//
// Another program may write the player file or the score log between the first
// launcher's plan and its first write: a plan found stale there writes nothing and
// undoes nothing, as nothing in the files is its own. Where that program moved the
// player elsewhere or into another mission run, he stays exactly as it left him. A game
// started by hand may leave another result after the first launcher, and the launcher
// that meets the journal may be unable to write any copy: a journal then stays as long
// as it alone holds its result.
//
// Instead of ending at its stop, the first launcher or the one that meets the journal may
// lose its hold on the folder there: its lock file removed, replaced (by another file, or
// by a link or a FIFO that serves no launcher until the name is mended) or moved aside,
// another launcher perhaps run to its end right then. It goes on, finds its file gone
// before its next write and writes nothing more until it has the lock anew; the checks
// above hold all the same.
//
// Input: a byte giving what a first launcher left (0 none ran, else 1 + a point of
// RecordingSteps::Stop where it ended, the recording's then those of keeping a result
// aside, counted round; above that, odd: another result replaces score.tmp after it), a
// byte of options (1 seal: the bytes get the checksum a whole journal ends in, so that
// plans which decode but say absurd things reach the launcher; 2 the bytes replace the
// journal the first launcher left, else they are laid only where it left none; 4 another
// player's score record is in the log before the game; 8 another's record is appended to
// the log after the first launcher ended; 16 to 112: a Change another program makes once
// the first launcher's journal is written; 128 no file may grow while a launcher first
// meets the journal, so no copy can be written), a byte giving where the launcher that
// meets the journal stops (0 nowhere, else 1 + a point of RecordingSteps::Stop, as for
// the first, counted round; above that, its quotient by the count of those, a lost hold
// and whose stop it replaces, the launcher meeting the journal's or the first's, as
// LossBefalling::Of counts them for two), then the journal's bytes.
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
#include "fuzz/JournalFiles.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace journal_fuzz {

namespace fs = std::filesystem;
using namespace fuzz_launcher;

enum Option : uint8_t {
    kSeal = 1,
    kReplace = 2,
    kOthersBefore = 4,
    kOthersAfter = 8,
    kChangeBits = 0x70,
    kNoCopy = 0x80,
};

// What another program (another launcher) writes between the first launcher's plan and
// its first write.
enum class Change : uint8_t {
    None,
    MovesAsPlanned,           // the player moved on exactly as the plan moves him
    RecordsTheSameResult,     // that, and a score record of its own for the result
    MovesElsewhere,           // the player moved on past where the plan would
    BeginsAnotherRun,         // the player's mission run begun afresh, the fields as they are
    LogsAnothersRecord,       // another player's record appended to the log
    AppendsAPieceOfARecord,   // a record cut short appended to the log
    CutsTheLog,               // the log's last byte cut off (or a byte laid in an empty one)
};

// The game's result: a won level; and another game's, started by hand after it.
const SessionResult kWon{1500, 300000, 120000, 3};
const SessionResult kSecond{777, 300000, 90000, 1};

struct Input {
    bool firstRuns = false;
    std::optional<RecordingSteps::Stop> stop;
    std::optional<RecordingSteps::Stop> meetingStop;  // of the launcher that meets the journal
    // A hold lost instead of the end at a stop: the first launcher's, or that of the one
    // that meets the journal.
    std::optional<LockLoss> firstLoses;
    std::optional<LockLoss> meetingLoses;
    bool resultReplaced = false;
    uint8_t options = 0;
    Change change = Change::None;
    std::span<const uint8_t> journal;
};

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
    bool changed = false;          // another program changed the player file or the score log
    bool movedAsPlanned = false;   // it moved the player on as the plan does
    bool movedAway = false;        // it moved the player elsewhere, or into another mission run
    std::vector<uint8_t> moved;    // the player file as it left it
    bool resultReplaced = false;   // another game's result is in score.tmp
    std::vector<std::string> anotherTold;  // what a launcher run while the first's hold was lost was told
};

// Another launcher's score record of the game's result.
std::vector<uint8_t> SameResultsRecord()
{
    std::array<uint8_t, ScoreRecord::kSize> record = LaunchersPlan()->score;
    const RecordId id = RecordIdFromText("OTHERREC");
    std::ranges::copy(id, record.begin());
    return {record.begin(), record.end()};
}

// The demo's player, the first record of U.dbf, given these progress fields.
void MovePlayer(const RecordingPlan::Progress& progress)
{
    std::vector<uint8_t> players = FileBytes(PlayerStore::kFile);
    if (players.size() < PlayerRecord::kSize)
        return;
    std::ranges::copy(progress, players.begin() + RecordingPlan::kProgressOffset);
    FuzzFolder::Put("Data/Profiles/U.dbf", players);
}

// The change another program makes to the player file or the score log.
void Make(Change change)
{
    const RecordingPlan& plan = *LaunchersPlan();
    switch (change) {
    case Change::None:
        return;
    case Change::RecordsTheSameResult:
        AppendToLog(SameResultsRecord());
        [[fallthrough]];
    case Change::MovesAsPlanned:
        MovePlayer(plan.after);
        return;
    case Change::MovesElsewhere: {
        RecordingPlan::Progress elsewhere = plan.after;
        elsewhere.back() ^= 0x5a;  // the mission score's last byte: another score carried
        MovePlayer(elsewhere);
        return;
    }
    case Change::BeginsAnotherRun: {
        std::vector<uint8_t> players = FileBytes(PlayerStore::kFile);
        const size_t at = PlayerRecord::Place(PlayerRecord::Field::AttemptId).offset;
        if (players.size() >= PlayerRecord::kSize)
            players[at] ^= 0x01;
        FuzzFolder::Put("Data/Profiles/U.dbf", players);
        return;
    }
    case Change::LogsAnothersRecord:
        AppendToLog(OthersRecord("BOBREC03"));
        return;
    case Change::AppendsAPieceOfARecord:
        AppendToLog(std::span<const uint8_t>(OthersRecord("BOBREC04")).first(ScoreRecord::kSize / 2));
        return;
    case Change::CutsTheLog: {
        std::vector<uint8_t> log = FileBytes(ScoreStore::kFile);
        if (log.empty())
            log.push_back(0);
        else
            log.pop_back();
        FuzzFolder::Put("Data/Profiles/UL.dbf", log);
        return;
    }
    }
}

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
    if (input.firstRuns) {
        bool made = false;
        StartLauncher(false, input.stop, [&](RecordingSteps::Stop stop) {
            if (stop != RecordingSteps::Stop::JournalWritten || made)
                return;
            made = true;
            Make(input.change);
            laid.moved = FileBytes(PlayerStore::kFile);
        }, input.firstLoses, &laid.anotherTold);
        laid.changed = made && input.change != Change::None;
        laid.movedAsPlanned = made && (input.change == Change::MovesAsPlanned ||
                                       input.change == Change::RecordsTheSameResult);
        laid.movedAway =
            made && (input.change == Change::MovesElsewhere || input.change == Change::BeginsAnotherRun);
    }
    if (input.options & kOthersAfter)
        AppendToLog(OthersRecord("BOBREC02"));
    laid.ownJournal = !(input.options & kReplace) && GameFileExists(RecordingPlan::kFile);
    // Over a result that only score.tmp holds, another game would lose it for good: the
    // game's result is replaced only once the first launcher's journal (or a record or a
    // copy) holds it.
    const bool onlyInPlace = FileBytes(SessionResult::kFile) == kWon.Encode() && !laid.ownJournal;
    laid.resultReplaced = input.resultReplaced && !onlyInPlace;
    if (laid.resultReplaced)
        RequireFuzz(kSecond.Write(), "another result cannot be laid out");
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

// The boxes of each launcher that met what the first left (and of one run while a hold
// was lost), each launcher's apart.
using Told = std::vector<std::vector<std::string>>;

// The game paths of the copies aside a box names.
std::vector<std::string> CopiesNamed(const std::string& box)
{
    constexpr std::string_view kSuffix = ".unrecorded-";
    std::vector<std::string> named;
    for (size_t at = box.find(kSuffix); at != std::string::npos; at = box.find(kSuffix, at + 1)) {
        size_t end = at + kSuffix.size();
        while (end < box.size() && std::isdigit(static_cast<unsigned char>(box[end])))
            ++end;
        named.push_back(std::string(SessionResult::kFile) + box.substr(at, end - at));
    }
    return named;
}

// A launcher that names one copy in two boxes kept one result twice (or told it twice).
bool NamesACopyTwice(const std::vector<std::string>& boxes)
{
    std::vector<std::string> named;
    for (const std::string& box : boxes)
        std::ranges::copy(CopiesNamed(box), std::back_inserter(named));
    std::ranges::sort(named);
    return std::ranges::adjacent_find(named) != named.end();
}

// Whether some launcher told the player where `result` is kept: a box naming its copy.
bool ToldWhereKept(const Told& told, std::span<const uint8_t> result)
{
    for (const std::vector<std::string>& boxes : told)
        for (const std::string& box : boxes)
            for (const std::string& copy : CopiesNamed(box))
                if (std::ranges::equal(FileBytes(copy.c_str()), result))
                    return true;
    return false;
}

// Whether the journal met holds a plan the input made up that moves the player: it may
// find him where another program moved him, and move him on from there as its own.
bool InputMovesPlayer(const std::optional<RecordingPlan>& plan, const Laid& laid)
{
    return plan && !WritesAsTheLaunchers(*plan, laid) && plan->movesPlayer && !plan->written &&
           plan->playerId == kPlayerId;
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

    // The launcher that meets the journal, stopped where the input says, or growing no
    // file (where no copy can be written, a journal holding the only result stays for a
    // later look); then one that finishes what it left.
    Told told{laid->anotherTold};
    // A launcher whose hold was lost meets the journal again once it has the folder anew,
    // as the next launcher would, and may tell again where the result is kept: the same
    // copy, named in both holds, is still one result kept once.
    std::vector<bool> heldThroughout{true};
    MarkedWhenMade marked(plan);
    if (input.meetingStop || (input.options & kNoCopy)) {
        std::vector<std::string> anotherTold;
        told.push_back(StartLauncher(input.options & kNoCopy, input.meetingStop, marked.Watch(), input.meetingLoses,
                                     &anotherTold, marked.Watch()));
        heldThroughout.push_back(!input.meetingLoses);
        told.push_back(anotherTold);
        heldThroughout.push_back(true);
    }
    told.push_back(StartLauncher(false, {}, marked.Watch()));
    heldThroughout.push_back(true);
    const Files met = FilesNow();
    for (size_t i = 0; i < told.size(); ++i)
        RequireFuzz(!heldThroughout[i] || !NamesACopyTwice(told[i]), "a launcher named one copy twice");
    RequireFuzz(!GameFileExists(RecordingPlan::kFile), "a journal left after a launcher met it");
    const std::vector<std::string> again = StartLauncher();
    RequireFuzz(again.empty(), "the last launcher had more to say");
    RequireFuzz(FilesNow() == met, "the last launcher changed the files");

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
    // Recorded by a launcher over this folder: another's record of the result is not this one's.
    const std::vector<uint8_t> othersOfTheResult = SameResultsRecord();
    const bool recorded = RecordsFor(met.log, kPlayerId, kWon.levelScore, othersOfTheResult) != 0;
    const bool kept = (met.resultThere && met.result == won) || std::ranges::count(met.copies, won) != 0;
    const bool planRecords = plan && plan->result == won && PlanHeld(*plan, met.log, marked);
    RequireFuzz(kept || recorded || planRecords, "a result lost");
    // Never both, where the journal met is the first launcher's own or no whole plan
    // and nothing was recorded before it: a plan the input made up may rightly record
    // a result it leaves (one it says is cut short), and a journal replaced after its
    // writes hides that the result kept aside was recorded.
    const bool recordedBefore = RecordsFor(before.log, kPlayerId, kWon.levelScore, othersOfTheResult) != 0;
    if (laid->ownJournal || (!plan && !recordedBefore)) {
        RequireNotRecordedAndKept(recorded, std::ranges::count(met.copies, won) != 0);
        RequireNotRecordedAndKept(RecordsFor(met.log, kPlayerId, kSecond.levelScore) != 0,
                                  std::ranges::count(met.copies, kSecond.Encode()) != 0);
    }
    // An untrusted journal's result goes from score.tmp last, as only it links the
    // journal to the copy: a launcher stopped while keeping it leaves the next one to
    // tell where it is.
    if (!plan && before.resultThere && std::ranges::count(met.copies, before.result) != 0)
        RequireFuzz(ToldWhereKept(told, before.result), "a journal's result kept aside, and where never told");
    RequireFuzz(!KeptTwice(met.copies), "a result kept aside twice");
    if (plan) {
        const bool keptPlans = (met.resultThere && met.result == plan->result) ||
                               std::ranges::count(met.copies, plan->result) != 0;
        RequireFuzz(keptPlans || PlanHeld(*plan, met.log, marked), "a journal's result lost");
    }
    if (laid->resultReplaced) {
        const std::vector<uint8_t> second = kSecond.Encode();
        const bool secondKept =
            (met.resultThere && met.result == second) || std::ranges::count(met.copies, second) != 0;
        const bool planRecordsSecond = plan && plan->result == second && PlanHeld(*plan, met.log, marked);
        RequireFuzz(secondKept || planRecordsSecond || RecordsFor(met.log, kPlayerId, kSecond.levelScore) != 0,
                    "another game's result lost");
    }
    // The first launcher found its plan stale before its first write: it undid nothing,
    // and a journal that writes nothing left no more to undo. One whose hold was lost met
    // its own journal again as the next launcher meets one a kill left, which cannot tell
    // another's move as planned from its own, and puts it back.
    if (laid->movedAsPlanned && !plan && !input.firstLoses)
        RequireFuzz(ProgressNow() == LaunchersPlan()->after, "a move on another program made was put back");

    // Where another program moved the player elsewhere or into another run, the player
    // is as that program left him: no plan of the first launcher's fits him.
    if (laid->movedAway && !InputMovesPlayer(plan, *laid))
        RequireFuzz(met.players == laid->moved, "a player another program moved was written over");
    // The player moves on with the result: once where it is recorded, not at all (or
    // put back) where it is only kept.
    if (plan && !laid->changed && WritesAsTheLaunchers(*plan, *laid)) {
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
    // 0 nowhere (for the first launcher: none runs), else 1 + a point, counted round.
    const auto stopOf = [](uint8_t byte) -> std::optional<RecordingSteps::Stop> {
        const size_t stop = byte % (std::size(kStops) + 1);
        return stop == 0 ? std::nullopt : std::optional(kStops[stop - 1]);
    };
    Input input;
    input.stop = bytes.empty() ? std::nullopt : stopOf(bytes[0]);
    input.firstRuns = input.stop.has_value();
    input.resultReplaced = !bytes.empty() && (bytes[0] / (std::size(kStops) + 1)) % 2 == 1;
    input.options = bytes.size() < 2 ? 0 : bytes[1];
    input.change = static_cast<Change>((input.options & kChangeBits) >> 4);
    input.meetingStop = bytes.size() < 3 ? std::nullopt : stopOf(bytes[2]);
    // The launcher meeting the journal is counted first, as it was before the first could lose.
    const LossBefalling lost = LossBefalling::Of(bytes.size() < 3 ? 0 : bytes[2] / (std::size(kStops) + 1), 2);
    (lost.launcher == 1 ? input.firstLoses : input.meetingLoses) = lost.loss;
    input.journal = bytes.subspan(std::min<size_t>(bytes.size(), 3));
    Run(input);
}
