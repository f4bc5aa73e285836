/*
 * Lets the player pick a game controller and assign its axes and buttons to the launcher's
 * actions. Run opens the controllers, fills the list, loads the assignments and then shows the
 * dialog. The assignment state lives in m_model; the dialog feeds it clicks and timer ticks with
 * the latest reading, then copies its captions to the buttons and its wanted timers to the Qt
 * timers. Every change of the model therefore has to be followed by ShowTexts and SyncTimers.
 */
#include "Launcher/window/ControllerDialog.h"

#include "Launcher/LauncherSettings.h"
#include "Launcher/LauncherTexts.h"
#include "Launcher/OptionsTexts.h"
#include "Launcher/controls/ControlLook.h"
#include "Launcher/controls/DialogUnits.h"
#include "Launcher/controls/LinkLabel.h"
#include "Launcher/controls/ShadeButton.h"
#include "Launcher/window/LauncherBoxes.h"
#include "Platform/BackgroundCommand.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QTimer>

#include <algorithm>

namespace {

// Rounded bar, noise 8, hover face 10 percent brighter. The tint is 0 percent, so the black given
// as its colour does not show.
constexpr ShadeStyle kButtonShade{ShadeKind::RoundedBar, 8, 10, 0, {0, 0, 0}};
constexpr int kWidthDlu = 275, kHeightDlu = 225;

// The action buttons in the order of ControllerAssignments' actions.
constexpr std::array<DluRect, 9> kActionRects = {{
    {60, 110, 70, 20}, {60, 161, 70, 20}, {20, 135, 70, 20}, {95, 135, 70, 20},  // Forward .. Turn Right
    {185, 94, 70, 15}, {185, 115, 70, 15}, {185, 134, 70, 15}, {185, 155, 70, 15}, {185, 176, 70, 15},
}};

struct DialogText {
    DluRect rect;
    const char* text;
    bool bold;
};
constexpr DialogText kTexts[] = {
    {{7, 13, 137, 8}, "1. Select Your Game Controller", true},
    {{10, 50, 114, 8}, "2. Assign Your Controls", true},
    {{30, 65, 165, 8}, "Click on the button of the control you wish to assign.", false},
    {{30, 75, 214, 8}, "Move the stick or press the button you wish to use, when prompted.", false},
};

// The timers the model can ask for, by its own ids. SyncTimers walks only the timers made from
// this list, so an id left out would never tick.
constexpr int kTimerIds[] = {ControllerAssignments::kForwardBackwardTimer, ControllerAssignments::kLeftRightTimer,
                             5, 6, 7, 8, 9, ControllerAssignments::kBlinkTimer};

ControllerAssignments::Reading ToReading(const ControllerReading& in)
{
    ControllerAssignments::Reading out;
    // Whole-number axis values become fractions: 10000 turns into 1.0 and -5000 into -0.5.
    for (size_t a = 0; a < out.axes.size(); ++a)
        out.axes[a] = static_cast<float>(in.axes[a]) * 0.0001f;
    out.buttons = in.buttons;
    return out;
}

}  // namespace

ControllerDialog::ControllerDialog(QWidget* parent) : QDialog(parent)
{
    setModal(true);
    setWindowTitle(options_texts::kControllerCaption);
    setFont(DialogFont());
    setFixedSize(DluToPixels({0, 0, kWidthDlu, kHeightDlu}).size());
    // Comes after setFixedSize because the background and the label widths are taken from the
    // dialog's size.
    MakeControls();
    // The timers are created stopped and belong to the dialog. Each passes on its own id, and
    // SyncTimers starts it when the model wants it.
    for (int id : kTimerIds) {
        auto* timer = new QTimer(this);
        timer->setInterval(id == ControllerAssignments::kBlinkTimer ? ControllerAssignments::kBlinkMs
                                                                    : ControllerAssignments::kWatchMs);
        connect(timer, &QTimer::timeout, this, [this, id] { OnTimer(id); });
        m_timers[id] = timer;
    }
}

ControllerDialog::~ControllerDialog() = default;

void ControllerDialog::MakeControls()
{
    // Made first so that the controls created later lie above it.
    auto* background = new LinkLabel(QString(), this);
    background->setGeometry(rect());
    background->SetBackground({255, 255, 255}, {191, 191, 191}, true);
    for (const DialogText& t : kTexts) {
        auto* label = new LinkLabel(t.text, this);
        // Set before measuring, because bold text runs wider.
        label->SetBold(t.bold);
        // Where the desktop's font runs wider than the place allows, the label grows to
        // its text, and past the dialog's edge takes a second line, rather than cut it.
        QRect place = DluToPixels(t.rect);
        const int needed = QFontMetrics(label->font()).horizontalAdvance(label->Caption()) + 2;
        // Grows to the text but stops 4 pixels before the dialog's edge. In a dialog 400 wide, a
        // label at x = 50 with 250 of place and 380 needed gets min(380, 346) = 346 and wraps.
        place.setWidth(std::min(std::max(place.width(), needed), width() - place.x() - 4));
        const bool wraps = needed > place.width();
        if (wraps)
            place.setHeight(2 * QFontMetrics(label->font()).height());
        label->setGeometry(place);
        label->SetTransparentBackground(true);
        label->SetTextLayout(wraps ? LinkLabel::TextLayout::WrapLeft : LinkLabel::TextLayout::LeftNoWrap);
    }
    m_list = new QComboBox(this);
    m_list->setGeometry(DluToPixels({7, 26, 198, 14}));
    // The activated signal comes only from the user's choice, so setting the index in Run does not
    // trigger it.
    connect(m_list, &QComboBox::activated, this, [this] { OnSelectDevice(); });
    const auto button = [this](const char* caption, const DluRect& rect) {
        auto* b = new ShadeButton(caption, this);
        // The size must be set before SetShade, which makes the face for the size at that moment.
        b->setGeometry(DluToPixels(rect));
        b->SetShade(kButtonShade);
        // In a dialog, push buttons are auto-default, and Enter would press the focused one.
        // Switched off, Enter goes to the default button, OK.
        b->setAutoDefault(false);
        return b;
    };
    m_calibrate = button("Calibrate", {210, 25, 45, 14});
    // There is no system-wide controller panel here: Calibrate starts the desktop's
    // joystick tester where one is installed, and is greyed where none is.
    m_calibrate->setEnabled(BackgroundCommand::IsOnPath(options_texts::kCalibrationTool));
    connect(m_calibrate, &QPushButton::clicked, this, [] { BackgroundCommand::Run(options_texts::kCalibrationTool); });
    for (size_t a = 0; a < m_actions.size(); ++a) {
        m_actions[a] = button(ControllerAssignments::kCaptions[a], kActionRects[a]);
        connect(m_actions[a], &QPushButton::clicked, this, [this, a] { OnAssign(a); });
    }
    m_ok = button("OK", {150, 205, 50, 14});
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, [this] { done(kOk); });
    m_cancel = button("Cancel", {205, 205, 50, 14});
    connect(m_cancel, &QPushButton::clicked, this, [this] { reject(); });
}

int ControllerDialog::Run()
{
    const LauncherSettings settings;
    // Opens the first device so that the controllers can be counted and named; the chosen one is
    // opened further down.
    m_controllers.Open(0);
    if (m_controllers.Count() == 0) {
        launcher_boxes::Show(parentWidget(), launcher_texts::kApplicationName, options_texts::kNoControllers,
                             launcher_boxes::Icon::None);
        // Returns without showing the dialog, so callers must tell this result from OK and Cancel.
        return kNoController;
    }
    std::vector<std::string> names;
    for (int i = 0; i < m_controllers.Count(); ++i) {
        names.push_back(m_controllers.Name(i));
        m_list->addItem(QString::fromStdString(names.back()));
    }
    const std::string saved = settings.Read(settings::kControllerName, settings::kDialogBuffer);
    // The names are in the same order as the list entries, so the index found among them is also
    // the list's index.
    m_list->setCurrentIndex(static_cast<int>(ControllerAssignments::ChooseController(names, saved)));
    // Called by hand because setCurrentIndex does not emit activated; without it device 0 would
    // stay open whatever the list shows.
    OnSelectDevice();
    m_model.Load(settings);
    ShowTexts();
    SyncTimers();
    const int result = exec();
    // The timers stop before the controllers close, so no tick reads a closed device.
    for (auto& [id, timer] : m_timers)
        timer->stop();
    m_controllers.Close();
    return result;
}

// Opens the controllers afresh with the chosen one selected; assignments stay.
void ControllerDialog::OnSelectDevice()
{
    const int selected = m_list->currentIndex();
    m_controllers.Open(selected);
    m_controllerName = m_list->currentText().toStdString();
}

void ControllerDialog::OnAssign(size_t action)
{
    m_model.StartAssign(action);
    ShowTexts();
    SyncTimers();
}

void ControllerDialog::OnTimer(int id)
{
    ControllerReading reading;
    // A failed read keeps the previous reading, and the model still gets its tick.
    if (m_controllers.Read(reading))
        m_reading = ToReading(reading);
    // Taken before Tick, which may start the blink; comparing before and after shows whether this
    // tick did.
    const bool blinking = m_model.IsRunning(ControllerAssignments::kBlinkTimer);
    m_model.Tick(id, m_reading);
    // A refusal or an assignment starts the blink afresh.
    if (id != ControllerAssignments::kBlinkTimer && !blinking && m_model.IsRunning(ControllerAssignments::kBlinkTimer))
        m_timers[ControllerAssignments::kBlinkTimer]->stop();
    ShowTexts();
    SyncTimers();
}

void ControllerDialog::SyncTimers()
{
    for (auto& [id, timer] : m_timers) {
        const bool wanted = m_model.IsRunning(id);
        // Starting a running QTimer begins its interval again. Since this runs after every tick,
        // an unconditional start would let the timers keep putting each other off.
        if (wanted && !timer->isActive())
            timer->start();
        else if (!wanted && timer->isActive())
            timer->stop();
    }
}

void ControllerDialog::ShowTexts()
{
    for (size_t a = 0; a < m_actions.size(); ++a)
        m_actions[a]->setText(QString::fromStdString(m_model.ButtonText(a)));
}

bool ControllerDialog::IsTimerActive(int id) const
{
    // Uses find because the indexing operator would insert an empty entry for an unknown id; such
    // an id just counts as inactive.
    const auto found = m_timers.find(id);
    return found != m_timers.end() && found->second->isActive();
}

// Escape and closing the window also arrive here through QDialog, so they end exec with the same
// kCancel as the Cancel button.
void ControllerDialog::reject()
{
    done(kCancel);
}
