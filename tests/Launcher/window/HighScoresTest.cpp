// The high-score button against a stand-in service on 127.0.0.1 started by each test:
// registration, sending scores in batches with the progress window, confirmed records
// marked in the score log, and a service that refuses, answers nonsense or is not
// there at all. The service's address reaches the launcher through Settings.ini.
#include "HighScoresFixture.h"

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
#include "support/HangBound.h"

#include <QProgressBar>
#include <QPushButton>

namespace window_test {
namespace {

class HighScoresTest : public HighScoresFixture {};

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
