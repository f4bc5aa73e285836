// The high-score button against a stand-in service on 127.0.0.1 started by each test:
// registration, sending scores in batches with the progress window, confirmed records
// marked in the score log, and a service that refuses, answers nonsense or is not
// there at all. The service's address reaches the launcher through Settings.ini.
#include "LauncherWindowFixture.h"
#include "LoopbackService.h"

#include "Launcher/SessionController.h"
#include "Launcher/LauncherSettings.h"
#include "Launcher/LauncherTexts.h"
#include "Launcher/PlayerStore.h"
#include "Launcher/ScoreStore.h"
#include "Launcher/controls/BitmapComboBox.h"
#include "Launcher/controls/ShadeButton.h"
#include "Launcher/window/HighScorePress.h"
#include "Launcher/window/RegistrationDialog.h"
#include "Launcher/window/ScoresPage.h"
#include "Launcher/window/UploadProgressDialog.h"
#include "Platform/FileLock.h"
#include "support/HangBound.h"

#include <QProgressBar>
#include <QPushButton>

#include <fstream>
#include <iterator>

namespace window_test {
namespace {

constexpr const char* kWebId = "0123456789ABCDEF";
constexpr int kPauseMs = 60;
constexpr const char* kPlayers = "Data/Profiles/U.dbf";
constexpr const char* kScores = "Data/Profiles/UL.dbf";

PlayerRecord Player(const char* id, const std::string& name, const char* webId)
{
    PlayerRecord p;
    p.playerId = RecordIdFromText(id);
    p.name = name;
    p.webId = webId;
    return p;
}

std::string RecordName(int n)
{
    char id[16];
    std::snprintf(id, sizeof id, "REC%05d", n);
    return id;
}

// Finds the first visible widget of type T among the top-level windows.
template <typename T>
T* Shown()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<T*>(widget); found && found->isVisible())
            return found;
    return nullptr;
}

class HighScoresTest : public LauncherWindowTest {
protected:
    // Ann (registered unless `registered` is false) and Bob; `annPending` unsent
    // records of Ann between sent ones and Bob's.
    void LayOut(bool registered, int annPending)
    {
        ASSERT_EQ(PlayerStore().Append(Player("PANN0001", "Ann", registered ? kWebId : "")), StoreStatus::Ok);
        ASSERT_EQ(PlayerStore().Append(Player("PBOB0002", "Bob", "FEDCBA9876543210")), StoreStatus::Ok);
        int n = 0;
        const auto add = [&](const char* player, uint8_t uploaded) {
            ScoreRecord s;
            s.recordId = RecordIdFromText(RecordName(++n));
            s.playerId = RecordIdFromText(player);
            s.attemptId = RecordIdFromText("RUN00001");
            s.levelId = RecordIdFromText("SC_L01");
            s.levelScore = 100 * n;
            s.timeLimitMs = 90000;
            s.timeLeftMs = 30500;
            s.uploaded = uploaded;
            ASSERT_EQ(ScoreStore().Append(s), StoreStatus::Ok);
        };
        add("PANN0001", 1);  // sent long ago
        for (int i = 0; i < annPending; ++i) {
            add("PANN0001", 0);
            if (i % 7 == 3)
                add("PBOB0002", 0);  // another player's, not sent with Ann's
        }
    }
    void PointAt(const std::string& base) { ASSERT_TRUE(LauncherSettings().Write(settings::kHighScoreSite, base)); }
    bool Start(LoopbackService& service)
    {
        if (!service.Listen())
            return false;
        PointAt(service.Base());
        return true;
    }
    // Presses the high-score button on the scores page and waits for the press to end.
    void PressAndWait()
    {
        Open();
        ClickColumn(LauncherPage::Scores);
        ScoresPage& page = Window().Scores();
        page.HighScores().SetPauseMs(kPauseMs);
        page.HighScores().SetTimeoutMs(5000);
        Click(page.HighScoreButton());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !page.HighScores().Busy(); }, HangBound::OneWaitMs()));
    }
    std::vector<ScoreRecord> Log() const
    {
        std::vector<ScoreRecord> log;
        ScoreStore().Load(log);
        return log;
    }
    std::string WebIdOnDisk(size_t slot) const
    {
        std::vector<PlayerRecord> players;
        PlayerStore().Load(players);
        return slot < players.size() ? players[slot].webId : "";
    }

    // Presses the high-score button of the window open now and waits for the press to end.
    void PressAgain()
    {
        if (Window().ShownPage() != LauncherPage::Scores)
            ClickColumn(LauncherPage::Scores);
        HighScorePress& press = Window().Scores().HighScores();
        press.SetPauseMs(kPauseMs);
        press.SetTimeoutMs(5000);
        Click(Window().Scores().HighScoreButton());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !press.Busy(); }, HangBound::OneWaitMs()));
    }
    int Marked() const
    {
        int marked = 0;
        for (const ScoreRecord& s : Log())
            marked += s.uploaded;
        return marked;
    }
    // A file of the current installation as it is now.
    static std::vector<uint8_t> Bytes(const char* file)
    {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static std::string FolderLock() { return FileLock::FolderLockPath(SessionController::kFolderLockFile); }
    static std::string AccountBox(const char* text, const std::string& webId)
    {
        return QString::fromLatin1(text).arg(QString::fromStdString(webId), "Ann").toStdString();
    }
    std::vector<std::string> Told() const
    {
        std::vector<std::string> told;
        for (const ShownBox& box : m_boxes.Shown())
            told.push_back(box.text);
        return told;
    }

    // Fills in the registration dialog when it shows, as a player would, and presses
    // Register (or Cancel).
    // A service that registers every player as account 1 and confirms every score sent.
    static std::optional<std::string> RegistersThenConfirms(const ServedRequest& r)
    {
        return r.path == "/highscore/highscore_register.php" ? "1\n" : "REC00002REC00003REC00004\n";
    }
    // The press registers the current player while `other` (another launcher) takes the
    // folder as the service answers: the account id the service made; empty, after a
    // failure, when the press sent anything but the one registration.
    std::string RegisterWhileAnotherTakesTheFolder(LoopbackService& service, FileLock& other)
    {
        service.onRequest = [&service, &other](const ServedRequest&) {
            if (service.Requests().size() == 1)
                EXPECT_EQ(other.Acquire(), FileLock::Outcome::Held);
        };
        Register("  United Kingdom", false);
        PressAndWait();
        EXPECT_EQ(service.Requests().size(), 1u);
        return service.Requests().size() == 1 ? service.Requests()[0].query.at("wid") : std::string();
    }
    void Register(const QString& country, bool cancel, std::function<void(RegistrationDialog&)> then = {})
    {
        m_boxes.Expect<RegistrationDialog>();
        AnswerRegistration(country, cancel, then);
    }
    static void AnswerRegistration(const QString& country, bool cancel, std::function<void(RegistrationDialog&)> then)
    {
        QTimer::singleShot(20, [=] {
            RegistrationDialog* dialog = Shown<RegistrationDialog>();
            if (!dialog) {
                AnswerRegistration(country, cancel, then);
                return;
            }
            dialog->DayEdit().setText("7");
            dialog->MonthEdit().setText("3");
            dialog->YearEdit().setText("1990");
            dialog->EmailEdit().setText("ann&bob@example.org");
            QTest::mouseClick(&dialog->FemaleButton(), Qt::LeftButton);
            dialog->CountryList().setCurrentIndex(dialog->CountryList().findText(country));
            if (then)
                then(*dialog);
            QTest::mouseClick(cancel ? &dialog->CancelButton() : &dialog->RegisterButton(), Qt::LeftButton);
        });
    }

    RecordingOpener m_opener;
};

// 23 of Ann's records unsent: three requests of 10, 10 and 3, the bar and captions
// moving after each, a pause between them; what the service confirmed (all but one)
// marked, Bob's records left alone, and Ann's page opened at the end.
TEST_F(HighScoresTest, TwentyThreeRecordsGoAsTenTenAndThree)
{
    LayOut(true, 23);
    LoopbackService service([](const ServedRequest& r) -> std::optional<std::string> {
        std::string confirmed;
        const int num = std::stoi(r.query.at("num"));
        for (int j = 1; j <= num; ++j)
            if (r.query.at("uid" + std::to_string(j)) != RecordName(5))  // one the service does not take
                confirmed += r.query.at("uid" + std::to_string(j));
        return confirmed + "\r\n";
    });
    ASSERT_TRUE(Start(service));
    std::vector<std::string> captions;
    std::vector<int> barAtRequest, barValues;
    std::vector<std::string> captionAtRequest;
    service.onRequest = [&](const ServedRequest&) {
        UploadProgressDialog* progress = Window().Scores().HighScores().Progress();
        ASSERT_NE(progress, nullptr);
        if (barAtRequest.empty()) {
            QObject::connect(progress, &QWidget::windowTitleChanged, [&](const QString& t) { captions.push_back(t.toStdString()); });
            QObject::connect(&progress->Bar(), &QProgressBar::valueChanged, [&](int v) { barValues.push_back(v); });
            EXPECT_EQ(progress->Bar().maximum(), 23);
        }
        barAtRequest.push_back(progress->Bar().value());
        captionAtRequest.push_back(progress->windowTitle().toStdString());
        if (barAtRequest.size() == 2)
            KeepScreenshot("upload_progress", *progress);
    };
    PressAndWait();

    ASSERT_EQ(service.Requests().size(), 3u);
    std::vector<std::string> nums;
    for (const ServedRequest& r : service.Requests()) {
        EXPECT_EQ(r.path, "/highscore/highscore_submit.php");
        EXPECT_EQ(r.query.at("wid"), kWebId);
        nums.push_back(r.query.at("num"));
        EXPECT_EQ(r.pairs, 2 + 4 * std::stoul(r.query.at("num")));
    }
    EXPECT_EQ(nums, (std::vector<std::string>{"10", "10", "3"}));
    const ServedRequest& first = service.Requests()[0];
    EXPECT_EQ(first.query.at("uid1"), RecordName(2));
    EXPECT_EQ(first.query.at("lid1"), "SC_L01");
    EXPECT_EQ(first.query.at("scr1"), "200");
    EXPECT_EQ(first.query.at("tim1"), "00:01:00");  // (90 000 − 30 500) / 1000 + 1 seconds
    EXPECT_EQ(barAtRequest, (std::vector<int>{1, 11, 21}));
    EXPECT_EQ(captionAtRequest, (std::vector<std::string>{"Uploading High Scores...  (0%)", "Uploading High Scores...  (43%)",
                                                          "Uploading High Scores...  (86%)"}));
    EXPECT_EQ(barValues, (std::vector<int>{11, 21, 23}));
    EXPECT_EQ(captions, (std::vector<std::string>{"Uploading High Scores...  (43%)", "Uploading High Scores...  (86%)",
                                                  "Uploading High Scores...  (100%)"}));
    // Requests come no sooner than the pause after the one before.
    for (size_t i = 1; i < service.Requests().size(); ++i)
        EXPECT_GE(service.Requests()[i].at - service.Requests()[i - 1].at, std::chrono::milliseconds(kPauseMs));

    for (const ScoreRecord& s : Log()) {
        SCOPED_TRACE(RecordIdText(s.recordId));
        const bool ann = s.playerId == RecordIdFromText("PANN0001");
        const bool refused = RecordIdText(s.recordId) == RecordName(5);
        EXPECT_EQ(s.uploaded, ann && !refused ? 1 : 0);
    }
    EXPECT_EQ(Window().Scores().HighScores().Progress(), nullptr);  // the progress window is gone
    ASSERT_EQ(m_opener.opened.size(), 1u);
    EXPECT_EQ(m_opener.opened[0], service.Base() + "mywumpets/index.php?wid=" + kWebId);
    EXPECT_TRUE(m_boxes.Shown().empty());
}

// Answers that name nothing Ann sent: an empty line, garbage, a line longer than any
// answer (a body of megabytes, read only as far as its first 1023 characters), Bob's
// records. Nothing is marked, a box says that the service took none of the scores, and
// the press still ends with Ann's page.
TEST_F(HighScoresTest, AnswersThatConfirmNothingMarkNothing)
{
    struct Case {
        const char* what;
        std::string body;
    };
    const Case cases[] = {
        {"empty", ""},
        {"a blank line", "\r\n"},
        {"garbage", "<html><body>Internal Server Error</body></html>\n"},
        {"huge", std::string(8 * 1024 * 1024, 'R')},
        {"another player's records", RecordName(6) + RecordName(14) + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InstallationFolder install;
        m_opener.opened.clear();
        m_boxes.Clear();
        LayOut(true, 12);
        LoopbackService service([&c](const ServedRequest&) { return std::optional<std::string>(c.body); });
        ASSERT_TRUE(Start(service));
        PressAndWait();
        m_window.reset();
        EXPECT_EQ(service.Requests().size(), 2u);
        for (const ScoreRecord& s : Log())
            EXPECT_EQ(s.uploaded, RecordIdText(s.recordId) == RecordName(1) ? 1 : 0) << RecordIdText(s.recordId);
        ASSERT_EQ(m_boxes.Shown().size(), 1u);
        EXPECT_EQ(m_boxes.Shown()[0].caption, "Launcher");
        EXPECT_EQ(m_boxes.Shown()[0].text, "The high-score service accepted none of the 12 scores sent. "
                                           "They stay unsent and go again at the next upload.");
        EXPECT_EQ(m_opener.opened.size(), 1u);
    }
}

TEST_F(HighScoresTest, WithNothingToSendNoRequestIsMadeAndThePageOpens)
{
    LayOut(true, 0);
    LoopbackService service([](const ServedRequest&) { return std::optional<std::string>("1"); });
    ASSERT_TRUE(Start(service));
    PressAndWait();
    EXPECT_TRUE(service.Requests().empty());
    ASSERT_EQ(m_opener.opened.size(), 1u);
    EXPECT_EQ(m_opener.opened[0], service.Base() + "mywumpets/index.php?wid=" + kWebId);
}

// The press starts from the files and writes holding the folder: while another launcher
// holds it, the box says so and nothing is asked or sent; once that launcher has let go,
// having registered Ann meanwhile, the press sends her scores under that account (the
// window's table still had her unregistered) and marks what the service confirmed.
TEST_F(HighScoresTest, ThePressStartsFromTheFilesAndWritesOnlyHoldTheFolder)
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
TEST_F(HighScoresTest, AnswersAreWrittenHoldingTheFolderTakenWhenTheyCome)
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
TEST_F(HighScoresTest, AnAccountMadeWhileAnotherLauncherHoldsTheFolderIsStoredAtTheNextHold)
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
        LayOut(false, 3);
        LoopbackService service(RegistersThenConfirms);
        ASSERT_TRUE(Start(service));
        FileLock other(FolderLock(), std::chrono::milliseconds(0));
        const std::string webId = RegisterWhileAnotherTakesTheFolder(service, other);
        ASSERT_FALSE(webId.empty());
        EXPECT_EQ(Told(), (std::vector<std::string>{launcher_texts::kAnotherLauncherRecording,
                                                    AccountBox(launcher_texts::kAccountKept, webId)}));
        EXPECT_EQ(WebIdOnDisk(0), "");
        ASSERT_FALSE(Window().Scores().HighScores().Kept().Empty()) << "the account was not kept";
        EXPECT_EQ(Window().Scores().HighScores().Kept().WebId(), webId);

        other.Release();
        m_boxes.Clear();
        c.nextHold();
        EXPECT_EQ(WebIdOnDisk(0), webId);
        EXPECT_TRUE(Window().Scores().HighScores().Kept().Empty());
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
// this launcher is closed while the other still holds the folder.
TEST_F(HighScoresTest, AKeptAccountThatIsNotStoredIsNamed)
{
    struct Case {
        const char* what;
        bool registeredElsewhere;  // else the launcher is closed while the other holds on
    };
    const Case cases[] = {{"registered by the other launcher meanwhile", true},
                          {"closed while the other launcher holds the folder", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InstallationFolder install;
        m_boxes.Clear();
        LayOut(false, 3);
        LoopbackService service(RegistersThenConfirms);
        ASSERT_TRUE(Start(service));
        FileLock other(FolderLock(), std::chrono::milliseconds(0));
        const std::string webId = RegisterWhileAnotherTakesTheFolder(service, other);
        ASSERT_FALSE(webId.empty());
        m_boxes.Clear();
        if (c.registeredElsewhere) {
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
        } else {
            const std::vector<uint8_t> players = Bytes(kPlayers);
            Window().close();
            EXPECT_EQ(Told(), (std::vector<std::string>{launcher_texts::kAnotherLauncherRecording,
                                                        AccountBox(launcher_texts::kAccountLost, webId)}));
            EXPECT_EQ(Bytes(kPlayers), players);
        }
        EXPECT_TRUE(Window().Scores().HighScores().Kept().Empty());
        m_window.reset();
    }
}

// Nothing listens at the service's address: the stop box with the system's words,
// nothing marked, no page opened, the progress window gone.
TEST_F(HighScoresTest, ARefusedConnectionShowsTheStopBoxAndMarksNothing)
{
    LayOut(true, 15);
    PointAt(LoopbackService::RefusingBase());
    PressAndWait();
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].caption, "Launcher");
    EXPECT_NE(m_boxes.Shown()[0].text.find("refused"), std::string::npos) << m_boxes.Shown()[0].text;
    for (const ScoreRecord& s : Log())
        EXPECT_EQ(s.uploaded, RecordIdText(s.recordId) == RecordName(1) ? 1 : 0);
    EXPECT_TRUE(m_opener.opened.empty());
    EXPECT_EQ(Window().Scores().HighScores().Progress(), nullptr);
    EXPECT_EQ(Shown<UploadProgressDialog>(), nullptr);
}

// A service that takes the request and never answers: the request gives up at its
// timeout like a refused one, and nothing is marked.
TEST_F(HighScoresTest, AServiceThatNeverAnswersIsGivenUpAtTheTimeout)
{
    LayOut(true, 4);
    LoopbackService service([](const ServedRequest&) { return std::optional<std::string>(); });
    ASSERT_TRUE(Start(service));
    Open();
    ClickColumn(LauncherPage::Scores);
    HighScorePress& press = Window().Scores().HighScores();
    press.SetTimeoutMs(300);
    Click(Window().Scores().HighScoreButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !press.Busy(); }, HangBound::OneWaitMs()));
    EXPECT_EQ(service.Requests().size(), 1u);
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].caption, "Launcher");
    EXPECT_EQ(m_boxes.Shown()[0].text, "The high-score service did not answer in time.");
    for (const ScoreRecord& s : Log())
        EXPECT_EQ(s.uploaded, RecordIdText(s.recordId) == RecordName(1) ? 1 : 0);
    EXPECT_TRUE(m_opener.opened.empty());
}

// A service that goes away after the first batch: what it confirmed stays marked, the
// rest stays unsent.
TEST_F(HighScoresTest, AFailureAfterTheFirstBatchKeepsItsMarks)
{
    LayOut(true, 15);
    std::unique_ptr<LoopbackService> service;
    service = std::make_unique<LoopbackService>([](const ServedRequest& r) -> std::optional<std::string> {
        std::string all;
        for (int j = 1; j <= std::stoi(r.query.at("num")); ++j)
            all += r.query.at("uid" + std::to_string(j));
        return all;
    });
    ASSERT_TRUE(Start(*service));
    Open();
    ClickColumn(LauncherPage::Scores);
    HighScorePress& press = Window().Scores().HighScores();
    press.SetPauseMs(kPauseMs);
    // Gone once the launcher has taken the first answer: the second request finds
    // nothing there.
    service->onRequest = [&](const ServedRequest&) {
        QObject::connect(&press.Progress()->Bar(), &QProgressBar::valueChanged,
                         [&] { QTimer::singleShot(0, [&] { service.reset(); }); });
    };
    Click(Window().Scores().HighScoreButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !press.Busy(); }, HangBound::OneWaitMs()));
    int marked = 0;
    for (const ScoreRecord& s : Log())
        marked += s.uploaded;
    EXPECT_EQ(marked, 1 + 10);  // the old one and the first batch
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_TRUE(m_opener.opened.empty());
}

// The service refuses the first id and takes the second: that one is stored in Ann's
// record and its welcome page opened; what was typed reaches the service unchanged.
TEST_F(HighScoresTest, ARegistrationAnsweredZeroThenOneStoresTheSecondId)
{
    LayOut(false, 3);
    int answers = 0;
    LoopbackService service([&answers](const ServedRequest&) { return std::optional<std::string>(answers++ == 0 ? "0\n" : "1\n"); });
    ASSERT_TRUE(Start(service));
    Register("  S\xC3\xA3o Tom\xC3\xA9 and Pr\xC3\xADncipe", false, [](RegistrationDialog& dialog) {
        KeepScreenshot("registration_dialog", dialog);
        dialog.NameEdit().setText(QString::fromUtf8("Ann & \"Bob\" <b>=1 \xC3\xA9"));
    });
    PressAndWait();

    ASSERT_EQ(service.Requests().size(), 2u);
    const ServedRequest refused = service.Requests()[0];  // copies: more requests follow
    const ServedRequest accepted = service.Requests()[1];
    EXPECT_EQ(accepted.path, "/highscore/highscore_register.php");
    EXPECT_NE(refused.query.at("wid"), accepted.query.at("wid"));
    EXPECT_EQ(accepted.query.at("wid").size(), 16u);
    EXPECT_EQ(accepted.pairs, 7u);
    const std::map<std::string, std::string> expected = {
        {"wid", accepted.query.at("wid")}, {"pname", "Ann & \"Bob\" <b>=1 \xC3\xA9"}, {"pwd", ""},
        {"email", "ann&bob@example.org"},  {"ctry", "S\xC3\xA3o Tom\xC3\xA9 and Pr\xC3\xADncipe"},
        {"dob", "7-3-1990"},               {"gend", "2"}};
    EXPECT_EQ(accepted.query, expected);
    EXPECT_EQ(WebIdOnDisk(0), accepted.query.at("wid"));
    EXPECT_EQ(WebIdOnDisk(1), "FEDCBA9876543210");
    ASSERT_EQ(m_opener.opened.size(), 1u);
    EXPECT_EQ(m_opener.opened[0], service.Base() + "highscore/highscore_webid.php?wid=" + accepted.query.at("wid"));
    // That press sent nothing; the next one sends Ann's scores under her new id.
    for (const ScoreRecord& s : Log())
        EXPECT_EQ(s.uploaded, RecordIdText(s.recordId) == RecordName(1) ? 1 : 0);
    Click(Window().Scores().HighScoreButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Window().Scores().HighScores().Busy(); }, HangBound::OneWaitMs()));
    ASSERT_EQ(service.Requests().size(), 3u);
    EXPECT_EQ(service.Requests()[2].query.at("wid"), accepted.query.at("wid"));
}

// A service that never accepts: five ids offered, then the launcher gives up and says
// so; nothing is stored and no page opens.
TEST_F(HighScoresTest, AServiceThatNeverAcceptsIsGivenUpAtTheCap)
{
    LayOut(false, 1);
    LoopbackService service([](const ServedRequest&) { return std::optional<std::string>("0"); });
    ASSERT_TRUE(Start(service));
    Register("  United Kingdom", false);
    PressAndWait();
    EXPECT_EQ(service.Requests().size(), 5u);
    std::set<std::string> ids;
    for (const ServedRequest& r : service.Requests())
        ids.insert(r.query.at("wid"));
    EXPECT_EQ(ids.size(), 5u);
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, "The high-score service did not accept the registration. Please try again later.");
    EXPECT_EQ(WebIdOnDisk(0), "");
    EXPECT_TRUE(m_opener.opened.empty());
}

TEST_F(HighScoresTest, ACancelledOrRefusedRegistrationStoresNothing)
{
    LayOut(false, 1);
    LoopbackService service([](const ServedRequest&) { return std::optional<std::string>("1"); });
    ASSERT_TRUE(Start(service));
    Register("  United Kingdom", true);
    PressAndWait();
    EXPECT_TRUE(service.Requests().empty());
    EXPECT_EQ(WebIdOnDisk(0), "");

    PointAt(LoopbackService::RefusingBase());
    Register("  United Kingdom", false);
    Click(Window().Scores().HighScoreButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Window().Scores().HighScores().Busy(); }, HangBound::OneWaitMs()));
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].caption, "Launcher");
    EXPECT_EQ(WebIdOnDisk(0), "");
    EXPECT_TRUE(m_opener.opened.empty());
}

// Only a success status is an answer: a service that fails (whatever its body says,
// records named or the number of an accepted registration) marks and stores nothing,
// and the box says so in the launcher's own words, as plain text, without the
// request's address or the service's reason text.
TEST_F(HighScoresTest, AStatusOtherThanSuccessMarksNothingAndIsToldPlainly)
{
    struct Case {
        const char* status;
        const char* box;
    };
    const Case cases[] = {
        {"500 Internal Server Error", "The high-score service refused the request (HTTP status 500)."},
        {"503 <a href=\"http://elsewhere.example/\">click</a> <b>here</b>",
         "The high-score service refused the request (HTTP status 503)."},
        {"404 Not Found", "The high-score service refused the request (HTTP status 404)."},
    };
    LayOut(true, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        m_boxes.Clear();
        LoopbackService service([](const ServedRequest& r) -> std::optional<std::string> {
            std::string all;
            for (int j = 1; j <= std::stoi(r.query.at("num")); ++j)
                all += r.query.at("uid" + std::to_string(j));
            return all + "\n";
        });
        service.status = c.status;
        ASSERT_TRUE(Start(service));
        PressAndWait();
        EXPECT_EQ(service.Requests().size(), 1u);
        ASSERT_EQ(m_boxes.Shown().size(), 1u);
        EXPECT_EQ(m_boxes.Shown()[0].caption, "Launcher");
        EXPECT_EQ(m_boxes.Shown()[0].text, c.box);
        EXPECT_TRUE(m_boxes.Shown()[0].plainText);
        for (const ScoreRecord& s : Log())
            EXPECT_EQ(s.uploaded, RecordIdText(s.recordId) == RecordName(1) ? 1 : 0);
        EXPECT_TRUE(m_opener.opened.empty());
    }
}

TEST_F(HighScoresTest, ARegistrationAnsweredOneWithAFailureStatusStoresNothing)
{
    LayOut(false, 1);
    LoopbackService service([](const ServedRequest&) { return std::optional<std::string>("1\n"); });
    service.status = "500 Internal Server Error";
    ASSERT_TRUE(Start(service));
    Register("  United Kingdom", false);
    PressAndWait();
    EXPECT_EQ(service.Requests().size(), 1u);
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, "The high-score service refused the request (HTTP status 500).");
    EXPECT_EQ(WebIdOnDisk(0), "");
    EXPECT_TRUE(m_opener.opened.empty());
}

// A redirect to another host would carry the player's name, e-mail, birthday and
// country there: it is not followed, and the registration stores nothing.
TEST_F(HighScoresTest, ARedirectToAnotherHostIsNotFollowed)
{
    LayOut(false, 1);
    LoopbackService elsewhere([](const ServedRequest&) { return std::optional<std::string>("1\n"); });
    ASSERT_TRUE(elsewhere.Listen());
    LoopbackService service([](const ServedRequest&) { return std::optional<std::string>("moved\n"); });
    service.status = "302 Found";
    service.headers = "Location: " + elsewhere.Base() + "collect.php\r\n";
    ASSERT_TRUE(Start(service));
    Register("  United Kingdom", false);
    PressAndWait();
    EXPECT_EQ(service.Requests().size(), 1u);
    EXPECT_TRUE(elsewhere.Requests().empty());
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text,
              "The high-score service sent the request on to another address; it was not followed.");
    EXPECT_EQ(WebIdOnDisk(0), "");
}

// A service that keeps the line alive with a byte now and then never answers: the
// request's deadline ends it, however short the silences.
TEST_F(HighScoresTest, AServiceDrippingItsAnswerIsGivenUpAtTheDeadline)
{
    LayOut(true, 4);
    LoopbackService service([](const ServedRequest&) { return std::optional<std::string>(std::string(4000, 'A')); });
    service.drip = std::chrono::milliseconds(50);
    ASSERT_TRUE(Start(service));
    Open();
    ClickColumn(LauncherPage::Scores);
    HighScorePress& press = Window().Scores().HighScores();
    press.SetTimeoutMs(1000);
    press.SetDeadlineMs(1500);
    Click(Window().Scores().HighScoreButton());
    // The drip would go on for 200 s.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !press.Busy(); }, HangBound::OneWaitMs()));
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, "The high-score service did not answer in time.");
    for (const ScoreRecord& s : Log())
        EXPECT_EQ(s.uploaded, RecordIdText(s.recordId) == RecordName(1) ? 1 : 0);
}

// The progress window's Cancel ends a press waiting on a service that does not answer:
// no box, nothing marked, no page opened.
TEST_F(HighScoresTest, TheProgressWindowsCancelEndsThePress)
{
    LayOut(true, 4);
    LoopbackService service([](const ServedRequest&) { return std::optional<std::string>(); });
    ASSERT_TRUE(Start(service));
    Open();
    ClickColumn(LauncherPage::Scores);
    HighScorePress& press = Window().Scores().HighScores();
    Click(Window().Scores().HighScoreButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.Requests().size() == 1; }, HangBound::OneWaitMs()));
    ASSERT_NE(press.Progress(), nullptr);
    QTest::mouseClick(&press.Progress()->CancelButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !press.Busy(); }, HangBound::OneWaitMs()));
    EXPECT_EQ(press.Progress(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([] { return Shown<UploadProgressDialog>() == nullptr; }, HangBound::OneWaitMs()));
    EXPECT_TRUE(m_boxes.Shown().empty());
    for (const ScoreRecord& s : Log())
        EXPECT_EQ(s.uploaded, RecordIdText(s.recordId) == RecordName(1) ? 1 : 0);
    EXPECT_TRUE(m_opener.opened.empty());
}

}  // namespace
}  // namespace window_test
