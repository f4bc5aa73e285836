#pragma once
#include "Launcher/PlayerRecord.h"
#include "Launcher/ScoreRecord.h"
#include "Launcher/window/HighScoreClient.h"

#include <QObject>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

class OnlineRegistration;
class PageHost;
class ScoreUpload;
class UploadProgressDialog;

// One press of the scores page's high-score button, for the current player. A player
// without an online account registers: the registration dialog, then account ids
// offered to the service until one is accepted (at most OnlineRegistration::kMaxTries),
// the id stored in the player's record and the service's welcome page opened. A
// registered player's unconfirmed scores are sent ten to a request with a pause after
// each, the progress window showing how far it has come; the records the service
// confirms are marked in the score log, and the player's page is opened at the end.
//
// Everything runs beside the window's event handling: the window stays responsive, and
// a second press while one runs is ignored. A request that fails ends the press with a
// box saying why: what earlier answers confirmed stays marked, nothing else is, no page
// opens, and a registration stores nothing. The progress window's Cancel ends the
// press the same way, without a box.
//
// The account id and the marks are written into Data\Profiles holding the folder, and
// the press starts from the player and score files as they are then: a folder another
// launcher holds ends the press with the box that says so, what was marked before
// staying marked.
//
// The service's base address is read from the settings file at every press.
class HighScorePress final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HighScorePress)

public:
    static constexpr int kDefaultPauseMs = 5000;

    explicit HighScorePress(PageHost& host);
    ~HighScorePress() override;

    void UploadHighScores();  // the button's press
    bool Busy() const { return m_busy; }
    // The pause after each sending; tests shorten it.
    void SetPauseMs(int pauseMs) { m_pauseMs = pauseMs; }
    void SetTimeoutMs(int timeoutMs) { m_client.SetTimeoutMs(timeoutMs); }
    void SetDeadlineMs(int deadlineMs) { m_client.SetDeadlineMs(deadlineMs); }
    // The progress window while scores are sent, else null.
    UploadProgressDialog* Progress() const { return m_progress.get(); }

signals:
    void finished();  // the press is over, whichever way

private:
    void Register(const std::string& name);
    void OfferNextId();
    void OnRegistrationAnswer(const std::string& line);
    void Upload(const PlayerRecord& player, const std::vector<ScoreRecord>& scores);
    void SendNextBatch();
    void OnBatchAnswer(const std::string& line);
    void Fail(const QString& error);
    // The progress window's Cancel: the request in flight is dropped, what earlier
    // answers confirmed stays marked.
    void Cancel();
    void Finish();

    PageHost& m_host;
    HighScoreClient m_client;
    QTimer m_pause;
    int m_pauseMs = kDefaultPauseMs;
    bool m_busy = false;
    size_t m_slot = 0;
    std::unique_ptr<OnlineRegistration> m_registration;
    std::unique_ptr<ScoreUpload> m_upload;
    std::unique_ptr<UploadProgressDialog> m_progress;
};
