#pragma once
#include "Launcher/KeptAccount.h"
#include "Launcher/PlayerRecord.h"
#include "Launcher/ScoreRecord.h"
#include "Launcher/window/HighScoreClient.h"

#include <QObject>
#include <QTimer>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class OnlineRegistration;
class PageHost;
class ScoreUpload;
class UploadProgressDialog;
class WriteGate;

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
// The press starts from the player and score files as they are when it begins, holding
// the folder only to read them. The account id and the marks are written into
// Data\Profiles holding the folder again when the service's answer has come, never
// across the registration dialog or a request: another launcher may write meanwhile. A
// folder another launcher holds when an answer comes ends the press with the box that
// says so, what was marked before staying marked. An account the service has made by
// then is kept (KeptAccount) in a file of this user's own, a second box saying so, and
// stored at this launcher's next hold of the folder, which every later press begins
// with, or by the next launcher started from this installation folder should this one
// end first: the service is never asked for a second account because the first could
// not be written at once. Boxes come once the folder is let go, so that no other
// launcher is kept out while one waits for OK.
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

    // The accounts made while another launcher held the folder, not stored yet.
    const KeptAccount& Kept() const { return m_kept; }
    // Holding the folder, the table just read: the kept accounts go into their players'
    // records. The window does this first at each of its holds, and at its start.
    void StoreKeptAccount(WriteGate& gate);
    // Once the folder is let go: a box for each kept account a hold did not store, and
    // for kept files that cannot be read.
    void TellKeptAccount();
    // The launcher closes with accounts still kept: a box names each, kept in its file
    // for the next launcher, or lost with this one when it had none.
    void TellKeptAccountLost();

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
    // A box about the account `webId` of the player `name`; `text` holds %1 and %2, and
    // %3 when `more` is given.
    void ShowAccountBox(const char* text, const std::string& webId, const std::string& name,
                        const std::string& more = {});
    void TellUnreadable(const std::vector<std::string>& problems);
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
    PlayerRecord m_player;  // as the files held it when the press began
    KeptAccount m_kept;
    KeptAccount::Stored m_keptStored;  // what the last holds made of the kept accounts, until told
    std::unique_ptr<OnlineRegistration> m_registration;
    std::unique_ptr<ScoreUpload> m_upload;
    std::unique_ptr<UploadProgressDialog> m_progress;
};
