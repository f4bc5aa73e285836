/*
 * Lets the user pick or create a player and then pick a mission, showing or withdrawing Play as
 * the choices change. Typing a name sets m_nameTyped, which CreatePlayer() requires; creation runs
 * inside HoldTheFolder() and its result is then turned into a box or a newly selected player.
 * Choosing a mission loads its database first, and a sound one swaps the creation controls for
 * Play. The roster and the player lists belong to the host, so a player chosen here is passed on
 * to them rather than kept in the page.
 */
#include "Launcher/window/NewGamePage.h"

#include "Launcher/LauncherBitmaps.h"
#include "Launcher/LauncherTexts.h"
#include "Launcher/MissionDatabase.h"
#include "Launcher/PlayerRoster.h"
#include "Launcher/controls/ImagePlacement.h"
#include "Launcher/controls/LinkLabel.h"
#include "Launcher/controls/SkinButton.h"
#include "Launcher/window/Latin1.h"
#include "Launcher/window/LauncherBoxes.h"
#include "Launcher/window/PageColours.h"
#include "Launcher/window/PageHost.h"
#include "Launcher/window/PlayerLists.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

using page_colours::kWhite;
using page_colours::kKey;

// The Create Player button's pictures: greyed until a name is typed.
constexpr uint16_t kCreateHot = launcher_bitmaps::kCreatePlayerHot;
constexpr uint16_t kCreateIdle = launcher_bitmaps::kCreatePlayerIdle;
constexpr uint16_t kCreateGrey = launcher_bitmaps::kCreatePlayerGrey;

constexpr const char* kInstructions = "To Start a New Game\n==================\n1. Enter Player Name.\n"
                                      "2. Click 'Create Player'.\n3. Select a Mission.\n4. Click 'Play'.";

}  // namespace

NewGamePage::NewGamePage(PageHost& host) : PageView(host)
{
    QWidget* window = &host.Window();
    m_selectPlayer = MakeLabel("Select Player", LabelLook::Heading());
    m_players = new QComboBox(window);
    m_missionCaption = MakeLabel("Mission", LabelLook::Heading());
    m_selectMission = MakeLabel("Select Mission", {8, true, false, kWhite});
    m_missions = new QComboBox(window);
    m_createCaption = MakeLabel("Create Player", LabelLook::Heading());
    m_name = new QLineEdit(window);
    // The field of U.dbf keeps 31 characters: the edit takes no more, so the name
    // stored is the name the player sees.
    m_name->setMaxLength(31);
    m_create = new SkinButton(window);
    // Hot and idle get the same grey picture, so the button does not react to the pointer until a
    // name is typed.
    m_create->SetImages(kCreateGrey, kKey, kCreateGrey, kKey);
    m_create->SetImageAlign(kImageRight);
    m_instructions = MakeLabel(kInstructions, {8, true, false, kWhite});
    for (QWidget* control : {static_cast<QWidget*>(m_players), static_cast<QWidget*>(m_missions),
                             static_cast<QWidget*>(m_name), static_cast<QWidget*>(m_create)})
        control->hide();
    // This prompt stands for "no mission": OnMissionSelChange() compares the chosen text with it,
    // and setCurrentIndex(0) is used to go back to it.
    m_missions->addItem(launcher_texts::kSelectMission);

    // textChanged also fires when the code changes the text, unlike activated below, which reports
    // the user's choices alone. So m_name->clear() runs OnNameEditChange(), while
    // setCurrentIndex(0) on the missions does not run OnMissionSelChange().
    QObject::connect(m_name, &QLineEdit::textChanged, [this] { OnNameEditChange(); });
    // Enter in the edit creates the player (it never ends the program).
    QObject::connect(m_name, &QLineEdit::returnPressed, [this] { CreatePlayer(); });
    QObject::connect(m_create, &SkinButton::clicked, [this] { CreatePlayer(); });
    QObject::connect(m_players, &QComboBox::activated, [this] { OnPlayerSelChange(); });
    QObject::connect(m_missions, &QComboBox::activated, [this] { OnMissionSelChange(); });
    host.Lists().Add(m_players);
}

void NewGamePage::Show()
{
    Place(m_selectPlayer, {245, 36, 160, 20});
    Place(m_players, {245, 55, 182, 20});
    Place(m_missionCaption, {220, 172, 160, 22});
    Place(m_selectMission, {220, 192, 100, 22});
    Place(m_missions, {220, 212, 232, 20});
    ShowCreationControls(true);
    Place(m_instructions, {190, 275, 180, 80});
    FillMissions();
    // Without players both lists are greyed and creating one is the way on; CreatePlayer() enables
    // them again.
    const bool anyPlayer = m_players->count() > 0;
    m_players->setEnabled(anyPlayer);
    m_missions->setEnabled(anyPlayer);
}

void NewGamePage::Hide()
{
    PageView::Hide();
    m_nameTyped = false;
}

void NewGamePage::ShowCreationControls(bool shown)
{
    if (shown) {
        Place(m_createCaption, {250, 95, 200, 20});
        Place(m_name, {250, 113, 175, 20});
        Place(m_create, {311, 136, 112, 22});
    } else {
        for (QWidget* control : {static_cast<QWidget*>(m_createCaption), static_cast<QWidget*>(m_name),
                                 static_cast<QWidget*>(m_create)})
            control->hide();
    }
}

void NewGamePage::FillMissions()
{
    FillMissionList(*m_missions);
}

// Runs for typed text and for clear() alike. Play is withdrawn in both cases, and the focus is
// requested only while the edit is visible.
void NewGamePage::OnNameEditChange()
{
    const bool typed = !m_name->text().isEmpty();
    m_create->SetImages(typed ? kCreateHot : kCreateGrey, kKey, typed ? kCreateIdle : kCreateGrey, kKey);
    m_nameTyped = typed;
    m_host.ShowPlay(false);
    if (typed && m_name->isVisible())
        m_name->setFocus();
}

void NewGamePage::CreatePlayer()
{
    // The grey button is not disabled and Enter in the edit arrives here too, so this test is what
    // makes both do nothing without a name.
    if (!m_nameTyped)
        return;
    QWidget* window = &m_host.Window();
    const std::u32string typed = m_name->text().toStdU32String();
    // Checked against the player file and appended to it with the folder held: another
    // launcher may have made a player of that name since this window read the file.
    PlayerCreation result;
    // The lambda fills result by reference. When the host returns false result means nothing, so
    // the method ends before reading it.
    if (!m_host.HoldTheFolder(
            [&](WriteGate& gate) { result = m_host.Roster().Create(typed, m_host.Guids(), gate); }))
        return;
    // A refused name stays in the edit, as each of these cases returns before clear(), and the
    // user can correct it instead of typing it again.
    switch (result.problem) {
    case NameProblem::Empty:
        launcher_boxes::Show(window, launcher_texts::kNameErrorCaption, launcher_texts::kEnterName,
                             launcher_boxes::Icon::Stop);
        return;
    case NameProblem::BadCharacter:
        launcher_boxes::Show(window, launcher_texts::kNameErrorCaption, launcher_texts::kNameCharacters,
                             launcher_boxes::Icon::Stop);
        return;
    case NameProblem::InUse:
        launcher_boxes::Notice(window, NoticeKind::NameInUse);
        return;
    case NameProblem::None:
        break;
    }
    // The name itself was accepted but the player was not stored. A lost hold on the folder gets
    // its own text; other failures share the one about the player database.
    if (!result.Created()) {
        launcher_boxes::Show(window, launcher_texts::kErrorCaption,
                             result.status == StoreStatus::HoldLost ? launcher_texts::kPlayerNotCreatedHoldLost
                                                                    : launcher_texts::kNoUserDatabase,
                             launcher_boxes::Icon::Stop);
        return;
    }
    launcher_boxes::Notice(window, NoticeKind::ProfileCreated);
    m_players->setEnabled(true);
    // The lists hold every player of the file by now, those of other launchers too.
    m_host.Lists().SelectSlot(result.slot);
    // Clearing runs OnNameEditChange(), which greys the button, resets m_nameTyped and withdraws
    // Play. A second Enter therefore does not create the player again.
    m_name->clear();
    m_missions->setEnabled(true);
    // Back to the prompt, so that the new player has to choose a mission, which is what brings
    // Play back through OnMissionSelChange().
    m_missions->setCurrentIndex(0);
}

void NewGamePage::OnPlayerSelChange()
{
    if (const std::optional<size_t> slot = PlayerLists::SelectedSlot(*m_players))
        m_host.Roster().SetCurrent(*slot);
    m_host.Lists().MirrorFrom(*m_players);
    m_host.ShowPlay(true);
    m_host.ShowBackground();
}

void NewGamePage::OnMissionSelChange()
{
    bool chosen = m_missions->currentText() != launcher_texts::kSelectMission;
    if (chosen) {
        // A damaged mission is refused here, where the player chose it, with its name and
        // what is wrong: Play would only say that it cannot open it.
        MissionDatabase database;
        MissionDatabase::Load(MissionDatabase::PathOf(latin1::Bytes(m_missions->currentText())), database);
        if (!database.Damage().empty()) {
            // The refused mission falls back to the prompt. With chosen now false, the steps below
            // withdraw Play and bring the creation controls back, as if the prompt itself had been
            // picked.
            m_missions->setCurrentIndex(0);
            chosen = false;
            TellDamagedMission(database.Damage());
        }
    }
    m_host.ShowPlay(chosen);
    ShowCreationControls(!chosen);
    m_host.ShowBackground();
}
