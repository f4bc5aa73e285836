/*
 * Lets the player pick a mission and one of its levels, and shows what is known of that level for
 * the current player. Choosing a mission refills the level list; choosing a level runs
 * LookUpLevel, which builds m_view from the mission database, the player records and the scores.
 * Show draws from m_view alone, so the handlers bring it up to date before they ask the host to
 * show the page afresh. ClearLevel puts everything back to the state with no level chosen.
 */
#include "Launcher/window/SingleLevelPage.h"

#include "Launcher/LauncherBitmaps.h"
#include "Launcher/LauncherTexts.h"
#include "Launcher/PlayerRoster.h"
#include "Launcher/ScoreStore.h"
#include "Launcher/controls/BitmapLibrary.h"
#include "Launcher/controls/LinkLabel.h"
#include "Launcher/window/Latin1.h"
#include "Launcher/window/LauncherBoxes.h"
#include "Launcher/window/PageColours.h"
#include "Launcher/window/PageHost.h"
#include "Launcher/window/PlayerLists.h"

#include <QComboBox>
#include <QLabel>
#include <QPixmap>

namespace {

using page_colours::kWhite;
constexpr RgbColor kLilacWhite{237, 237, 255};

// Bronze, silver, gold and green: icon, icon place, score place and colour.
struct AwardRow {
    uint16_t bitmap;
    QRect icon;
    QRect score;
    RgbColor colour;
};
// The position in this table is also the index into m_awardIcons, m_awardScores and the view's
// awardTexts, so the order of the rows must match the view's order of awards.
constexpr AwardRow kAwards[4] = {
    {launcher_bitmaps::kBronzeAward, {210, 303, 16, 16}, {235, 304, 64, 16}, {255, 162, 0}},
    {launcher_bitmaps::kSilverAward, {294, 303, 16, 16}, {319, 304, 64, 16}, {231, 231, 231}},
    {launcher_bitmaps::kGoldAward, {210, 328, 16, 16}, {235, 329, 64, 16}, {255, 212, 4}},
    {launcher_bitmaps::kGreenAward, {294, 328, 16, 16}, {319, 329, 64, 16}, {9, 229, 15}},
};

}  // namespace

SingleLevelPage::SingleLevelPage(PageHost& host) : PageView(host)
{
    QWidget* window = &host.Window();
    m_selectPlayer = MakeLabel("Select Player", LabelLook::Heading());
    m_players = new QComboBox(window);
    m_missionCaption = MakeLabel("Mission", {10, true, false, kWhite});
    m_missions = new QComboBox(window);
    m_levelCaption = MakeLabel("Level", {10, true, false, kWhite});
    m_levels = new QComboBox(window);
    m_levels->setEnabled(false);
    m_description = MakeLabel("", {12, false, false, std::nullopt});
    m_timeCaption = MakeLabel("Play Time:", {10, true, false, kLilacWhite});
    m_time = MakeLabel("00:00", {11, true, false, kLilacWhite});
    for (size_t i = 0; i < 4; ++i) {
        m_awardIcons[i] = new QLabel(window);
        m_awardIcons[i]->setPixmap(QPixmap::fromImage(BitmapLibrary::Shared().Load(kAwards[i].bitmap)));
        m_awardIcons[i]->hide();
        m_awardScores[i] = MakeLabel("0", {10, true, false, kAwards[i].colour});
    }
    // The lists are children of the window itself, which would show them together with itself;
    // hidden explicitly, they stay away until Show places them.
    for (QComboBox* list : {m_players, m_missions, m_levels})
        list->hide();
    // The activated signal comes only from the user's own choice, so the clear and setCurrentIndex
    // calls in the handlers below do not set off another handler.
    QObject::connect(m_players, &QComboBox::activated, [this] { OnPlayerSelChange(); });
    QObject::connect(m_missions, &QComboBox::activated, [this] { OnMissionSelChange(); });
    QObject::connect(m_levels, &QComboBox::activated, [this] { OnLevelSelChange(); });
    host.Lists().Add(m_players);
}

void SingleLevelPage::FillMissions()
{
    FillMissionList(*m_missions);
}

void SingleLevelPage::Show()
{
    if (m_players->count() == 0)
        return;  // nothing to choose from: the page area stays empty
    Place(m_selectPlayer, {235, 30, 200, 20});
    Place(m_players, {235, 46, 200, 20});
    Place(m_missionCaption, {215, 89, 200, 20});
    Place(m_missions, {280, 85, 175, 20});
    Place(m_levelCaption, {215, 116, 200, 20});
    Place(m_levels, {280, 112, 195, 20});
    Place(m_description, {m_description->Caption().isEmpty() ? 212 : 210, 155, 260, 105});
    m_time->SetCaption(latin1::Text(m_view.timeText));
    if (m_view.ShowsTime()) {
        Place(m_timeCaption, {210, 278, 80, 16});
        Place(m_time, {290, 277, 64, 18});
    }
    for (size_t i = 0; i < 4; ++i) {
        m_awardScores[i]->SetCaption(latin1::Text(m_view.awardTexts[i]));
        if (m_view.ShowsAward(i)) {
            Place(m_awardIcons[i], kAwards[i].icon);
            Place(m_awardScores[i], kAwards[i].score);
        }
    }
    m_host.ShowPlay(m_view.unlocked);
    // Comes after the view's own ShowPlay, so that with no players Play stays hidden whatever the
    // view says.
    if (m_host.Lists().IsEmpty()) {
        for (QComboBox* list : {m_players, m_missions, m_levels})
            list->setEnabled(false);
        m_host.ShowPlay(false);
    }
}

// Replaces the view with a default one and hides Play, but leaves m_selectedLevelText alone: the
// mission and level handlers empty it themselves before they call this.
void SingleLevelPage::ClearLevel()
{
    m_view = SingleLevelView();
    m_description->SetCaption("");
    Restyle(*m_description, {12, false, false, std::nullopt});
    m_host.ShowPlay(false);
}

void SingleLevelPage::OnMissionSelChange()
{
    const QString mission = m_missions->currentText();
    // The chosen level belonged to the mission selected before, so its text goes first, whichever
    // way this handler ends.
    m_selectedLevelText.clear();
    if (mission == launcher_texts::kSelectMission) {
        m_levels->clear();
        m_levels->setEnabled(false);
        ClearLevel();
        m_host.ShowPageAfresh(LauncherPage::SingleLevel);
        return;
    }
    MissionDatabase database;
    if (!MissionUsable(MissionDatabase::Load(MissionDatabase::PathOf(latin1::Bytes(mission)), database), database)) {
        m_missions->setCurrentIndex(0);
        return;
    }
    m_levels->clear();
    // The prompt takes row 0, which puts each level one row below its place in the database: the
    // level with index 2 stands in row 3. LookUpLevel takes the one off again.
    m_levels->addItem(launcher_texts::kSelectLevel);
    for (const std::string& entry : database.LevelListEntries())
        m_levels->addItem(latin1::Text(entry));
    m_levels->setCurrentIndex(0);
    m_levels->setEnabled(true);
    ClearLevel();
    m_host.ShowPageAfresh(LauncherPage::SingleLevel);
}

void SingleLevelPage::OnLevelSelChange()
{
    // Row 0 is the prompt and -1 means that nothing is selected; neither names a level.
    if (m_levels->currentIndex() <= 0) {
        m_selectedLevelText.clear();
        ClearLevel();
        m_host.ShowPageAfresh(LauncherPage::SingleLevel);
        return;
    }
    m_selectedLevelText = m_levels->currentText();
    if (m_missions->currentText() == launcher_texts::kSelectMission) {
        m_levels->clear();
        m_levels->setEnabled(false);
        return;
    }
    m_levels->setEnabled(true);
    if (!LookUpLevel())
        return;
    // The caption is set before the page is shown afresh, because Show picks the label's left edge
    // by whether the caption is empty.
    m_description->SetCaption(latin1::Text(m_view.description));
    Restyle(*m_description, {10, true, false, RgbColor{255, 255, 127}});
    m_host.ShowPageAfresh(LauncherPage::SingleLevel);
    if (m_view.unlocked) {
        m_host.ShowPlay(true);
        m_host.ShowBackground();
    }
}

void SingleLevelPage::OnPlayerSelChange()
{
    // The roster must have its new current player before LookUpLevel runs, since that asks the
    // roster whose unlock and scores to look for.
    if (const std::optional<size_t> slot = PlayerLists::SelectedSlot(*m_players))
        m_host.Roster().SetCurrent(*slot);
    m_host.Lists().MirrorFrom(*m_players);
    if (m_levels->currentIndex() <= 0) {
        m_selectedLevelText.clear();
        m_host.ShowPlay(false);
        return;
    }
    if (LookUpLevel())
        m_host.ShowPlay(m_view.unlocked);
}

// Reads the mission, the players and the scores from their files at each call, so the view follows
// what is stored now. The level list must stand on row 1 or later: the row less one becomes an
// unsigned index, and row 0 would wrap round to a huge number. Both callers check this first. On
// failure the view has been cleared; on success it is complete, and the caller has still to update
// the controls.
bool SingleLevelPage::LookUpLevel()
{
    QWidget* window = &m_host.Window();
    MissionDatabase database;
    const StoreStatus loaded = MissionDatabase::Load(MissionDatabase::PathOf(latin1::Bytes(m_missions->currentText())), database);
    if (!MissionUsable(loaded, database)) {
        ClearLevel();
        return false;
    }
    // The player as U.dbf holds it now: the unlock belongs to the record's id.
    std::vector<PlayerRecord> players;
    const StoreStatus read = m_host.Roster().Store().Load(players);
    // Only a file that is missing or cannot be opened stops the lookup; with another status it
    // goes on with the records that were loaded.
    if (read == StoreStatus::Missing || read == StoreStatus::CannotOpen) {
        ClearLevel();
        launcher_boxes::Show(window, launcher_texts::kErrorCaption, launcher_texts::kNoUserDatabase,
                             launcher_boxes::Icon::Stop);
        return false;
    }
    // Stays empty when there is no current player or when the stored records lack that player's
    // id; the view is then built for no player.
    std::optional<RecordId> playerId;
    if (const PlayerRecord* current = m_host.Roster().CurrentPlayer())
        if (const std::optional<size_t> onDisk = PlayerStore::IndexOfId(players, current->playerId))
            playerId = players[*onDisk].playerId;
    std::vector<ScoreRecord> scores;
    ScoreStore().Load(scores);
    m_view = SingleLevelView::For(database, static_cast<size_t>(m_levels->currentIndex() - 1), playerId, scores);
    return true;
}
