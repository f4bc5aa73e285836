/*
 * Builds a frameless modal dialog in code and collects its fields as text. Each edit copies its
 * text into a member as it changes, and the three date parts are joined again on each change.
 * Register runs OnOK, which turns gender and country into the values to send and accepts only with
 * a name; Cancel rejects. The caller reads Values() after acceptance, because before that gender
 * and country still hold their display texts.
 */
#include "Launcher/window/RegistrationDialog.h"

#include "Launcher/CountryList.h"
#include "Launcher/LauncherTexts.h"
#include "Launcher/controls/BitmapComboBox.h"
#include "Launcher/controls/BitmapLibrary.h"
#include "Launcher/controls/ControlLook.h"
#include "Launcher/controls/ControlPainting.h"
#include "Launcher/controls/DialogUnits.h"
#include "Launcher/controls/LinkLabel.h"
#include "Launcher/controls/ShadeButton.h"
#include "Launcher/window/LauncherBoxes.h"

#include <QFrame>
#include <QLineEdit>
#include <QPainter>

namespace {

// In dialog units, as left, top, width and height; the frame is not included.
constexpr DluRect kClient{0, 0, 211, 209};

constexpr ShadeStyle kPlainShade{ShadeKind::RoundedBar, 8, 10, 0, {0, 0, 0}};
constexpr ShadeStyle kGenderShade{ShadeKind::SoftDiagonal, 8, 10, 0, {0, 0, 0}};
// Shaped like kGenderShade but tinted green; ChooseGender swaps the two styles between the
// buttons.
constexpr ShadeStyle kChosenGenderShade{ShadeKind::SoftDiagonal, 8, 10, 16, {0, 255, 0}};

struct LabelRow {
    DluRect rect;
    const char* text;
    RgbColor colour;
    bool centred;
};

std::string Utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

}  // namespace

RegistrationDialog::RegistrationDialog(const QString& playerName, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_playerName(playerName)
{
    setModal(true);
    setFont(DialogFont());
    const QRect client = DluToPixels(kClient);
    // The frame takes kFrame pixels on each side, so the dialog is 8 pixels wider and higher than
    // its client area.
    setFixedSize(client.width() + 2 * kFrame, client.height() + 2 * kFrame);
    // The background lies beneath everything: made first, later siblings paint over it.
    auto* background = new LinkLabel(QString(), this);
    background->setGeometry(client.translated(kFrame, kFrame));
    background->SetBackground({255, 255, 255}, {191, 191, 191}, true);
    MakeLabels();
    MakeEdits();
    MakeButtons();
    FillCountries();
    m_nameEdit->setFocus();
}

QRect RegistrationDialog::Place(const DluRect& rect)
{
    // The shift comes after the conversion because kFrame is in pixels and the rectangle in dialog
    // units.
    return DluToPixels(rect).translated(kFrame, kFrame);
}

void RegistrationDialog::MakeLabels()
{
    static constexpr LabelRow kLabels[] = {
        {{7, 7, 198, 28},
         "To submit your scores, you will need to register on our website. Please note that your e-mail address is "
         "optional and will not distirbuted to any third-parties. ",
         kBlue, false},
        {{7, 43, 99, 8}, "Player Name", kGreen, false},
        {{112, 44, 96, 8}, "Date of Birth (dd-mm-yyyy)", kGreen, false},
        {{145, 53, 9, 15}, "-", kGreen, true},
        {{172, 53, 9, 15}, "-", kGreen, true},
        {{7, 102, 99, 8}, "E-Mail Address *", kGreen, false},
        {{7, 135, 99, 8}, "Country / Territory", kGreen, false},
    };
    for (const LabelRow& row : kLabels) {
        auto* label = new LinkLabel(QString::fromUtf8(row.text), this);
        label->setGeometry(Place(row.rect));
        label->SetTransparentBackground(true).SetForeground(row.colour).SetPointSize(8);
        // The centred rows are the dashes between the date edits: the day edit ends at 124 + 21 =
        // 145, where the first dash begins, and the month edit starts at 154, where it ends.
        if (row.centred)
            label->SetTextLayout(LinkLabel::TextLayout::WrapCentre);
    }
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // One pixel is added to the height to give the sunken line room for both its dark and its
    // light stroke.
    line->setGeometry(Place({7, 179, 198, 1}).adjusted(0, 0, 0, 1));
}

void RegistrationDialog::MakeEdits()
{
    const auto makeEdit = [this](const DluRect& rect, bool centred) {
        auto* edit = new QLineEdit(this);
        edit->setGeometry(Place(rect));
        if (centred)
            edit->setAlignment(Qt::AlignCenter);
        return edit;
    };
    m_nameEdit = makeEdit({7, 54, 99, 12}, false);
    m_dayEdit = makeEdit({124, 54, 21, 12}, true);
    m_monthEdit = makeEdit({154, 54, 19, 12}, true);
    m_yearEdit = makeEdit({181, 54, 24, 12}, true);
    m_emailEdit = makeEdit({7, 113, 198, 12}, false);
    // Set before the signals are connected, so OnNameChange does not run; m_playerName already
    // holds this text.
    m_nameEdit->setText(m_playerName);
    connect(m_nameEdit, &QLineEdit::textChanged, this, &RegistrationDialog::OnNameChange);
    connect(m_dayEdit, &QLineEdit::textChanged, this, &RegistrationDialog::OnDayChange);
    connect(m_monthEdit, &QLineEdit::textChanged, this, &RegistrationDialog::OnMonthChange);
    connect(m_yearEdit, &QLineEdit::textChanged, this, &RegistrationDialog::OnYearChange);
    connect(m_emailEdit, &QLineEdit::textChanged, this, &RegistrationDialog::OnEmailChange);
}

void RegistrationDialog::MakeButtons()
{
    const auto makeButton = [this](const char* caption, const DluRect& rect, const ShadeStyle& shade) {
        auto* button = new ShadeButton(QString::fromUtf8(caption), this);
        button->setGeometry(Place(rect));
        button->SetShade(shade);
        return button;
    };
    // Shaded in this order: the noise of each face follows from the ones before.
    m_register = makeButton("Register", {88, 189, 50, 14}, kPlainShade);
    m_male = makeButton("Male", {7, 73, 49, 15}, kChosenGenderShade);  // tinted before any choice
    m_female = makeButton("Female", {61, 73, 45, 15}, kGenderShade);
    m_cancel = makeButton("Cancel", {147, 189, 57, 14}, kPlainShade);
    // Return pressed in an edit acts as Register and so goes through the name check in OnOK.
    m_register->setDefault(true);
    connect(m_register, &QPushButton::clicked, this, &RegistrationDialog::OnOK);
    connect(m_cancel, &QPushButton::clicked, this, &RegistrationDialog::reject);
    connect(m_male, &QPushButton::clicked, this, &RegistrationDialog::OnMale);
    connect(m_female, &QPushButton::clicked, this, &RegistrationDialog::OnFemale);
}

void RegistrationDialog::FillCountries()
{
    m_countries = new BitmapComboBox(this);
    // The leading :: is needed because inside this class Country names the accessor and hides the
    // type.
    const std::span<const ::Country> countries = Countries();
    m_flags.reserve(countries.size());  // never moved: the list points at them
    for (const ::Country& country : countries)
        m_flags.push_back(BitmapLibrary::Shared().Load(country.flagId));
    // A second loop, so that pointers are handed out only once every picture is in the vector.
    for (size_t i = 0; i < countries.size(); ++i)
        m_countries->AddBitmap(&m_flags[i], QString::fromUtf8(countries[i].text.data(),
                                                               static_cast<qsizetype>(countries[i].text.size())));
    const QRect rect = Place({7, 146, 198, 12});
    // The combo box keeps its own height; only position and width come from the rectangle.
    m_countries->setGeometry(rect.x(), rect.y(), rect.width(), m_countries->height());
    m_countries->setMaxVisibleItems(8);
    // Chosen before the signal is connected, so m_country stays empty until another entry is
    // picked or OnOK reads the list itself.
    m_countries->setCurrentIndex(0);
    connect(m_countries, &QComboBox::currentIndexChanged, this, &RegistrationDialog::OnCountryChange);
}

void RegistrationDialog::OnMale()
{
    ChooseGender(GenderChoice::Male);
}

void RegistrationDialog::OnFemale()
{
    ChooseGender(GenderChoice::Female);
}

// Sets both shades each time, so one button is tinted and the other plain. m_gender gets the
// display word here; OnOK replaces it with a code taken from m_genderChoice.
void RegistrationDialog::ChooseGender(GenderChoice choice)
{
    const bool male = choice == GenderChoice::Male;
    m_male->SetShade(male ? kChosenGenderShade : kGenderShade);
    m_female->SetShade(male ? kGenderShade : kChosenGenderShade);
    m_gender = male ? QStringLiteral("Male") : QStringLiteral("Female");
    m_genderChoice = choice;
    update();
}

void RegistrationDialog::OnNameChange()
{
    m_playerName = m_nameEdit->text();
}

void RegistrationDialog::OnDayChange()
{
    m_day = m_dayEdit->text();
    RebuildDate();
}

void RegistrationDialog::OnMonthChange()
{
    m_month = m_monthEdit->text();
    RebuildDate();
}

void RegistrationDialog::OnYearChange()
{
    m_year = m_yearEdit->text();
    RebuildDate();
}

// Joined as typed, never checked: the service takes the date as text.
void RegistrationDialog::RebuildDate()
{
    // The parts "05", "11" and "1999" give "05-11-1999"; with only the day typed it is "05--", and
    // with no edit touched the date stays empty.
    m_dateOfBirth = m_day + "-" + m_month + "-" + m_year;
}

void RegistrationDialog::OnEmailChange()
{
    m_email = m_emailEdit->text();
}

void RegistrationDialog::OnCountryChange()
{
    m_country = m_countries->currentText();
}

void RegistrationDialog::OnOK()
{
    m_playerName = m_nameEdit->text();
    m_email = m_emailEdit->text();
    // Taken from m_genderChoice and not from m_gender, so pressing Register again after a refusal
    // gives the same code. The tint Male starts with is not a choice: without a click the code is
    // "0".
    m_gender = m_genderChoice == GenderChoice::Male ? "1" : m_genderChoice == GenderChoice::Female ? "2" : "0";
    // Read from the list, not from m_country, which an earlier refused press may already have
    // converted.
    m_country = QString::fromStdString(CountryValue(Utf8(m_countries->currentText())));
    if (m_playerName.isEmpty()) {
        launcher_boxes::Show(this, launcher_texts::kRegistrationErrorCaption, launcher_texts::kEnterRegistrationName,
                             launcher_boxes::Icon::Stop);
        // Returning without accept keeps the dialog open with everything typed still in its edits.
        return;
    }
    QDialog::accept();
}

RegistrationValues RegistrationDialog::Values() const
{
    return {Utf8(m_playerName), Utf8(m_password), Utf8(m_email), Utf8(m_country), Utf8(m_dateOfBirth), Utf8(m_gender)};
}

void RegistrationDialog::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    // Drawn over the whole dialog, but the background label covers all except the outer kFrame
    // pixels, so only the border shows.
    DrawPopupFrame(painter, rect());
}
