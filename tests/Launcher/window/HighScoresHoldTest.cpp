// The high-score press and the folder's lock: the press reads the files as they are and
// writes only holding the folder, taken when the service answers; an account the service
// made while another launcher held the folder is kept in a file of the user's own, stored
// at the next hold or by the next launcher started, or named in a box when it cannot be.
#include "HighScoresFixture.h"

#include "Launcher/LauncherTexts.h"
#include "Launcher/PlayerRecord.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace window_test {
namespace {

// The other launcher here is the test itself, which holds the folder throughout a wait or
// lets it go before one starts: the launcher gives up on it sooner than a player's would.
class HighScoresHoldTest : public HighScoresFixture {
protected:
    HighScoresHoldTest() { m_lockWaits.folder = std::chrono::milliseconds(250); }
};

// The press starts from the files and writes holding the folder: while another launcher
// holds it, the box says so and nothing is asked or sent; once that launcher has let go,
// having registered Ann meanwhile, the press sends her scores under that account (the
// window's table still had her unregistered) and marks what the service confirmed.
TEST_F(HighScoresHoldTest, ThePressStartsFromTheFilesAndWritesOnlyHoldingTheFolder)
{
    LayOut(false, 3);
    LoopbackService service([](const ServedRequest&) { return std::optional<std::string>("REC00002REC00003REC00004"); });
    ASSERT_TRUE(Start(service));
    Open();
    ClickColumn(LauncherPage::Scores);
    ScoresPage& page = Window().Scores();
    page.HighScores().SetPauseMs(kPauseMs);
    page.HighScores().SetTimeoutMs(5000);

    FileLock other(FileLock::FolderLockPath(SessionController::kFolderLockFile), std::chrono::milliseconds(0));
    ASSERT_EQ(other.Acquire(), FileLock::Outcome::Held);
    Click(page.HighScoreButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.HighScores().Busy(); }, HangBound::OneWaitMs()));
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, launcher_texts::kAnotherLauncherRecording);
    EXPECT_TRUE(service.Requests().empty());

    PlayerRecord ann = Player("PANN0001", "Ann", kWebId);
    ASSERT_EQ(PlayerStore().WriteField(0, PlayerRecord::Field::WebId, ann), StoreStatus::Ok);
    other.Release();
    m_boxes.Clear();
    Click(page.HighScoreButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.HighScores().Busy(); }, HangBound::OneWaitMs()));
    EXPECT_TRUE(m_boxes.Shown().empty());
    ASSERT_EQ(service.Requests().size(), 1u);
    EXPECT_EQ(service.Requests()[0].path, "/highscore/highscore_submit.php");
    EXPECT_EQ(service.Requests()[0].query.at("wid"), kWebId);
    int marked = 0;
    for (const ScoreRecord& s : Log())
        marked += s.uploaded;
    EXPECT_EQ(marked, 1 + 3);
}

// The account id and the upload marks are written holding the folder, taken when the
// service's answer comes and not across the request: another launcher takes the folder
// while the request is on its way. Gone again by the answer, the answer is written; still
// there, nothing is written to U.dbf or UL.dbf, and the box says another launcher holds
// the folder.
TEST_F(HighScoresHoldTest, AnswersAreWrittenHoldingTheFolderTakenWhenTheyCome)
{
    struct Case {
        const char* what;
        bool registered;
        bool letGo;  // the other launcher lets go before the answer
    };
    const Case cases[] = {
        {"a registration, the other launcher gone by the answer", false, true},
        {"a registration, the other launcher there at the answer", false, false},
        {"an upload, the other launcher gone by the answer", true, true},
        {"an upload, the other launcher there at the answer", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InstallationFolder install;
        m_boxes.Clear();
        LayOut(c.registered, 3);
        LoopbackService service([](const ServedRequest& r) -> std::optional<std::string> {
            return r.path == "/highscore/highscore_register.php" ? "1\n" : "REC00002REC00003REC00004\n";
        });
        ASSERT_TRUE(Start(service));
        FileLock other(FolderLock(), std::chrono::milliseconds(0));
        std::vector<uint8_t> players, scores;
        service.onRequest = [&](const ServedRequest&) {
            EXPECT_EQ(other.Acquire(), FileLock::Outcome::Held) << "the press held the folder across the request";
            players = Bytes(kPlayers);
            scores = Bytes(kScores);
            if (c.letGo)
                other.Release();
        };
        if (!c.registered)
            Register("  United Kingdom", false);
        PressAndWait();
        ASSERT_EQ(service.Requests().size(), 1u);
        const std::string webId = service.Requests()[0].query.at("wid");
        if (c.letGo) {
            EXPECT_TRUE(m_boxes.Shown().empty());
            EXPECT_EQ(WebIdOnDisk(0), webId);
            EXPECT_EQ(Marked(), c.registered ? 1 + 3 : 1);
        } else {
            EXPECT_EQ(Bytes(kPlayers), players) << "U.dbf written while another launcher held the folder";
            EXPECT_EQ(Bytes(kScores), scores) << "UL.dbf written while another launcher held the folder";
            ASSERT_FALSE(m_boxes.Shown().empty());
            EXPECT_EQ(m_boxes.Shown()[0].text, launcher_texts::kAnotherLauncherRecording);
        }
        m_window.reset();
    }
}

// The service answers a registration while another launcher holds the folder: the
// account is kept and the boxes say so. The launcher's next hold of the folder, whatever
// it is for, stores it, once; every press from then on sends the scores under it and
// never registers the player again.
TEST_F(HighScoresHoldTest, AnAccountMadeWhileAnotherLauncherHoldsTheFolderIsStoredAtTheNextHold)
{
    struct Case {
        const char* what;
        std::function<void()> nextHold;
    };
    const Case cases[] = {
        {"the next press", [this] { PressAgain(); }},
        {"a player created",
         [this] {
             ClickColumn(LauncherPage::NewGame);
             Type(Window().NewGame().NameEdit(), "Cy");
             Click(Window().NewGame().CreateButton());
             ClickColumn(LauncherPage::Scores);
             Choose(Window().Scores().PlayerList(), "Ann");
         }},
        {"the launcher closed",
         [this] {
             Window().close();
             m_window.reset();
             Open();
         }},
        // Play on a page that offers nothing to play: the hold is taken all the same.
        {"Play", [this] { Window().Session().OnPlay(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InstallationFolder install;
        m_boxes.Clear();
        LoopbackService service(RegistersThenConfirms);
        FileLock other(FolderLock(), std::chrono::milliseconds(0));
        const std::string webId = RegisterWhileAnotherTakesTheFolder(service, other);
        ASSERT_FALSE(webId.empty());
        const std::string file = Window().Scores().HighScores().Kept().FileOf(webId);
        EXPECT_EQ(Told(), (std::vector<std::string>{launcher_texts::kAnotherLauncherRecording,
                                                    AccountBox(launcher_texts::kAccountKept, webId, file)}));
        EXPECT_EQ(WebIdOnDisk(0), "");
        const std::vector<KeptAccount::Account> kept = Window().Scores().HighScores().Kept().Waiting();
        ASSERT_EQ(kept.size(), 1u) << "the account was not kept";
        EXPECT_EQ(kept[0].webId, webId);
        EXPECT_EQ(kept[0].file, file);
        EXPECT_TRUE(std::filesystem::is_regular_file(file));

        other.Release();
        m_boxes.Clear();
        c.nextHold();
        EXPECT_EQ(WebIdOnDisk(0), webId);
        EXPECT_TRUE(Window().Scores().HighScores().Kept().Empty());
        EXPECT_FALSE(std::filesystem::exists(file));
        const std::vector<uint8_t> stored = Bytes(kPlayers);
        PressAgain();
        EXPECT_EQ(Bytes(kPlayers), stored) << "the account was written again";
        for (size_t i = 1; i < service.Requests().size(); ++i) {
            EXPECT_EQ(service.Requests()[i].path, "/highscore/highscore_submit.php");
            EXPECT_EQ(service.Requests()[i].query.at("wid"), webId);
        }
        EXPECT_EQ(service.Requests().size(), 2u);
        EXPECT_EQ(Marked(), 1 + 3);
        for (const ShownBox& box : m_boxes.Shown())
            EXPECT_EQ(box.caption, "Congratulations!") << box.text;  // only the new player's notice
        m_window.reset();
    }
}

// A kept account that is not stored after all is named in a box: another launcher has
// registered the player meanwhile (its account stays, and the scores go under it), or
// this launcher is closed while the other still holds the folder: the box names the file
// that keeps it for the next launcher, or, when none could be written, the account that
// is lost with this one.
TEST_F(HighScoresHoldTest, AKeptAccountThatIsNotStoredIsNamed)
{
    enum class Then { RegisteredElsewhere, Closed, ClosedWithoutAFile };
    struct Case {
        const char* what;
        Then then;
    };
    const Case cases[] = {{"registered by the other launcher meanwhile", Then::RegisteredElsewhere},
                          {"closed while the other launcher holds the folder", Then::Closed},
                          {"closed so, its file unwritten", Then::ClosedWithoutAFile}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InstallationFolder install;
        OwnStateFolder state;
        if (c.then == Then::ClosedWithoutAFile)
            state.Block();
        m_boxes.Clear();
        LoopbackService service(RegistersThenConfirms);
        FileLock other(FolderLock(), std::chrono::milliseconds(0));
        const std::string webId = RegisterWhileAnotherTakesTheFolder(service, other);
        ASSERT_FALSE(webId.empty());
        const std::string file = Window().Scores().HighScores().Kept().FileOf(webId);
        if (c.then == Then::ClosedWithoutAFile) {
            // The box says why the file could not be written, in the system's words.
            const std::string filled = AccountBox(launcher_texts::kAccountKeptInMemory, webId, "\x01");
            const std::string lead = filled.substr(0, filled.find('\x01')) + file + " could not be written: ";
            ASSERT_EQ(Told().size(), 2u);
            EXPECT_EQ(Told()[1].substr(0, lead.size()), lead);
        }
        m_boxes.Clear();
        if (c.then == Then::RegisteredElsewhere) {
            ASSERT_EQ(PlayerStore().WriteField(0, PlayerRecord::Field::WebId, Player("PANN0001", "Ann", kWebId)),
                      StoreStatus::Ok);
            other.Release();
            // Its box comes once the folder is let go: another launcher may take it meanwhile.
            std::vector<FileLock::Outcome> taken;
            m_boxes.whileShown = [&taken](const ShownBox&) { taken.push_back(FileLock(FolderLock(), {}).Acquire()); };
            PressAgain();
            m_boxes.whileShown = {};
            EXPECT_EQ(taken, std::vector<FileLock::Outcome>{FileLock::Outcome::Held});
            EXPECT_EQ(Told(), std::vector<std::string>{AccountBox(launcher_texts::kAccountNotNeeded, webId)});
            EXPECT_EQ(WebIdOnDisk(0), kWebId);
            ASSERT_EQ(service.Requests().size(), 2u);
            EXPECT_EQ(service.Requests()[1].query.at("wid"), kWebId);
            EXPECT_FALSE(std::filesystem::exists(file));
            EXPECT_TRUE(Window().Scores().HighScores().Kept().Empty());
        } else {
            const std::vector<uint8_t> players = Bytes(kPlayers);
            Window().close();
            const std::string named = c.then == Then::Closed
                                          ? AccountBox(launcher_texts::kAccountLeftKept, webId, file)
                                          : AccountBox(launcher_texts::kAccountLost, webId);
            EXPECT_EQ(Told(), (std::vector<std::string>{launcher_texts::kAnotherLauncherRecording, named}));
            EXPECT_EQ(Bytes(kPlayers), players);
            EXPECT_EQ(std::filesystem::exists(file), c.then == Then::Closed);
            EXPECT_EQ(Window().Scores().HighScores().Kept().Empty(), c.then == Then::ClosedWithoutAFile);
        }
        m_window.reset();
    }
}

// The account outlives a launcher killed before its next hold (destroyed without its
// close, so no box names it): the next launcher started from the installation folder
// stores it at its start, without a word, and its presses send Ann's scores under it and
// never register her again. One started while the other launcher still holds the folder
// is shut out: it keeps the file, and names it when it is closed. One that cannot open
// the player file cannot tell whether the player is there: it keeps the file too.
TEST_F(HighScoresHoldTest, AKeptAccountOutlivesItsLauncherAndTheNextOneStoresItAtItsStart)
{
    enum class First { Nothing, ShutOut, PlayerFileUnopenable };  // a launcher started and closed first
    struct Case {
        const char* what;
        First first;
    };
    const Case cases[] = {{"killed", First::Nothing},
                          {"killed, and the next launcher shut out", First::ShutOut},
                          {"killed, and the next launcher unable to open the player file", First::PlayerFileUnopenable}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InstallationFolder install;
        OwnStateFolder state;
        m_boxes.Clear();
        LoopbackService service(RegistersThenConfirms);
        FileLock other(FolderLock(), std::chrono::milliseconds(0));
        const std::string webId = RegisterWhileAnotherTakesTheFolder(service, other);
        ASSERT_FALSE(webId.empty());
        const std::string file = Window().Scores().HighScores().Kept().FileOf(webId);
        m_boxes.Clear();
        m_window.reset();
        EXPECT_TRUE(Told().empty()) << "a kill shows no box";
        ASSERT_TRUE(std::filesystem::is_regular_file(file));

        if (c.first == First::PlayerFileUnopenable) {
            other.Release();
            const std::filesystem::path players = install / kPlayers;
            std::filesystem::rename(players, install / "U.dbf.aside");
            std::filesystem::create_directory(players);
            Open();
            // The start's boxes: the player file's, and what became of the kept account.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !Told().empty(); }, HangBound::OneWaitMs()));
            ASSERT_EQ(Window().Scores().HighScores().Kept().Waiting().size(), 1u);
            EXPECT_TRUE(std::filesystem::is_regular_file(file));
            for (const std::string& told : Told())
                EXPECT_EQ(told.find(webId), std::string::npos) << told;
            m_window.reset();
            m_boxes.Clear();
            std::filesystem::remove(players);
            std::filesystem::rename(install / "U.dbf.aside", players);
        }
        if (c.first == First::ShutOut) {
            const std::vector<uint8_t> players = Bytes(kPlayers);
            Open();
            ASSERT_EQ(Window().Scores().HighScores().Kept().Waiting().size(), 1u);
            Window().close();
            EXPECT_EQ(Told(), (std::vector<std::string>{launcher_texts::kAnotherLauncherRecording,
                                                        launcher_texts::kAnotherLauncherRecording,
                                                        AccountBox(launcher_texts::kAccountLeftKept, webId, file)}));
            EXPECT_EQ(Bytes(kPlayers), players);
            EXPECT_TRUE(std::filesystem::is_regular_file(file));
            m_window.reset();
            m_boxes.Clear();
        }

        other.Release();
        Open();
        EXPECT_EQ(WebIdOnDisk(0), webId);
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_TRUE(Window().Scores().HighScores().Kept().Empty());
        PressAgain();
        ASSERT_EQ(service.Requests().size(), 2u);
        EXPECT_EQ(service.Requests()[1].path, "/highscore/highscore_submit.php");
        EXPECT_EQ(service.Requests()[1].query.at("wid"), webId);
        EXPECT_EQ(Marked(), 1 + 3);
        EXPECT_TRUE(Told().empty()) << Told().front();
        m_window.reset();
    }
}

// A kept file the launcher cannot read is named in a box when the launcher starts, once,
// and left as it is: no player's record changes for it.
TEST_F(HighScoresHoldTest, AKeptFileThatCannotBeReadIsNamedAtTheStart)
{
    LayOut(false, 3);
    const std::string bytes = "account=0123456789ABCDEF\n";  // no heading: written by no launcher of ours
    const std::string file = KeptAccount::ForThisInstallation().FileOf(kWebId);
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    std::string problem;
    ASSERT_FALSE(KeptAccount::Parse(bytes, problem));

    const std::vector<uint8_t> players = Bytes(kPlayers);
    Open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Told().empty(); }, HangBound::OneWaitMs()));
    EXPECT_EQ(Told(), std::vector<std::string>{std::string(launcher_texts::kKeptAccountUnreadable) + "\n" + file +
                                                " " + problem});
    // Play on a page that offers nothing to play: a hold of the folder all the same.
    ClickColumn(LauncherPage::Scores);
    Window().Session().OnPlay();
    EXPECT_EQ(Told().size(), 1u) << "told again";
    EXPECT_EQ(Bytes(kPlayers), players);
    EXPECT_EQ(Bytes(file.c_str()), std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

}  // namespace
}  // namespace window_test
