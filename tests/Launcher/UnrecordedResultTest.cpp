// A game's result the launcher does not record is never lost, whether the launcher
// watches the game or takes over what it left, at its start or at Play: its bytes end up
// unchanged in a copy score.tmp.unrecorded-N or, where no copy can be written or the
// file cannot be read, in score.tmp itself; one box says what happened and where the
// result is; and the next start records nothing twice, and leaves no half-written file.
// Writes that fail on their own come from a file-size limit, taken on by a copy of the
// test program only.
#include "Launcher/UnrecordedResult.h"
#include "PlayRoadFixture.h"
#include "support/LimitedChild.h"

#include <tuple>

namespace play_road_test {
namespace {

namespace fs = std::filesystem;

enum class Path { Watched, TakenOverAtStart, TakenOverAtPlay };

enum class Fault {
    RecordingRefused,  // the score log is a folder
    CutShort,          // ten bytes of the sixteen
    SecondResult,      // the game writes another result after the first was taken
    NoCopy,            // the score log refuses, and every copy's name is taken
    Unreadable,        // score.tmp is a folder
    FileSizeLimit,     // nothing may be written (a limit of 0 bytes): the recording and the copy's write fail
    LogCutShort,       // the score log's append fails after 46 of its 54 bytes, as on a disk that fills
};

// The log cut short holds earlier scores first, so that a limit just past its end lies
// past the recording's plan and the player's fields in U.dbf, which are written before
// the score; of the score's record, these bytes land.
constexpr size_t kEarlierScores = 12;
constexpr uintmax_t kBytesThatLand = 46;

constexpr const char* kAside = "Data/Profiles/score.tmp.unrecorded-1";
constexpr const char* kResult = "Data/Profiles/score.tmp";
const std::string kKeptAside = "It is kept as Data\\Profiles\\score.tmp.unrecorded-1.";
const std::string kLeftInPlace = "No copy of it could be kept: it stays as Data\\Profiles\\score.tmp, and the launcher "
                                 "tries again before the next game starts.";
const std::string kRefused = "Error!: The result of the game was not recorded:\n"
                             "Data\\Profiles\\UL.dbf: the file cannot be opened\n";
const std::string kPlanRefused = "Error!: The result of the game was not recorded:\n"
                                 "Data\\Profiles\\recording.tmp: the file could not be written\n";
const std::string kScoreCutShort = "Error!: The result of the game was not recorded:\n"
                                   "Data\\Profiles\\UL.dbf: the file could not be written\n";
const std::string kNote = "Launcher: A game's result was found that was not recorded: ";
// A watched game's result cut short still moves the player on: the level was won.
const std::string kMovedOnWithoutScore =
    "Launcher: Ann has been moved on to the next level; the score of this level was not recorded: the game's "
    "result is cut short. ";

const SessionResult kWon{1500, 300000, 120000, 3};
const SessionResult kSecond{2500, 300000, 90000, 2};

struct Case {
    Path path;
    Fault fault;
};

class UnrecordedResultTest : public PlayRoadTest, public testing::WithParamInterface<Case> {
protected:
    // The level's game: its result at look 0, whatever the fault makes of it, its
    // victory at look 2, its end at look 3.
    static GameRun Level(Fault fault)
    {
        GameRun run = GameRun::Won(kWon.levelScore, kWon.timeLimitMs, kWon.timeLeftMs, kWon.wumpetsSaved);
        run.markerAt = 2;
        run.endAt = 3;
        switch (fault) {
        case Fault::RecordingRefused:
        case Fault::NoCopy:
        case Fault::FileSizeLimit:
        case Fault::LogCutShort:
            break;
        case Fault::CutShort: {
            const std::vector<uint8_t> whole = kWon.Encode();
            run.raw = std::vector<uint8_t>(whole.begin(), whole.begin() + 10);
            run.result.reset();
            break;
        }
        case Fault::SecondResult:
            run.atLook = [](int look) {
                if (look == 1)
                    kSecond.Write();
            };
            break;
        case Fault::Unreadable:
            run.result.reset();
            run.atLook = [](int look) {
                if (look == 0)
                    fs::create_directory(kResult);
            };
            break;
        }
        return run;
    }
    // The files turned against the result before the launcher meets it.
    void Spoil(Fault fault)
    {
        if (fault == Fault::RecordingRefused || fault == Fault::NoCopy)
            fs::create_directory(m_install / "Data/Profiles/UL.dbf");
        if (fault == Fault::NoCopy)
            for (int n = 1; n <= UnrecordedResult::kMostCopies; ++n)
                fs::create_directory(m_install / ("Data/Profiles/score.tmp.unrecorded-" + std::to_string(n)));
        if (fault == Fault::LogCutShort) {
            for (size_t n = 0; n < kEarlierScores; ++n) {
                ScoreRecord earlier;
                earlier.recordId = RecordIdFromText(("EARLIER" + std::to_string(n)).c_str());
                earlier.levelScore = 700;
                ASSERT_EQ(ScoreStore().Append(earlier), StoreStatus::Ok);
            }
            m_logBefore = m_install.Read("Data/Profiles/UL.dbf");
        }
    }
    static bool UnderALimit(Fault fault) { return fault == Fault::FileSizeLimit || fault == Fault::LogCutShort; }
    // The file-size limit the launcher meets the result under, in the test program's
    // copy, once the game has written its result.
    void Limit(Fault fault) const
    {
        if (fault == Fault::FileSizeLimit)
            ASSERT_TRUE(LimitFileSize(0));
        if (fault == Fault::LogCutShort)
            ASSERT_TRUE(LimitFileSize(fs::file_size(m_install / "Data/Profiles/UL.dbf") + kBytesThatLand));
    }
    // The score log mended, and score.tmp readable again (holding what the game won).
    void Mend() const
    {
        if (fs::is_directory(m_install / "Data/Profiles/UL.dbf"))
            fs::remove(m_install / "Data/Profiles/UL.dbf");
        if (fs::is_directory(m_install / kResult)) {
            fs::remove(m_install / kResult);
            kWon.Write();
        }
    }

    // The launcher meets the result on `path`.
    void Meet(Path path, Fault fault)
    {
        GameRun level = Level(fault);
        if (path == Path::Watched && UnderALimit(fault))
            level.atLook = [this, fault](int look) {
                if (look == 0)
                    Limit(fault);
            };
        PlayThroughTheStory(level);
        if (path == Path::Watched) {
            Spoil(fault);
            TickUntilNextStartOrEnd();
            return;
        }
        // A second result comes after the watch has taken the first.
        if (fault == Fault::SecondResult)
            Tick();
        m_road.reset();
        if (path == Path::TakenOverAtPlay) {
            EXPECT_FALSE(StartTheNextLauncher());
        }
        LetTheGameEnd();
        Spoil(fault);
        Limit(fault);
        m_host.boxes.clear();
        if (path == Path::TakenOverAtStart)
            EXPECT_TRUE(StartTheNextLauncher());
        else
            PlayOnMissionStatus();
    }

    // The result as the game left it, and how the box tells it.
    static std::vector<uint8_t> Bytes(Fault fault)
    {
        const std::vector<uint8_t> won = kWon.Encode();
        switch (fault) {
        case Fault::CutShort: return std::vector<uint8_t>(won.begin(), won.begin() + 10);
        case Fault::SecondResult: return kSecond.Encode();
        case Fault::RecordingRefused:
        case Fault::NoCopy:
        case Fault::Unreadable:
        case Fault::FileSizeLimit:
        case Fault::LogCutShort:
            return won;
        }
        return won;
    }
    static std::string Box(Path path, Fault fault)
    {
        switch (fault) {
        case Fault::RecordingRefused: return kRefused + kKeptAside;
        case Fault::NoCopy: return kRefused + kLeftInPlace;
        case Fault::FileSizeLimit: return kPlanRefused + kLeftInPlace;
        case Fault::LogCutShort: return kScoreCutShort + kKeptAside;
        case Fault::CutShort:
            return (path == Path::Watched ? kMovedOnWithoutScore : kNote + "it is cut short. ") + kKeptAside;
        case Fault::Unreadable: return kNote + "it cannot be read. " + kLeftInPlace;
        case Fault::SecondResult:
            return kNote +
                   (path == Path::Watched ? "it is a second result of one game. "
                                          : "no launcher started its game, or its game gave a result before. ") +
                   kKeptAside;
        }
        return {};
    }
    // The scores recorded in the end, once the files are mended.
    static size_t Recorded(Fault fault)
    {
        switch (fault) {
        case Fault::RecordingRefused:
        case Fault::CutShort:
        case Fault::LogCutShort:
            return 0;  // kept aside: no launcher reads the copy
        case Fault::SecondResult:
            return 1;  // the first
        case Fault::NoCopy:
        case Fault::Unreadable:
        case Fault::FileSizeLimit:
            return 1;  // left in place, with what it was played for: recorded once mended
        }
        return 0;
    }

    // The launcher meets the result, and what it did is looked at.
    void MeetAndLook(Path path, Fault fault)
    {
        Meet(path, fault);

        EXPECT_EQ(m_host.boxes, std::vector<std::string>{Box(path, fault)});
        const bool inPlace = fault == Fault::NoCopy || fault == Fault::Unreadable || fault == Fault::FileSizeLimit;
        if (fault == Fault::Unreadable) {
            EXPECT_TRUE(fs::is_directory(m_install / kResult));  // never replaced by an empty copy
            EXPECT_FALSE(Exists(kAside));
        } else if (inPlace) {
            EXPECT_EQ(m_install.Read(kResult), Bytes(fault));
        } else {
            EXPECT_FALSE(Exists(kResult));
            EXPECT_EQ(m_install.Read(kAside), Bytes(fault));
        }
        // A result that stays is not met by the next game's: the road stops there, and
        // Play starts nothing over it.
        if (inPlace) {
            EXPECT_EQ(m_game.Starts(), 2);
        }
        EXPECT_FALSE(m_road->InPlay() && inPlace);
        if (UnderALimit(fault)) {
            // Nothing of the result is in the files: the player was put back on the level.
            EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("R_L1"));
            EXPECT_EQ(AnnOnDisk().missionScore, 0);
        }
        if (fault == Fault::LogCutShort) {
            // No piece of a record is left for a damage box to name a copy of.
            EXPECT_EQ(m_install.Read("Data/Profiles/UL.dbf"), m_logBefore);
            EXPECT_FALSE(Exists("Data/Profiles/UL.dbf.damaged-1"));
        }
    }
    bool AnyReplacementLeft() const
    {
        for (const fs::directory_entry& entry : fs::directory_iterator(m_install / "Data/Profiles"))
            if (entry.path().filename().string().find(".new-") != std::string::npos)
                return true;
        return false;
    }

    std::vector<uint8_t> m_logBefore;
};

TEST_P(UnrecordedResultTest, IsKeptWholeToldAndNeverRecordedTwice)
{
    const Path path = GetParam().path;
    const Fault fault = GetParam().fault;
    if (UnderALimit(fault)) {
        // The core is made afresh in the copy, where a write past the limit would end the
        // process: its own set-up must make such a write fail instead.
        const LimitedChildEnd child = RunInLimitedChild([&](const SayInParent&) {
            m_road = std::make_unique<SessionController>(m_roster, m_host, m_game, m_guids, m_calendar);
            MeetAndLook(path, fault);
            return !HasFailure();
        });
        ASSERT_TRUE(child.Clean()) << child.Describe();
    } else {
        MeetAndLook(path, fault);
    }

    // The next starts, the files mended: what stayed is recorded once, nothing else.
    m_road.reset();
    LetTheGameEnd();
    Mend();
    StartTheNextLauncher();
    StartTheNextLauncher();
    EXPECT_TRUE(m_host.boxes.empty());
    const std::vector<ScoreRecord> scores = Scores();
    const size_t earlier = fault == Fault::LogCutShort ? kEarlierScores : 0;
    ASSERT_EQ(scores.size(), earlier + Recorded(fault));
    if (scores.size() > earlier) {
        EXPECT_EQ(scores[earlier].levelScore, kWon.levelScore);
    }
    EXPECT_FALSE(Exists(kResult));
    EXPECT_FALSE(Exists("Data/Profiles/started.tmp"));
    EXPECT_FALSE(AnyReplacementLeft());
}

// A launcher or game killed while it wrote one of the files of Data\Profiles (by a
// file-size limit, before the launcher ignored its signal) left the half it wrote under
// a name of its own. The next start removes them all; a writer still at work keeps its
// file.
class HalfWrittenFilesTest : public PlayRoadTest {};

TEST_F(HalfWrittenFilesTest, AreRemovedByTheNextStart)
{
    const std::string ended = std::to_string(EndedProcessId());
    struct Case {
        std::string name;
        bool removed;
    };
    const Case cases[] = {
        {"score.tmp.unrecorded-1.new-" + ended + "-0", true},
        {"score.tmp.unrecorded-27.new-" + ended + "-3", true},
        {"score.tmp.new-" + ended + "-0", true},
        {"U.dbf.new-" + ended + "-1", true},
        {"UL.dbf.new-" + ended + "-2", true},
        {"UL.dbf.damaged-1.new-" + ended + "-0", true},
        {"started.tmp.new-" + ended + "-4", true},
        {"temp.tmp.new-" + ended + "-5", true},
        {"score.tmp.unrecorded-2.new-" + std::to_string(getpid()) + "-0", false},
    };
    for (const Case& c : cases)
        m_install.Write("Data/Profiles/" + c.name, std::string());

    EXPECT_TRUE(StartTheNextLauncher());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Exists("Data/Profiles/" + c.name), !c.removed);
    }
    EXPECT_TRUE(m_host.boxes.empty());
}

std::string CaseName(const testing::TestParamInfo<Case>& info)
{
    static const char* const kPaths[] = {"Watched", "AtStart", "AtPlay"};
    static const char* const kFaults[] = {"RecordingRefused", "CutShort",      "SecondResult", "NoCopy",
                                          "Unreadable",       "FileSizeLimit", "LogCutShort"};
    return std::string(kPaths[static_cast<int>(info.param.path)]) + kFaults[static_cast<int>(info.param.fault)];
}

std::vector<Case> AllCases()
{
    std::vector<Case> cases;
    for (Path path : {Path::Watched, Path::TakenOverAtStart, Path::TakenOverAtPlay})
        for (Fault fault : {Fault::RecordingRefused, Fault::CutShort, Fault::SecondResult, Fault::NoCopy,
                            Fault::Unreadable, Fault::FileSizeLimit, Fault::LogCutShort})
            cases.push_back({path, fault});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(UnrecordedResult, UnrecordedResultTest, testing::ValuesIn(AllCases()), CaseName);

}  // namespace
}  // namespace play_road_test
