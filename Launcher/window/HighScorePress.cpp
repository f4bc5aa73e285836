/*
 * Carries one high-score press through a chain of callbacks. UploadHighScores() reads the player
 * and scores while it holds the folder, then either registers an account or sends the scores in
 * batches. Registration offers ids until one is taken, then keeps the new account and tries to
 * store it in the player file. Uploading goes round SendNextBatch(), OnBatchAnswer() and the pause
 * timer until the upload is done. m_busy turns a second press away meanwhile, and Finish() clears
 * it at the end. Accounts in m_kept outlive the press, so a later hold can still store them.
 */
#include "Launcher/window/HighScorePress.h"

#include "Launcher/LauncherSettings.h"
#include "Launcher/LauncherTexts.h"
#include "Launcher/OnlineRegistration.h"
#include "Launcher/PlayerRoster.h"
#include "Launcher/ScoreStore.h"
#include "Launcher/ScoreUpload.h"
#include "Launcher/controls/LinkOpener.h"
#include "Launcher/window/Latin1.h"
#include "Launcher/window/LauncherBoxes.h"
#include "Launcher/window/PageHost.h"
#include "Launcher/window/PlayerLists.h"
#include "Launcher/window/RegistrationDialog.h"
#include "Launcher/window/UploadProgressDialog.h"

#include <QString>

#include <cstdio>

namespace {

// Read from the settings for each registration or upload, so a changed address counts from the
// next press on.
std::string ServiceBase()
{
    return high_score_addresses::NormaliseBase(LauncherSettings().Read(settings::kHighScoreSite, settings::kAddressBuffer));
}

}  // namespace

HighScorePress::HighScorePress(PageHost& host) : m_host(host), m_kept(KeptAccount::ForThisInstallation())
{
    m_pause.setSingleShot(true);
    m_pause.setTimerType(Qt::PreciseTimer);  // the service is promised the whole pause
    connect(&m_pause, &QTimer::timeout, this, &HighScorePress::SendNextBatch);
}

HighScorePress::~HighScorePress()
{
    // Destroyed without the window's close (which tells it in a box): the log says so.
    for (const KeptAccount::Account& account : m_kept.Waiting())
        std::fprintf(stderr, "HighScorePress: the online account %s of %s was not stored in the player file%s%s\n",
                     account.webId.c_str(), account.name.c_str(), account.file.empty() ? "" : "; it stays kept in ",
                     account.file.c_str());
}

void HighScorePress::UploadHighScores()
{
    if (m_busy || m_host.Lists().IsEmpty())
        return;
    // The player's account and unsent scores as the files hold them now: another
    // launcher may have registered the player or sent the scores since.
    std::optional<PlayerRecord> player;
    std::vector<ScoreRecord> scores;
    // The record and the scores are copied out, because the dialogs and requests that use them run
    // after the hold has ended.
    const bool held = m_host.HoldTheFolder([&](WriteGate&) {
        if (const PlayerRecord* current = m_host.Roster().CurrentPlayer())
            player = *current;
        ScoreStore().Load(scores);  // no log: nothing to send
    });
    const std::optional<size_t> slot = m_host.Roster().Current();
    if (!held || !slot || !player)
        return;
    // Set before Register() opens its dialog, whose exec() goes on handling events and could let a
    // second press in. From here on each path has to end in Finish(), or later presses would be
    // ignored.
    m_busy = true;
    m_slot = *slot;
    m_player = *player;
    // One press does one of the two: a registration ends in Finish() without sending scores, so
    // they go up with the next press, which finds the stored webId.
    if (player->webId.empty())
        Register(player->name);
    else
        Upload(*player, scores);
}

void HighScorePress::Register(const std::string& name)
{
    RegistrationDialog dialog(latin1::Text(name), &m_host.Window());
    if (dialog.exec() != QDialog::Accepted) {
        Finish();
        return;
    }
    m_registration = std::make_unique<OnlineRegistration>(ServiceBase(), dialog.Values(), m_host.Guids());
    OfferNextId();
}

void HighScorePress::OfferNextId()
{
    // Registration is a loop through the network: each refused answer comes back here for another
    // id, until one is accepted or NextRequest() has none left and gives nothing.
    const std::optional<std::string> request = m_registration->NextRequest();
    if (!request) {
        launcher_boxes::Show(&m_host.Window(), launcher_texts::kErrorCaption, launcher_texts::kRegistrationRefused,
                             launcher_boxes::Icon::Stop);
        Finish();
        return;
    }
    m_client.Get(*request, [this](bool ok, const std::string& line, const QString& error) {
        if (ok)
            OnRegistrationAnswer(line);
        else
            Fail(error);
    });
}

void HighScorePress::OnRegistrationAnswer(const std::string& line)
{
    if (!m_registration->OnAnswer(line)) {
        OfferNextId();
        return;
    }
    LinkOpener::Current().Open(m_registration->RegisteredPage());
    // Kept before the folder is asked for: held elsewhere, the account waits for the
    // next hold instead of being lost, and its file for the next launcher should this
    // one end first.
    const std::string webId = m_registration->WebId();
    // An empty result means the account is also in a file of its own. Otherwise the text says why
    // it is not, the account is held in memory only, and the box below shows that text.
    const std::string notInFile = m_kept.Keep(m_slot, m_player, webId);
    if (!m_host.HoldTheFolder([this](WriteGate& gate) { StoreKeptAccount(gate); })) {
        // The box has said another launcher holds the folder; this one, what becomes of the account.
        if (notInFile.empty())
            ShowAccountBox(launcher_texts::kAccountKept, webId, m_player.name, m_kept.FileOf(webId));
        else
            ShowAccountBox(launcher_texts::kAccountKeptInMemory, webId, m_player.name, notInFile);
        Finish();
        return;
    }
    // Told only after the hold is over: a box waiting for the player inside it would keep the
    // folder from other launchers.
    TellKeptAccount();
    Finish();
}

void HighScorePress::StoreKeptAccount(WriteGate& gate)
{
    KeptAccount::Stored stored = m_kept.Store(m_host.Roster(), gate);
    // Added to what is there rather than replacing it, so the results of several holds add up
    // until TellKeptAccount() shows them. No box is opened here, since this runs inside a hold.
    for (KeptAccount::Result& result : stored.results)
        m_keptStored.results.push_back(std::move(result));
    for (std::string& problem : stored.problems)
        m_keptStored.problems.push_back(std::move(problem));
}

void HighScorePress::TellKeptAccount()
{
    // Taken out and emptied before the first box: results added while a box is open then wait for
    // the next call, and none is told twice.
    const KeptAccount::Stored told = std::move(m_keptStored);
    m_keptStored = {};
    for (const KeptAccount::Result& result : told.results) {
        switch (result.outcome) {
        case KeptAccount::Outcome::Stored: break;
        case KeptAccount::Outcome::NotWritten: {
            // The account exists now; without its id in U.dbf the next start would not know it.
            const QString stays = QString::fromLatin1(launcher_texts::kAccountStaysKept)
                                      .arg(QString::fromLatin1(result.webId), latin1::Text(result.name));
            launcher_boxes::Show(&m_host.Window(), launcher_texts::kErrorCaption,
                                 DescribeStoreStatus(result.status, m_host.Roster().Store().Path()) + "\n" +
                                     latin1::Bytes(stays),
                                 launcher_boxes::Icon::Stop);
            break;
        }
        case KeptAccount::Outcome::AlreadyRegistered:
            ShowAccountBox(launcher_texts::kAccountNotNeeded, result.webId, result.name);
            break;
        case KeptAccount::Outcome::PlayerGone:
            ShowAccountBox(launcher_texts::kAccountPlayerGone, result.webId, result.name);
            break;
        }
    }
    // Problems from the store just made and those not yet told from earlier are joined, so the
    // player sees one box instead of two.
    std::vector<std::string> problems = told.problems;
    for (std::string& problem : m_kept.UntoldProblems())
        problems.push_back(std::move(problem));
    TellUnreadable(problems);
}

void HighScorePress::TellKeptAccountLost()
{
    TellUnreadable(m_kept.UntoldProblems());
    for (const KeptAccount::Account& account : m_kept.Waiting()) {
        // Without a file the account ends with this launcher, so the box gives its id as lost;
        // with one, the box names the file where it stays.
        if (account.file.empty())
            ShowAccountBox(launcher_texts::kAccountLost, account.webId, account.name);
        else
            ShowAccountBox(launcher_texts::kAccountLeftKept, account.webId, account.name, account.file);
    }
    // Only after the loop, which walks the waiting accounts and has to name each of them first.
    m_kept.ForgetUnkept();
}

void HighScorePress::TellUnreadable(const std::vector<std::string>& problems)
{
    if (problems.empty())
        return;
    std::string text = launcher_texts::kKeptAccountUnreadable;
    for (const std::string& problem : problems)
        text += "\n" + problem;
    launcher_boxes::Show(&m_host.Window(), launcher_texts::kErrorCaption, text, launcher_boxes::Icon::Warning);
}

void HighScorePress::ShowAccountBox(const char* text, const std::string& webId, const std::string& name,
                                    const std::string& more)
{
    // In one pass: a name holding "%1" is shown as it is.
    const QString format = QString::fromLatin1(text);
    // `more` has to match the text: one with a %3 needs it, and one with only %1 and %2 must be
    // given none. An empty `more` for a text with %3 would leave the mark standing in the box.
    const QString filled = more.empty() ? format.arg(QString::fromLatin1(webId), latin1::Text(name))
                                        : format.arg(QString::fromLatin1(webId), latin1::Text(name), latin1::Text(more));
    launcher_boxes::Show(&m_host.Window(), launcher_texts::kApplicationName, latin1::Bytes(filled),
                         launcher_boxes::Icon::Exclamation);
}

void HighScorePress::Upload(const PlayerRecord& player, const std::vector<ScoreRecord>& scores)
{
    m_progress = std::make_unique<UploadProgressDialog>(&m_host.Window());
    connect(m_progress.get(), &UploadProgressDialog::cancelled, this, &HighScorePress::Cancel);
    // Two ids are at work: the scores are picked by the local playerId, while the requests carry
    // the account's webId.
    m_upload = std::make_unique<ScoreUpload>(ServiceBase(), player.webId, ScoreUpload::Gather(scores, player.playerId));
    m_progress->Start(static_cast<int>(m_upload->Total()), 1);
    SendNextBatch();
}

void HighScorePress::SendNextBatch()
{
    // Called by Upload() for the first batch and by the pause timer for the others; with no upload
    // left there is nothing to send.
    if (!m_upload)
        return;
    // The end is found here and not in OnBatchAnswer(), so the last batch is also followed by a
    // pause, during which the progress window still shows its final step.
    if (m_upload->Done()) {
        m_progress.reset();
        if (m_upload->NothingAccepted())
            launcher_boxes::Show(&m_host.Window(), launcher_texts::kApplicationName,
                                 QString::fromUtf8(launcher_texts::kNoScoreAccepted)
                                     .arg(m_upload->Total())
                                     .toStdString(),
                                 launcher_boxes::Icon::Exclamation);
        // Opened even when no score was accepted, after the box that says so.
        LinkOpener::Current().Open(m_upload->PlayerPage());
        Finish();
        return;
    }
    m_client.Get(m_upload->NextRequest(), [this](bool ok, const std::string& line, const QString& error) {
        if (ok)
            OnBatchAnswer(line);
        else
            Fail(error);
    });
}

void HighScorePress::OnBatchAnswer(const std::string& line)
{
    // The answer is evaluated first, then its confirmed records are marked in the log, and only
    // then is the next batch prepared. An upload broken off later thus repeats none of the batches
    // already marked.
    const ScoreUpload::BatchOutcome outcome = m_upload->OnAnswer(line);
    StoreStatus marked = StoreStatus::Ok;
    if (!m_host.HoldTheFolder(
            [&](WriteGate& gate) { marked = ScoreUpload::MarkConfirmed(ScoreStore(), outcome.confirmed, gate); })) {
        // Another launcher holds the folder (the box has said so): the press ends here,
        // and the records this answer confirmed are sent again next time.
        Finish();
        return;
    }
    if (marked != StoreStatus::Ok)
        // Unmarked records are only sent again next time; the service keeps one of each.
        std::fprintf(stderr, "HighScorePress: %s\n", DescribeStoreStatus(marked, ScoreStore::kFile).c_str());
    m_progress->Advance(outcome.barStep, QString::fromStdString(ScoreUpload::Caption(outcome.percent)));
    // The pause counts from the end of this answer's handling, not from the sending of the
    // request, so a slow service still gets all of it.
    m_pause.start(m_pauseMs);
}

void HighScorePress::Fail(const QString& error)
{
    m_pause.stop();
    // The progress window goes before the box opens, so its cancel button cannot be pressed behind
    // it. m_busy stays set until the box is closed and Finish() runs.
    m_progress.reset();
    const std::string text = error.toStdString();
    launcher_boxes::Show(&m_host.Window(), launcher_texts::kApplicationName, text, launcher_boxes::Icon::Stop);
    Finish();
}

void HighScorePress::Cancel()
{
    // The request is dropped first, so no answer can arrive for an upload that Finish() is about
    // to destroy. release() leaves m_progress empty, so the reset in Finish() does not delete the
    // window a second time.
    m_client.Cancel();
    // The window whose button was pressed goes once its signal is over.
    if (m_progress)
        m_progress.release()->deleteLater();
    Finish();
}

void HighScorePress::Finish()
{
    m_pause.stop();
    m_registration.reset();
    m_upload.reset();
    m_progress.reset();
    // Cleared before the signal, so that whoever hears finished() may start the next press at
    // once. The registration and the upload are gone by then: a caller must not use them after
    // Finish().
    m_busy = false;
    emit finished();
}
