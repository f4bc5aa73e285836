#pragma once
// The launcher's window with its high-score press pointed at a stand-in service on
// 127.0.0.1: two players and their score log laid out, the press run and waited for, the
// registration dialog answered as a player would, and what the files hold afterwards.
#include "LauncherWindowFixture.h"
#include "LoopbackService.h"

#include "Launcher/SessionController.h"
#include "Launcher/LauncherSettings.h"
#include "Launcher/PlayerStore.h"
#include "Launcher/ScoreStore.h"
#include "Launcher/controls/BitmapComboBox.h"
#include "Launcher/controls/ShadeButton.h"
#include "Launcher/window/HighScorePress.h"
#include "Launcher/window/RegistrationDialog.h"
#include "Launcher/window/ScoresPage.h"
#include "Platform/FileLock.h"
#include "support/HangBound.h"
#include "support/ScopedVariable.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QTimer>
#include <QTest>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace window_test {

// XDG_STATE_HOME names a folder of the test's own while the object lives: the accounts a
// launcher keeps for later go there, never into the home folder of whoever runs the tests.
class OwnStateFolder final {
public:
    // The launchers opened from now on find no folder they could make there: a file
    // stands in its way.
    void Block()
    {
        m_folder.Write("blocked", "a file where the state folder would be");
        m_variable.Set((m_folder / "blocked").c_str());
    }

private:
    TempFolder m_folder;
    ScopedVariable m_variable{"XDG_STATE_HOME", m_folder.Path().c_str()};
};

class HighScoresFixture : public LauncherWindowTest {
protected:
    // The window goes while the state folder is still the test's own.
    ~HighScoresFixture() override { m_window.reset(); }

    static constexpr const char* kWebId = "0123456789ABCDEF";
    static constexpr int kPauseMs = 60;
    static constexpr const char* kPlayers = "Data/Profiles/U.dbf";
    static constexpr const char* kScores = "Data/Profiles/UL.dbf";

    static PlayerRecord Player(const char* id, const std::string& name, const char* webId)
    {
        PlayerRecord p;
        p.playerId = RecordIdFromText(id);
        p.name = name;
        p.webId = webId;
        return p;
    }
    static std::string RecordName(int n)
    {
        char id[16];
        std::snprintf(id, sizeof id, "REC%05d", n);
        return id;
    }
    // Finds the first visible widget of type T among the top-level windows.
    template <typename T>
    static T* Shown()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<T*>(widget); found && found->isVisible())
                return found;
        return nullptr;
    }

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
    // `file`, when given, for %3.
    static std::string AccountBox(const char* text, const std::string& webId, const std::string& file = {})
    {
        const QString format = QString::fromLatin1(text);
        return (file.empty() ? format.arg(QString::fromStdString(webId), "Ann")
                             : format.arg(QString::fromStdString(webId), "Ann", QString::fromStdString(file)))
            .toStdString();
    }
    std::vector<std::string> Told() const
    {
        std::vector<std::string> told;
        for (const ShownBox& box : m_boxes.Shown())
            told.push_back(box.text);
        return told;
    }

    // A service that registers every player as account 1 and confirms every score sent.
    static std::optional<std::string> RegistersThenConfirms(const ServedRequest& r)
    {
        return r.path == "/highscore/highscore_register.php" ? "1\n" : "REC00002REC00003REC00004\n";
    }
    // Ann, unregistered with three unsent records, is registered by the press against
    // `service` while `other` (another launcher) takes the folder as the service answers:
    // the account id the service made; empty, after a failure, when the press sent
    // anything but the one registration.
    std::string RegisterWhileAnotherTakesTheFolder(LoopbackService& service, FileLock& other)
    {
        LayOut(false, 3);
        if (!Start(service)) {
            ADD_FAILURE() << "the stand-in service did not listen";
            return {};
        }
        service.onRequest = [&service, &other](const ServedRequest&) {
            if (service.Requests().size() == 1)
                EXPECT_EQ(other.Acquire(), FileLock::Outcome::Held);
        };
        Register("  United Kingdom", false);
        PressAndWait();
        EXPECT_EQ(service.Requests().size(), 1u);
        return service.Requests().size() == 1 ? service.Requests()[0].query.at("wid") : std::string();
    }
    // Fills in the registration dialog when it shows, as a player would, and presses
    // Register (or Cancel).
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
    OwnStateFolder m_stateFolder;
};

}  // namespace window_test
