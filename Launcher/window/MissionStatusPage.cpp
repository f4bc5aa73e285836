/*
 * Shows a player's mission and next level, and decides whether Play is offered with them. Show()
 * hands the player selected in the combo box to the roster, asks MissionStatusView for the state
 * of the player then on display, and turns that state into captions, a message box or a change to
 * the New Game page. OnPlayerSelChange() answers a choice in the box and ends either in a redraw
 * or in the same change of page. Both work through PageHost, which gives access to the roster and
 * the player lists, so the page itself stores no mission data between calls.
 */
#include "Launcher/window/MissionStatusPage.h"

#include "Launcher/LauncherTexts.h"
#include "Launcher/MissionStatusView.h"
#include "Launcher/PlayerRoster.h"
#include "Launcher/controls/LinkLabel.h"
#include "Launcher/window/Latin1.h"
#include "Launcher/window/LauncherBoxes.h"
#include "Launcher/window/PageColours.h"
#include "Launcher/window/PageHost.h"
#include "Launcher/window/PlayerLists.h"

#include <QComboBox>

namespace {

using page_colours::kYellow;
constexpr RgbColor kPaleYellow{255, 255, 127};
constexpr RgbColor kPaleGreen{127, 255, 127};

}  // namespace

MissionStatusPage::MissionStatusPage(PageHost& host) : PageView(host)
{
    m_selectPlayer = MakeLabel("Select Player", LabelLook::Heading());
    m_players = new QComboBox(&host.Window());
    m_players->hide();
    m_missionCaption = MakeLabel("", {10, false, false, kYellow});
    m_missionName = MakeLabel("", {10, false, false, kYellow});
    m_levelCaption = MakeLabel("", {10, false, false, kYellow});
    m_levelTitle = MakeLabel("", {10, false, false, kYellow});
    m_description = MakeLabel("", {12, false, false, std::nullopt});
    // Qt emits activated for a choice by the user and not for setCurrentIndex(), so the row
    // changes made in Show() do not come back through the handler.
    QObject::connect(m_players, &QComboBox::activated, [this] { OnPlayerSelChange(); });
    host.Lists().Add(m_players);
}

// False as well when there is no current player, so the callers then take the ordinary path.
bool MissionStatusPage::CurrentMissionComplete() const
{
    const PlayerRecord* player = m_host.Roster().CurrentPlayer();
    return player && player->currentLevelId == kMissionCompleteLevelId;
}

void MissionStatusPage::Show()
{
    PlayerRoster& roster = m_host.Roster();
    if (const std::optional<size_t> slot = PlayerLists::SelectedSlot(*m_players))
        roster.SetCurrent(*slot);
    if (CurrentMissionComplete())
        m_players->setCurrentIndex(m_players->count() > 0 ? 0 : -1);
    else
        m_host.Lists().MirrorFrom(*m_players);
    // Read again because the step above may have moved the selection: for a finished mission the
    // list goes to row 0, and the captions below must belong to the row now on display.
    const std::optional<size_t> shownSlot = PlayerLists::SelectedSlot(*m_players);

    Place(m_selectPlayer, {245, 36, 160, 20});
    Place(m_players, {245, 55, 200, 20});
    // With no players there is no state to ask for, so the page hides itself again before the
    // mission labels are placed.
    if (m_players->count() == 0) {
        Hide();
        return;
    }
    Place(m_missionCaption, {212, 105, 160, 20});
    Place(m_missionName, {267, 105, 228, 18});
    Place(m_levelCaption, {212, 122, 160, 20});
    Place(m_levelTitle, {292, 122, 203, 40});
    Place(m_description, {212, 146, 285, 100});

    // Without a slot, or with no record behind it, the view is asked for an empty name.
    const PlayerRecord* shown = shownSlot ? roster.Slot(*shownSlot) : nullptr;
    const MissionStatusView view = MissionStatusView::For(roster.Store(), shown ? shown->name : std::string());
    using State = MissionStatusView::State;
    // This branch returns before any caption is set. The box comes after both toggles, when the
    // New Game page has already been asked for.
    if (view.state == State::NoMission) {
        m_host.TogglePage(LauncherPage::MissionStatus);  // hides this page
        m_host.TogglePage(LauncherPage::NewGame);
        launcher_boxes::Show(&m_host.Window(), launcher_texts::kApplicationName, launcher_texts::kStartMission,
                             launcher_boxes::Icon::None);
        return;
    }
    m_missionCaption->SetCaption("Mission:");
    Restyle(*m_missionCaption, {10, false, false, kPaleYellow});
    m_levelCaption->SetCaption("Next Level:");
    Restyle(*m_levelCaption, {10, false, false, kPaleYellow});
    Restyle(*m_missionName, {10, true, false, kPaleGreen});
    Restyle(*m_levelTitle, {10, true, false, kPaleGreen});
    Restyle(*m_description, {10, true, false, kPaleYellow});
    // Cleared up front because the unreadable and damaged branches set no description; the text of
    // the player shown before would stay otherwise. The order of the branches matters too: damage
    // is tested before Complete, so a finished mission with a damaged database is reported as
    // damaged.
    m_description->SetCaption("");
    if (view.state == State::Unreadable) {
        // Nothing on disk to show for this player: say so rather than show another's.
        m_missionName->SetCaption("-");
        m_levelTitle->SetCaption("-");
        m_host.ShowPlay(false);
        launcher_boxes::Show(&m_host.Window(), launcher_texts::kErrorCaption, launcher_texts::kNoUserDatabase,
                             launcher_boxes::Icon::Stop);
    } else if (!view.damage.empty()) {
        // The mission goes on from a database that is damaged: it is not played on.
        m_missionName->SetCaption(latin1::Text(view.missionName));
        m_levelTitle->SetCaption("-");
        m_host.ShowPlay(false);
        TellDamagedMission(view.damage);
    } else if (view.state == State::Complete) {
        m_missionName->SetCaption(latin1::Text(view.missionName));
        m_levelTitle->SetCaption(launcher_texts::kMissionCompleteTitle);
        m_description->SetCaption(launcher_texts::kMissionCompleteHint);
        m_host.ShowPlay(false);
    } else {
        m_missionName->SetCaption(latin1::Text(view.missionName));
        m_levelTitle->SetCaption(latin1::Text(view.levelTitle));
        m_description->SetCaption(latin1::Text(view.description));
        const bool anyPlayer = !m_host.Lists().IsEmpty();
        m_players->setEnabled(anyPlayer);
        m_host.ShowPlay(anyPlayer);
    }
    m_host.ShowBackground();
}

void MissionStatusPage::OnPlayerSelChange()
{
    if (const std::optional<size_t> slot = PlayerLists::SelectedSlot(*m_players))
        m_host.Roster().SetCurrent(*slot);
    // The roster has its new current player before the lists are mirrored and before
    // CurrentMissionComplete() asks about that player.
    m_host.Lists().MirrorFrom(*m_players);
    if (CurrentMissionComplete()) {
        m_host.ShowPlay(false);
        launcher_boxes::Notice(&m_host.Window(), NoticeKind::MissionCompleted);
        m_host.TogglePage(LauncherPage::MissionStatus);
        m_host.TogglePage(LauncherPage::NewGame);
        m_host.ShowPlay(true);
        m_host.ShowBackground();
        return;
    }
    m_host.ShowPageAfresh(LauncherPage::MissionStatus);
}
