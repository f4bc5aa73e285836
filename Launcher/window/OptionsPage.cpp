/*
 * Draws the settings held by an OptionsPageModel on picture buttons and nine key rows, and passes
 * clicks and typed keys back to it. A handler calls the model first, then redraws from the model's
 * state, and last reports a failed save, so the controls show what the model holds rather than
 * what was clicked. The mode decides how the rows behave: editable with a key picker for the
 * keyboard, read-only with the controller dialog for the joystick, hidden when unknown. The key
 * edits depend on focus: the event filter empties an edit on entry, and FocusAway() takes the
 * focus off it after an answer.
 */
#include "Launcher/window/OptionsPage.h"

#include "Launcher/LauncherBitmaps.h"
#include "Launcher/LauncherTexts.h"
#include "Launcher/OptionsTexts.h"
#include "Launcher/controls/ImagePlacement.h"
#include "Launcher/controls/LinkLabel.h"
#include "Launcher/controls/SkinButton.h"
#include "Launcher/window/ControllerDialog.h"
#include "Launcher/window/KeyPickerDialog.h"
#include "Launcher/window/LauncherBoxes.h"
#include "Launcher/window/PageColours.h"
#include "Launcher/window/PageHost.h"
#include "Platform/BackgroundCommand.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace {

using Model = OptionsPageModel;
using namespace launcher_bitmaps;
using page_colours::kKey;
constexpr RgbColor kKeyboardGreen{63, 255, 63};
constexpr RgbColor kJoystickCyan{127, 255, 255};
// Position of "Health" in kRows, counted from 0; it has to follow when rows are moved. FocusAway()
// parks the focus on this label.
constexpr size_t kHealthLabel = 7;

// A picture button's hot and idle pictures, and the one it shows while chosen.
struct Pictures {
    uint16_t hot, idle, chosen;
};

struct Toggle {
    QRect rect;
    Pictures pictures;
};
// In settings::kResolutions order: 1280 x 960, 1024 x 768, 800 x 600, 640 x 480.
constexpr Toggle kResolutionButtons[] = {
    {{345, 90, 112, 22}, {k1280x960Hot, k1280x960Idle, k1280x960Chosen}},
    {{220, 90, 112, 22}, {k1024x768Hot, k1024x768Idle, k1024x768Chosen}},
    {{345, 55, 112, 22}, {k800x600Hot, k800x600Idle, k800x600Chosen}},
    {{220, 55, 112, 22}, {k640x480Hot, k640x480Idle, k640x480Chosen}}};
// Index 0 is Medium and 1 is High, and below it 0 is Keyboard and 1 is Joystick. MakeControls(),
// ShowState() and the two button getters rely on this order.
constexpr Toggle kQualityButtons[] = {{{220, 150, 112, 22}, {kMediumHot, kMediumIdle, kMediumChosen}},
                                      {{345, 150, 112, 22}, {kHighHot, kHighIdle, kHighChosen}}};
constexpr Toggle kModeButtons[] = {{{220, 205, 112, 22}, {kKeyboardHot, kKeyboardIdle, kKeyboardChosen}},
                                   {{345, 205, 112, 22}, {kJoystickHot, kJoystickIdle, kJoystickChosen}}};

struct Heading {
    const char* text;
    QRect rect;
};
constexpr Heading kHeadings[] = {{"Screen Resolution", {272, 30, 160, 25}},
                                 {"Texture Resolution", {270, 125, 160, 25}},
                                 {"Controls", {308, 185, 140, 25}}};

// The nine actions' rows: label, edit and "..." button, in settings::kActions order.
struct ActionRow {
    const char* label;
    QRect labelRect, editRect, pickRect;
};
// Rows 0 to 3 fill the left column, 4 to 7 the right one, and Map stands below the left column.
// Lines are 25 pixels apart, and the "..." button overlaps its edit by one pixel: the first edit
// starts at 245 and is 42 wide, so it ends at 286, where the button begins.
constexpr ActionRow kRows[] = {
    {"Forward", {155, 244, 85, 20}, {245, 240, 42, 20}, {286, 241, 12, 18}},
    {"Backward", {155, 269, 85, 20}, {245, 265, 42, 20}, {286, 266, 12, 18}},
    {"Turn Left", {155, 294, 85, 20}, {245, 290, 42, 20}, {286, 291, 12, 18}},
    {"Turn Right", {155, 319, 85, 20}, {245, 315, 42, 20}, {286, 316, 12, 18}},
    {"Jump / Action", {302, 244, 96, 20}, {400, 240, 42, 20}, {441, 241, 12, 18}},
    {"Camera", {302, 269, 96, 20}, {400, 265, 42, 20}, {441, 266, 12, 18}},
    {"Run / Walk", {302, 294, 96, 20}, {400, 290, 42, 20}, {441, 291, 12, 18}},
    {"Health", {302, 319, 96, 20}, {400, 315, 42, 20}, {441, 316, 12, 18}},
    {"Map", {155, 344, 85, 20}, {245, 340, 42, 20}, {286, 341, 12, 18}},
};

// A chosen button gets one picture for both hot and idle, so it looks the same under the pointer.
void ShowPictures(SkinButton& button, const Pictures& p, bool chosen)
{
    if (chosen)
        button.SetImages(p.chosen, kKey, p.chosen, kKey);
    else
        button.SetImages(p.hot, kKey, p.idle, kKey);
    button.SetImageAlign(kImageRight);
}

void RunTextureScript(const std::string& gamePath)
{
    // A missing script goes unnoticed by the player, as the quality is stored anyway.
    BackgroundCommand::RunScript(gamePath);
}

}  // namespace

OptionsPage::OptionsPage(PageHost& host) : PageView(host), m_model(m_settings, RunTextureScript)
{
    MakeControls();
}

// Makes the controls once, hidden, as children of the window; Show() places them later. The
// connections name the page as their context, so Qt drops them when the page is destroyed, even if
// the buttons live on in the window.
void OptionsPage::MakeControls()
{
    QWidget* window = &m_host.Window();
    for (size_t i = 0; i < m_headings.size(); ++i)
        m_headings[i] = MakeLabel(kHeadings[i].text, LabelLook::Heading());
    const auto toggle = [window](const Toggle& t) {
        auto* button = new SkinButton(window);
        ShowPictures(*button, t.pictures, false);
        // A click on these buttons does not take the keyboard focus, so a key edit may still have
        // it; OnResolution() and OnQuality() move it away themselves.
        button->setFocusPolicy(Qt::NoFocus);
        button->hide();
        return button;
    };
    for (size_t i = 0; i < m_resolutions.size(); ++i) {
        m_resolutions[i] = toggle(kResolutionButtons[i]);
        connect(m_resolutions[i], &SkinButton::clicked, this, [this, i] { OnResolution(i); });
    }
    for (size_t i = 0; i < 2; ++i) {
        // The value is captured by copy, since this local is gone by the time the button is
        // clicked.
        const auto quality = i == 0 ? Model::Quality::Medium : Model::Quality::High;
        m_qualities[i] = toggle(kQualityButtons[i]);
        connect(m_qualities[i], &SkinButton::clicked, this, [this, quality] { OnQuality(quality); });
        const auto mode = i == 0 ? Model::Mode::Keyboard : Model::Mode::Joystick;
        m_modes[i] = toggle(kModeButtons[i]);
        connect(m_modes[i], &SkinButton::clicked, this, [this, mode] { OnMode(mode); });
    }
    for (size_t a = 0; a < Model::kActions; ++a) {
        m_labels[a] = MakeLabel(kRows[a].label, {9, true, false, kKeyboardGreen});
        m_labels[a]->setFocusPolicy(Qt::ClickFocus);  // the focus rests here after a key
        auto* edit = new QLineEdit(window);
        edit->setAlignment(Qt::AlignCenter);
        edit->hide();
        edit->installEventFilter(this);
        // textEdited reports the user's typing and not setText() or clear(), so emptying or
        // refilling an edit from code does not come back as a typed key.
        connect(edit, &QLineEdit::textEdited, this, [this, a] { OnKeyTyped(a); });
        m_edits[a] = edit;
        m_pickKey[a] = new QPushButton("...", window);
        m_pickKey[a]->hide();
        connect(m_pickKey[a], &QPushButton::clicked, this, [this, a] { OnPickKey(a); });
        m_pickController[a] = new QPushButton("...", window);
        m_pickController[a]->hide();
        // No row index is captured: the same dialog assigns the controller for all actions,
        // whichever row opened it.
        connect(m_pickController[a], &QPushButton::clicked, this, [this] { OnSelectController(); });
    }
}

SkinButton& OptionsPage::QualityButton(Model::Quality quality) const
{
    return *m_qualities[quality == Model::Quality::Medium ? 0 : 1];
}

SkinButton& OptionsPage::ModeButton(Model::Mode mode) const
{
    return *m_modes[mode == Model::Mode::Joystick ? 1 : 0];
}

void OptionsPage::Show()
{
    for (size_t i = 0; i < m_headings.size(); ++i)
        Place(m_headings[i], kHeadings[i].rect);
    for (size_t i = 0; i < m_resolutions.size(); ++i)
        Place(m_resolutions[i], kResolutionButtons[i].rect);
    for (size_t i = 0; i < 2; ++i) {
        Place(m_qualities[i], kQualityButtons[i].rect);
        Place(m_modes[i], kModeButtons[i].rect);
    }
    // The result is kept until the page is drawn, so that a box about a failed save appears over
    // the finished page.
    const bool stored = m_model.Show();
    ShowState();
    m_host.ShowBackground();
    TellIfNotSaved(stored);
}

// Everything the model holds, on the controls.
void OptionsPage::ShowState()
{
    const Model::State& state = m_model.Shown();
    // A resolution that equals none of the indexes leaves all the buttons unchosen.
    for (size_t i = 0; i < m_resolutions.size(); ++i)
        ShowPictures(*m_resolutions[i], kResolutionButtons[i].pictures, state.resolution == i);
    ShowPictures(*m_qualities[0], kQualityButtons[0].pictures, state.quality == Model::Quality::Medium);
    ShowPictures(*m_qualities[1], kQualityButtons[1].pictures, state.quality == Model::Quality::High);
    // Mode::Unknown matches neither test, so both mode buttons stay unchosen and the binding rows
    // are hidden below.
    ShowPictures(*m_modes[0], kModeButtons[0].pictures, state.mode == Model::Mode::Keyboard);
    ShowPictures(*m_modes[1], kModeButtons[1].pictures, state.mode == Model::Mode::Joystick);
    ShowBindingArea();
}

void OptionsPage::ShowBindingArea()
{
    const Model::State& state = m_model.Shown();
    const bool keyboard = state.mode == Model::Mode::Keyboard;
    for (size_t a = 0; a < Model::kActions; ++a) {
        if (state.mode == Model::Mode::Unknown) {
            for (QWidget* w : {static_cast<QWidget*>(m_labels[a]), static_cast<QWidget*>(m_edits[a]),
                               static_cast<QWidget*>(m_pickKey[a]), static_cast<QWidget*>(m_pickController[a])})
                w->hide();
            continue;
        }
        Restyle(*m_labels[a], {9, true, false, keyboard ? kKeyboardGreen : kJoystickCyan});
        Place(m_labels[a], kRows[a].labelRect);
        Place(m_edits[a], kRows[a].editRect);
        m_edits[a]->setText(QString::fromStdString(state.texts[a]));
        // Read-only does more than block typing: eventFilter() and OnKeyTyped() test it as well,
        // so a joystick row keeps its text when it gains the focus.
        m_edits[a]->setReadOnly(!keyboard);
        // Both "..." buttons of a row share one rectangle, so showing one has to go with hiding
        // the other.
        Place(keyboard ? m_pickKey[a] : m_pickController[a], kRows[a].pickRect);
        (keyboard ? m_pickController[a] : m_pickKey[a])->hide();
    }
}

void OptionsPage::OnResolution(size_t index)
{
    // The index is the button's place in kResolutionButtons: a click on 800 x 600 passes 2.
    const bool stored = m_model.SetResolution(index);
    ShowState();
    FocusAway();
    TellIfNotSaved(stored);
}

void OptionsPage::OnQuality(Model::Quality quality)
{
    const bool stored = m_model.SetQuality(quality);
    ShowState();
    FocusAway();
    TellIfNotSaved(stored);
}

void OptionsPage::OnMode(Model::Mode mode)
{
    const bool stored = m_model.SetMode(mode);
    ShowState();
    m_host.ShowBackground();
    TellIfNotSaved(stored);
}

void OptionsPage::OnKeyTyped(size_t action)
{
    QLineEdit& edit = *m_edits[action];
    // Deleting the text also counts as an edit, and an empty text is no key to offer to the model.
    if (edit.isReadOnly() || edit.text().isEmpty())
        return;
    Answer(action, m_model.TypeKey(action, edit.text().toStdString()));
}

void OptionsPage::OnPickKey(size_t action)
{
    // The picker is given the bound keys for this action. Closing it without a choice leaves the
    // model and the edit as they were.
    KeyPickerDialog picker(m_model.BoundKeysFor(action), &m_host.Window());
    if (picker.exec() != KeyPickerDialog::kChosen)
        return;
    Answer(action, m_model.PickKey(action, picker.ChosenKey()));
}

// Shows what the action holds after a key was offered, and says why when it was not taken.
void OptionsPage::Answer(size_t action, Model::KeyOutcome outcome)
{
    // The text is taken from the model and not from the key offered, so after a refusal the edit
    // shows the binding still in force.
    m_edits[action]->setText(QString::fromStdString(m_model.Shown().texts[action]));
    FocusAway();
    if (outcome == Model::KeyOutcome::InUse)
        launcher_boxes::Notice(&m_host.Window(), NoticeKind::KeyInUse);
    // InUse passes as saved here because it has had its own notice above; a refused key raises one
    // box, not two.
    TellIfNotSaved(outcome != Model::KeyOutcome::NotSaved);
}

void OptionsPage::OnSelectController()
{
    ControllerDialog dialog(&m_host.Window());
    if (dialog.Run() == ControllerDialog::kOk) {
        const bool stored = m_model.ApplyController({dialog.ControllerName(), dialog.Assigned()});
        // The rows alone are redrawn, and only after OK; the background is refreshed in either
        // case.
        ShowBindingArea();
        TellIfNotSaved(stored);
    }
    m_host.ShowBackground();
}

void OptionsPage::TellIfNotSaved(bool stored)
{
    if (!stored)
        launcher_boxes::Show(&m_host.Window(), launcher_texts::kErrorCaption, options_texts::kSettingsNotSaved,
                             launcher_boxes::Icon::Stop);
}

// Leaving the edit matters for the next key: an edit that kept the focus would get no new FocusIn
// and would not be emptied when clicked again. In the unknown mode the label is hidden and the
// focus stays where it is.
void OptionsPage::FocusAway()
{
    if (m_labels[kHealthLabel]->isVisible())
        m_labels[kHealthLabel]->setFocus();
}

// A key edit gaining the focus is emptied for the key to come, and shows its key
// again when left without one; the file is not touched either way.
bool OptionsPage::eventFilter(QObject* watched, QEvent* event)
{
    for (size_t a = 0; a < Model::kActions; ++a) {
        // Joystick rows are passed over, so their texts are neither emptied nor refilled.
        if (watched != m_edits[a] || m_edits[a]->isReadOnly())
            continue;
        if (event->type() == QEvent::FocusIn)
            m_edits[a]->clear();
        else if (event->type() == QEvent::FocusOut && m_edits[a]->text().isEmpty())
            m_edits[a]->setText(QString::fromStdString(m_model.Shown().texts[a]));
    }
    // The base class returns false, so the edit still handles the focus event itself after the
    // text has been changed here.
    return QObject::eventFilter(watched, event);
}
