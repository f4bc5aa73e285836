// A game's result the launcher does not record is never lost, whether the launcher
// watches the game or takes over what it left, at its start or at Play: its bytes end up
// unchanged in a copy score.tmp.unrecorded-N or, where no copy can be written or the
// file cannot be read, in score.tmp itself; one box says what happened and where the
// result is; and the next start records nothing twice.
#include "Launcher/UnrecordedResult.h"
#include "PlayRoadFixture.h"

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
};

constexpr const char* kAside = "Data/Profiles/score.tmp.unrecorded-1";
constexpr const char* kResult = "Data/Profiles/score.tmp";
const std::string kKeptAside = "It is kept as Data\\Profiles\\score.tmp.unrecorded-1.";
const std::string kLeftInPlace = "No copy of it could be kept: it stays as Data\\Profiles\\score.tmp, and the launcher "
                                 "tries again before the next game starts.";
const std::string kRefused = "Error!: The result of the game was not recorded:\n"
                             "Data\\Profiles\\UL.dbf: the file cannot be opened\n";
const std::string kNote = "Launcher: A game's result was found that was not recorded: ";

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
    void Spoil(Fault fault) const
    {
        if (fault == Fault::RecordingRefused || fault == Fault::NoCopy)
            fs::create_directory(m_install / "Data/Profiles/UL.dbf");
        if (fault == Fault::NoCopy)
            for (int n = 1; n <= UnrecordedResult::kMostCopies; ++n)
                fs::create_directory(m_install / ("Data/Profiles/score.tmp.unrecorded-" + std::to_string(n)));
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
        const GameRun level = Level(fault);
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
            return won;
        }
        return won;
    }
    static std::string Box(Path path, Fault fault)
    {
        switch (fault) {
        case Fault::RecordingRefused: return kRefused + kKeptAside;
        case Fault::NoCopy: return kRefused + kLeftInPlace;
        case Fault::CutShort: return kNote + "it is cut short. " + kKeptAside;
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
            return 0;  // kept aside: no launcher reads the copy
        case Fault::SecondResult:
            return 1;  // the first
        case Fault::NoCopy:
        case Fault::Unreadable:
            return 1;  // left in place, with what it was played for: recorded once mended
        }
        return 0;
    }
};

TEST_P(UnrecordedResultTest, IsKeptWholeToldAndNeverRecordedTwice)
{
    const auto [path, fault] = GetParam();
    Meet(path, fault);

    EXPECT_EQ(m_host.boxes, std::vector<std::string>{Box(path, fault)});
    const bool inPlace = fault == Fault::NoCopy || fault == Fault::Unreadable;
    if (fault == Fault::Unreadable) {
        EXPECT_TRUE(fs::is_directory(m_install / kResult));  // never replaced by an empty copy
        EXPECT_FALSE(Exists(kAside));
    } else if (inPlace) {
        EXPECT_EQ(m_install.Read(kResult), Bytes(fault));
    } else {
        EXPECT_FALSE(Exists(kResult));
        EXPECT_EQ(m_install.Read(kAside), Bytes(fault));
    }
    // A result that stays is not met by the next game's: the road stops there, and Play
    // starts nothing over it.
    if (inPlace) {
        EXPECT_EQ(m_game.Starts(), 2);
    }
    EXPECT_FALSE(m_road->InPlay() && inPlace);

    // The next starts, the files mended: what stayed is recorded once, nothing else.
    m_road.reset();
    LetTheGameEnd();
    Mend();
    StartTheNextLauncher();
    StartTheNextLauncher();
    EXPECT_TRUE(m_host.boxes.empty());
    const std::vector<ScoreRecord> scores = Scores();
    ASSERT_EQ(scores.size(), Recorded(fault));
    if (!scores.empty()) {
        EXPECT_EQ(scores[0].levelScore, kWon.levelScore);
    }
    EXPECT_FALSE(Exists(kResult));
    EXPECT_FALSE(Exists("Data/Profiles/started.tmp"));
}

std::string CaseName(const testing::TestParamInfo<Case>& info)
{
    static const char* const kPaths[] = {"Watched", "AtStart", "AtPlay"};
    static const char* const kFaults[] = {"RecordingRefused", "CutShort", "SecondResult", "NoCopy", "Unreadable"};
    return std::string(kPaths[static_cast<int>(info.param.path)]) + kFaults[static_cast<int>(info.param.fault)];
}

std::vector<Case> AllCases()
{
    std::vector<Case> cases;
    for (Path path : {Path::Watched, Path::TakenOverAtStart, Path::TakenOverAtPlay})
        for (Fault fault :
             {Fault::RecordingRefused, Fault::CutShort, Fault::SecondResult, Fault::NoCopy, Fault::Unreadable})
            cases.push_back({path, fault});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(UnrecordedResult, UnrecordedResultTest, testing::ValuesIn(AllCases()), CaseName);

}  // namespace
}  // namespace play_road_test
