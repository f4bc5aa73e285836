#include "Launcher/window/LauncherWindow.h"

#include "Launcher/LauncherBitmaps.h"
#include "Launcher/LauncherTexts.h"
#include "Launcher/ScoreStore.h"
#include "Launcher/SessionController.h"
#include "Launcher/SpawnedGame.h"
#include "Launcher/controls/BitmapLibrary.h"
#include "Launcher/controls/ImagePlacement.h"
#include "Launcher/controls/LinkOpener.h"
#include "Launcher/controls/SkinButton.h"
#include "Launcher/window/CreditsPage.h"
#include "Launcher/window/HelpPage.h"
#include "Launcher/window/HighScorePress.h"
#include "Launcher/window/LauncherBoxes.h"
#include "Launcher/window/LauncherLockWaits.h"
#include "Launcher/window/MissionStatusPage.h"
#include "Launcher/window/NewGamePage.h"
#include "Launcher/window/OptionsPage.h"
#include "Launcher/window/PageColours.h"
#include "Launcher/window/ScoresPage.h"
#include "Launcher/window/SingleLevelPage.h"
#include "Launcher/window/WindowSessionHost.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace {

using namespace launcher_bitmaps;

using page_colours::kKey;
constexpr QColor kPanelColour(launcher_layout::kPanel.red, launcher_layout::kPanel.green, launcher_layout::kPanel.blue);

// The left column: hot and idle picture, and the button's slot (x 1, width 131).
struct ColumnButtonRow {
    LauncherPage page;
    uint16_t hot, idle;
    int y, height;
};
constexpr ColumnButtonRow kColumn[] = {
    {LauncherPage::NewGame, kNewGameHot, kNewGameIdle, 0, 42},
    {LauncherPage::MissionStatus, kMissionStatusHot, kMissionStatusIdle, 42, 37},
    {LauncherPage::SingleLevel, kSingleLevelHot, kSingleLevelIdle, 79, 36},
    {LauncherPage::Scores, kScoresHot, kScoresIdle, 115, 40},
    {LauncherPage::Options, kOptionsHot, kOptionsIdle, 155, 38},
    {LauncherPage::Help, kHelpHot, kHelpIdle, 193, 38},
    {LauncherPage::Credits, kCreditsHot, kCreditsIdle, 231, 38},
    {LauncherPage::WebSite, kWebSiteHot, kWebSiteIdle, 269, 38},
    {LauncherPage::Shop, kShopHot, kShopIdle, 307, 38},
    {LauncherPage::Exit, kExitHot, kExitIdle, 345, 39},
};

void StyleColumnButton(SkinButton& button, const ColumnButtonRow& row)
{
    button.SetImages(row.hot, kKey, row.idle, kKey);
    button.SetImageAlign(kImageRight);
    button.setGeometry(1, row.y, 131, row.height);
}

}  // namespace

LauncherWindow::LauncherWindow(QWidget* parent) : LauncherWindow(parent, LauncherLockWaits{}) {}

LauncherWindow::LauncherWindow(QWidget* parent, const LauncherLockWaits& waits)
    : QWidget(parent), m_game(std::make_unique<SpawnedGame>(waits.gameRelock))
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(kWidth, kHeight);
    setWindowTitle(launcher_texts::kWindowTitle);
    setWindowIcon(QIcon(QPixmap::fromImage(BitmapLibrary::Shared().Load(kWindowIcon))));
    m_background = new QLabel(this);
    m_background->setPixmap(QPixmap::fromImage(BitmapLibrary::Shared().Load(kPageBackground)));
    m_background->setGeometry(kBackgroundRect);
    m_background->hide();
    MakeColumn();

    m_newGame = std::make_unique<NewGamePage>(*this);
    m_missionStatus = std::make_unique<MissionStatusPage>(*this);
    m_singleLevel = std::make_unique<SingleLevelPage>(*this);
    m_scores = std::make_unique<ScoresPage>(*this);
    m_options = std::make_unique<OptionsPage>(*this);
    m_help = std::make_unique<HelpPage>(*this);
    m_credits = std::make_unique<CreditsPage>(*this);

    m_play = new SkinButton(this);
    m_play->SetImages(kPlayHot, kKey, kPlayIdle, kKey);
    m_play->SetImageAlign(kImageLeft);
    m_play->setGeometry(kPlayRect);
    m_play->hide();

    m_sessionHost = std::make_unique<WindowSessionHost>(*this);
    m_session = std::make_unique<SessionController>(m_roster, *m_sessionHost, *m_game, m_guids, m_calendar, nullptr,
                                                    waits.folder);
    connect(m_play, &SkinButton::clicked, this, [this] { m_session->OnPlay(); });
    connect(&m_sessionHost->Watch(), &QTimer::timeout, this, [this] { m_session->OnWatchTick(); });

    LinkOpener::SetFailureHandler([this](const std::string& opened, const std::string& why) {
        launcher_boxes::Show(this, launcher_texts::kApplicationName,
                             std::string(launcher_texts::kCannotOpen) + "\n" + opened + "\n" + why,
                             launcher_boxes::Icon::Exclamation);
    });
    m_singleLevel->FillMissions();
    // A recording left unfinished is met before the player and score files are read, so
    // they are read as it leaves them; then what a run cut short left is recorded, kept
    // aside or cleared. A game still running (left by a launcher that was closed) keeps
    // its files until Play meets them. An online account kept for this installation by a
    // launcher that ended before it could store it is stored as soon as the players are
    // known. Shut out at its start, the launcher still shows the players as the file
    // holds them, read without the lock and never written: every action that would write
    // says why it cannot.
    if (!m_session->StartUp([this](WriteGate& gate) { LoadPlayers(gate); }) && m_session->ShutOut())
        ShowPlayersUnheld();
}

void LauncherWindow::ShowPlayersUnheld()
{
    m_roster.Load();
    m_lists.Fill(m_roster);
    TogglePage(StartPage());
}

void LauncherWindow::closeEvent(QCloseEvent* event)
{
    // Its result is recorded only while the launcher watches: it stays until then.
    if (m_session && m_session->InPlay()) {
        launcher_boxes::Show(this, launcher_texts::kApplicationName, launcher_texts::kGameStillRunning,
                             launcher_boxes::Icon::Exclamation);
        event->ignore();
        return;
    }
    // Stored now if the folder can be had; else each is named, kept in its file for the
    // next launcher (or, without one, lost).
    if (!m_scores->HighScores().Kept().Empty()) {
        HoldTheFolder([](WriteGate&) {});
        m_scores->HighScores().TellKeptAccountLost();
    }
    QWidget::closeEvent(event);
}

LauncherWindow::~LauncherWindow()
{
    LinkOpener::SetFailureHandler({});
}

void LauncherWindow::MakeColumn()
{
    for (const ColumnButtonRow& row : kColumn) {
        auto* button = new SkinButton(this);
        StyleColumnButton(*button, row);
        button->setFocusPolicy(Qt::NoFocus);
        m_column[static_cast<size_t>(row.page)] = button;
        const LauncherPage page = row.page;
        connect(button, &SkinButton::clicked, this, [this, page] { OnColumnButton(page); });
    }
}

void LauncherWindow::LoadPlayers(WriteGate& gate)
{
    const StoreStatus playersStatus = m_roster.Load();
    std::vector<ScoreRecord> scores;
    std::string scoreFlaws;
    const StoreStatus scoresStatus = ScoreStore().Load(scores, &scoreFlaws);
    m_startUpProblem = DescribeStartUpProblem(playersStatus, scoresStatus, scoreFlaws, gate);
    m_lists.Fill(m_roster);
    // A player file that cannot be opened leaves the table empty, though its players may
    // all be there: kept accounts wait for a launcher that can read it.
    m_playersRead = playersStatus != StoreStatus::CannotOpen;
    TogglePage(StartPage());
}

std::string LauncherWindow::DescribeStartUpProblem(StoreStatus playersStatus, StoreStatus scoresStatus,
                                                   const std::string& scoreFlaws, WriteGate& gate) const
{
    // A damaged file is copied now, as it was read: the take-over of a result left
    // behind may write over its broken end before the window shows, and the copy
    // named must hold the bytes found damaged.
    const RecordFile players(m_roster.Store().Path(), PlayerRecord::kSize);
    const RecordFile scores(ScoreStore::kFile, ScoreRecord::kSize);
    std::string text = playersStatus == StoreStatus::CannotOpen ? DescribeStoreStatus(playersStatus, players.Path())
                                                                : ReportDamage(players, playersStatus, gate);
    const std::string flaws = playersStatus == StoreStatus::CannotOpen ? "" : m_roster.LoadFlaws();
    if (!flaws.empty())
        text += (text.empty() ? "" : "\n\n") + flaws;
    // Scores that cannot be right are kept aside too: marking them uploaded, or a record
    // added, changes the file.
    const std::string scoreDamage = ReportDamage(scores, scoresStatus, gate, scoreFlaws);
    if (!scoreDamage.empty())
        text += (text.empty() ? "" : "\n\n") + scoreDamage;
    return text;
}

bool LauncherWindow::HoldTheFolder(const std::function<void(WriteGate& gate)>& work)
{
    // An online account kept since another launcher held the folder goes in first
    // (FolderTaken): the work may be a press that would otherwise register its player
    // again. What became of it is told once the folder is let go.
    const bool held = m_session->HoldTheFolder(work);
    m_scores->HighScores().TellKeptAccount();
    return held;
}

void LauncherWindow::FolderTaken(WriteGate& gate)
{
    // The start's hold takes the folder before the player file is read (and comes here
    // again once it is): an account measured against an empty table would be taken for
    // one whose player is gone.
    if (m_playersRead)
        m_scores->HighScores().StoreKeptAccount(gate);
}

void LauncherWindow::ShowPlayers()
{
    m_lists.AddNewPlayers(m_roster);
    if (const std::optional<size_t> current = m_roster.Current())
        m_lists.SelectSlot(*current);
    if (IsShown(LauncherPage::MissionStatus))
        ShowPageAfresh(LauncherPage::MissionStatus);
}

LauncherPage LauncherWindow::StartPage() const
{
    const std::optional<size_t> slot = m_lists.IsEmpty() ? std::nullopt : PlayerLists::SelectedSlot(NewGame().PlayerList());
    const PlayerRecord* player = slot ? m_roster.Slot(*slot) : nullptr;
    const bool inMission = player && player->attemptId != RecordId{} && player->currentLevelId != kMissionCompleteLevelId;
    return inMission ? LauncherPage::MissionStatus : LauncherPage::NewGame;
}

void LauncherWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Centred once as it appears; the player may then move it where they like.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    if (!m_startUpTold) {
        m_startUpTold = true;
        QTimer::singleShot(0, this, [this] { TellStartUpProblem(); });
    }
}

void LauncherWindow::TellStartUpProblem()
{
    if (!m_startUpProblem.empty())
        launcher_boxes::Show(this, launcher_texts::kErrorCaption, m_startUpProblem, launcher_boxes::Icon::Warning);
    m_scores->HighScores().TellKeptAccount();
}

void LauncherWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // The window manager moves it where it can (and keeps it on the screen); elsewhere
    // it follows the pointer.
    QWindow* window = windowHandle();
    if (window && window->startSystemMove())
        return;
    m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void LauncherWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragOffset && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - *m_dragOffset);
    else
        QWidget::mouseMoveEvent(event);
}

void LauncherWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_dragOffset.reset();
    QWidget::mouseReleaseEvent(event);
}

void LauncherWindow::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    menu.addAction(launcher_texts::kAboutEntry, this, [this] { launcher_boxes::About(this); });
    menu.exec(event->globalPos());
}

void LauncherWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kPanelColour);
}

PageView* LauncherWindow::ViewOf(LauncherPage page) const
{
    switch (page) {
    case LauncherPage::NewGame: return m_newGame.get();
    case LauncherPage::MissionStatus: return m_missionStatus.get();
    case LauncherPage::SingleLevel: return m_singleLevel.get();
    case LauncherPage::Scores: return m_scores.get();
    case LauncherPage::Options: return m_options.get();
    case LauncherPage::Help: return m_help.get();
    case LauncherPage::Credits: return m_credits.get();
    case LauncherPage::WebSite:
    case LauncherPage::Shop:
    case LauncherPage::Exit: break;
    }
    return nullptr;
}

void LauncherWindow::OnColumnButton(LauncherPage page)
{
    switch (page) {
    case LauncherPage::WebSite:
        LinkOpener::Current().Open(std::string(launcher_texts::kMakerSite) + "quillon/index.php");
        return;
    case LauncherPage::Shop:
        LinkOpener::Current().Open(launcher_texts::kShopSite);
        return;
    case LauncherPage::Exit:
        ApplyChange(page, m_pages.Toggle(page));
        close();
        return;
    case LauncherPage::NewGame:
    case LauncherPage::MissionStatus:
    case LauncherPage::SingleLevel:
    case LauncherPage::Scores:
    case LauncherPage::Options:
    case LauncherPage::Help:
    case LauncherPage::Credits:
        TogglePage(page);
        return;
    }
}

void LauncherWindow::TogglePage(LauncherPage page)
{
    ApplyChange(page, m_pages.Toggle(page));
}

void LauncherWindow::ShowPageAfresh(LauncherPage page)
{
    ApplyChange(page, m_pages.ShowAfresh(page));
}

void LauncherWindow::ApplyChange(LauncherPage page, const PageSwitch::Change& change)
{
    m_background->hide();
    for (LauncherPage hidden : change.hide) {
        StyleColumnButton(*m_column[static_cast<size_t>(hidden)], kColumn[static_cast<size_t>(hidden)]);
        if (PageView* view = ViewOf(hidden)) {
            view->Hide();
            m_play->hide();
        }
    }
    PageView* view = ViewOf(page);
    if (!change.shown || !view)
        return;
    ShowBackground();
    view->Show();
    if (m_pages.IsShown(page))
        ShowBackground();
}

void LauncherWindow::ShowPlay(bool shown)
{
    if (shown) {
        m_play->setGeometry(kPlayRect);
        m_play->show();
        m_play->raise();
    } else {
        m_play->hide();
    }
}

void LauncherWindow::ShowBackground()
{
    m_background->setGeometry(kBackgroundRect);
    m_background->show();
    m_background->lower();
}
