/*
 * Lets the player choose a kind of score report, with a player or a mission and level where the
 * kind needs them, then writes the report as a file and opens it. The choice of kind decides which
 * lists are enabled; for kinds per level, picking a mission loads its levels and picking a level
 * makes the report button ready. WriteScoreReport then has ChooseSubject read the files again
 * while the folder is held, and shows any error after it is released. The player list is one of
 * the window's shared lists, so a pick here also changes the current player and the other pages'
 * lists.
 */
#include "Launcher/window/ScoresPage.h"

#include "Launcher/LauncherBitmaps.h"
#include "Launcher/LauncherTexts.h"
#include "Launcher/MissionDatabase.h"
#include "Launcher/PlayerRoster.h"
#include "Launcher/ScoreReport.h"
#include "Launcher/controls/LinkLabel.h"
#include "Launcher/controls/LinkOpener.h"
#include "Launcher/controls/SkinButton.h"
#include "Launcher/window/HighScorePress.h"
#include "Launcher/window/Latin1.h"
#include "Launcher/window/LauncherBoxes.h"
#include "Launcher/window/PageColours.h"
#include "Launcher/window/PageHost.h"
#include "Launcher/window/PlayerLists.h"

#include <QComboBox>

namespace {

using page_colours::kKey;

void ShowError(PageHost& host, const std::string& text)
{
    launcher_boxes::Show(&host.Window(), launcher_texts::kErrorCaption, text, launcher_boxes::Icon::Stop);
}

}  // namespace

ScoresPage::ScoresPage(PageHost& host) : PageView(host), m_highScores(std::make_unique<HighScorePress>(host))
{
    QWidget* window = &host.Window();
    m_reports = new QComboBox(window);
    for (const ReportKindInfo& info : ReportKinds())
        m_reports->addItem(info.listText);
    m_selectPlayer = MakeLabel("Select Player", LabelLook::Heading());
    m_players = new QComboBox(window);
    m_missionCaption = MakeLabel("Mission", LabelLook::Heading());
    m_missions = new QComboBox(window);
    // Mission and level start disabled with the report button ready; OnReportKindSelChange sets
    // all of this anew for the kind picked.
    m_missions->setEnabled(false);
    m_levelCaption = MakeLabel("Level", LabelLook::Heading());
    m_levels = new QComboBox(window);
    m_levels->setEnabled(false);
    m_reportButton = new SkinButton(window);
    m_highScoreButton = new SkinButton(window);
    m_highScoreButton->SetImages(launcher_bitmaps::kOnlineScoresHot, kKey, launcher_bitmaps::kOnlineScoresIdle, kKey);
    SetReportReady(true);
    // Hidden until Show places them; MakeLabel has already hidden the captions.
    for (QWidget* control : std::initializer_list<QWidget*>{m_reports, m_players, m_missions, m_levels, m_reportButton,
                                                            m_highScoreButton})
        control->hide();
    // The signal activated comes only from the player's own pick, not from setCurrentIndex, so
    // handlers that reset other lists do not set each other off.
    QObject::connect(m_reports, &QComboBox::activated, [this] { OnReportKindSelChange(); });
    QObject::connect(m_players, &QComboBox::activated, [this] { OnScoresPlayerSelChange(); });
    QObject::connect(m_missions, &QComboBox::activated, [this] { OnReportMissionSelChange(); });
    QObject::connect(m_levels, &QComboBox::activated, [this] { OnReportLevelSelChange(); });
    QObject::connect(m_reportButton, &SkinButton::clicked, [this] { WriteScoreReport(); });
    QObject::connect(m_highScoreButton, &SkinButton::clicked, [this] { m_highScores->UploadHighScores(); });
    host.Lists().Add(m_players);
    FillMissions();
}

// Defined here, where HighScorePress is a complete type, as the unique_ptr needs to delete it.
ScoresPage::~ScoresPage() = default;

void ScoresPage::FillMissions()
{
    FillMissionList(*m_missions);
}

void ScoresPage::Show()
{
    if (m_players->count() == 0)
        return;  // nothing to report on: the page area stays empty
    // Only places the controls: kind, mission and level are not reset by showing the page.
    Place(m_reports, {225, 36, 160, 20});
    Place(m_selectPlayer, {225, 86, 160, 20});
    Place(m_players, {225, 105, 200, 20});
    Place(m_missionCaption, {225, 136, 160, 20});
    Place(m_missions, {225, 155, 200, 20});
    Place(m_levelCaption, {225, 186, 160, 20});
    Place(m_levels, {225, 205, 200, 20});
    Place(m_reportButton, {226, 256, 198, 28});
    Place(m_highScoreButton, {226, 300, 198, 28});
}

ReportKind ScoresPage::SelectedKind() const
{
    // The list was filled in ReportKinds() order, so a row is an index into it. No selection (-1)
    // counts as the first kind, and the remainder keeps the index inside the table.
    const int index = std::max(0, m_reports->currentIndex());
    return ReportKinds()[static_cast<size_t>(index) % ReportKinds().size()].kind;
}

// The button is not disabled when not ready: it gets the grey picture for both states, and
// WriteScoreReport checks the flag before doing anything.
void ScoresPage::SetReportReady(bool ready)
{
    m_reportReady = ready;
    if (ready)
        m_reportButton->SetImages(launcher_bitmaps::kViewReportHot, kKey, launcher_bitmaps::kViewReportIdle, kKey);
    else
        m_reportButton->SetImages(launcher_bitmaps::kViewReportGrey, kKey, launcher_bitmaps::kViewReportGrey, kKey);
}

void ScoresPage::OnReportKindSelChange()
{
    // Choosing for the player by program chooses no player: the current one stays.
    switch (SelectedKind()) {
    case ReportKind::CurrentMissionStatus:
    case ReportKind::AllMyScores:
    case ReportKind::MyScoresPerLevel: {
        const bool perLevel = SelectedKind() == ReportKind::MyScoresPerLevel;
        m_players->setEnabled(true);
        m_missions->setEnabled(perLevel);
        m_levels->setEnabled(false);
        // A report per level still lacks a mission and a level; the other two kinds can be written
        // at once.
        SetReportReady(!perLevel);
        m_players->setCurrentIndex(m_players->count() > 0 ? 0 : -1);
        m_missions->setCurrentIndex(0);
        m_levels->setCurrentIndex(m_levels->count() > 0 ? 0 : -1);
        return;
    }
    case ReportKind::TopScoresPerLevel:
        m_players->setEnabled(false);
        m_missions->setEnabled(true);
        m_levels->setEnabled(false);
        SetReportReady(false);
        // ChooseSubject reads no player for this kind, so none is shown as chosen.
        m_players->setCurrentIndex(-1);
        return;
    }
}

void ScoresPage::OnReportMissionSelChange()
{
    if (!InfoOf(SelectedKind()).perLevel)
        return;
    // The level list starts again at "<Select Level>": no level is chosen until the
    // player picks one, so a report of a level of the earlier mission cannot be asked for.
    SetReportReady(false);
    m_levels->clear();
    // Row 0 is the "<Select Mission>" line, and -1 means no row at all.
    if (m_missions->currentIndex() <= 0) {
        m_levels->setEnabled(false);
        return;
    }
    MissionDatabase database;
    const StoreStatus status = MissionDatabase::Load(MissionDatabase::PathOf(latin1::Bytes(m_missions->currentText())), database);
    if (!MissionUsable(status, database)) {
        // MissionUsable has already shown its box. Going back to the prompt line leaves no
        // unusable mission selected.
        m_missions->setCurrentIndex(0);
        m_levels->setEnabled(false);
        return;
    }
    // The prompt takes row 0, so the database's level i stands in row i + 1; ChooseSubject takes
    // the 1 off again.
    m_levels->addItem(launcher_texts::kSelectLevel);
    for (const std::string& entry : database.LevelListEntries())
        m_levels->addItem(latin1::Text(entry));
    m_levels->setCurrentIndex(0);
    m_levels->setEnabled(true);
}

void ScoresPage::OnReportLevelSelChange()
{
    SetReportReady(m_levels->currentIndex() > 0);
}

void ScoresPage::OnScoresPlayerSelChange()
{
    if (const std::optional<size_t> slot = PlayerLists::SelectedSlot(*m_players))
        m_host.Roster().SetCurrent(*slot);
    // Gives the other pages' player lists the same row, so they show the same player.
    m_host.Lists().MirrorFrom(*m_players);
}

// Works out what the report is about. With no result, `problem` holds the text to show, or stays
// empty when merely no level is chosen or the level is gone. It opens no box itself, because it
// runs while the folder is held.
std::optional<ReportSubject> ScoresPage::ChooseSubject(std::string& problem) const
{
    ReportSubject subject;
    subject.kind = SelectedKind();
    if (subject.kind == ReportKind::CurrentMissionStatus) {
        if (const PlayerRecord* current = m_host.Roster().CurrentPlayer())
            subject.attemptId = current->attemptId;
    }
    if (subject.kind == ReportKind::AllMyScores || subject.kind == ReportKind::MyScoresPerLevel) {
        // The player's id comes from the file as it is now: the list gives a slot, the roster
        // gives that slot's name, and the name is looked up among the records just loaded. A name
        // not found there leaves playerId at its initial value.
        std::vector<PlayerRecord> players;
        const StoreStatus read = m_host.Roster().Store().Load(players);
        if (read == StoreStatus::Missing || read == StoreStatus::CannotOpen) {
            problem = launcher_texts::kNoUserDatabase;
            return std::nullopt;
        }
        const std::optional<size_t> slot = PlayerLists::SelectedSlot(*m_players);
        const PlayerRecord* chosen = slot ? m_host.Roster().Slot(*slot) : nullptr;
        if (const std::optional<size_t> onDisk = chosen ? PlayerStore::IndexOfName(players, chosen->name) : std::nullopt)
            subject.playerId = players[*onDisk].playerId;
    }
    if (InfoOf(subject.kind).perLevel) {
        MissionDatabase database;
        const StoreStatus read = MissionDatabase::Load(MissionDatabase::PathOf(latin1::Bytes(m_missions->currentText())), database);
        if (const std::optional<std::string> unusable = MissionProblem(read, database)) {
            problem = *unusable;
            return std::nullopt;
        }
        // Limited to 1 before the subtraction so that -1 or 0 cannot wrap to a huge size_t: row 3
        // gives level 2, row 0 gives level 0 and is refused just below. The database was read
        // again, so the level is also checked for null.
        const LevelDbRecord* level = database.Level(static_cast<size_t>(std::max(1, m_levels->currentIndex()) - 1));
        if (m_levels->currentIndex() <= 0 || !level)
            return std::nullopt;
        subject.levelId = level->levelId;
        subject.levelText = latin1::Bytes(m_levels->currentText());
    }
    return subject;
}

void ScoresPage::WriteScoreReport()
{
    if (m_players->count() == 0 || !m_reportReady)
        return;
    // Written into Data\Profiles with the folder held, from the files as they are then;
    // what went wrong is told once it is let go, so no box keeps another launcher out.
    std::optional<ReportSubject> subject;
    std::string problem;
    StoreStatus saved = StoreStatus::Ok;
    const bool held = m_host.HoldTheFolder([&](WriteGate& gate) {
        subject = ChooseSubject(problem);
        // The page is saved only with a subject; otherwise `saved` stays Ok and the subject check
        // below ends the method.
        if (subject)
            saved = score_report::SavePage(subject->kind, score_report::MakePage(*subject, score_report::ReadSources()),
                                           gate);
    });
    if (!problem.empty())
        ShowError(m_host, problem);
    // If the folder was not held, HoldTheFolder has already said so. A missing subject was either
    // explained just above or means that no level was chosen, which ends quietly.
    if (!held || !subject)
        return;
    const char* file = InfoOf(subject->kind).file;
    if (saved != StoreStatus::Ok) {
        // An older page of that kind is not shown as if it were the new one.
        ShowError(m_host, DescribeStoreStatus(saved, file));
        return;
    }
    LinkOpener::Current().Open(file);
}
