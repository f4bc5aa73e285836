#pragma once
#include "Launcher/HighScoreAddresses.h"
#include "Launcher/controls/RgbColor.h"

#include <QDialog>
#include <QImage>
#include <QRect>
#include <QString>

#include <vector>

struct DluRect;
class BitmapComboBox;
class LinkLabel;
class QLineEdit;
class ShadeButton;

// Asks a player for what the online high-score service registers: name, date of birth,
// gender, e-mail address and country (a list with a flag before each entry). It only
// collects text: after it ended with Register (Accepted), the caller reads Values().
// Register with an empty name is refused with a box and the dialog stays open; every
// other field may be empty or hold anything.
class RegistrationDialog final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RegistrationDialog)

public:
    // `playerName` fills the name edit.
    RegistrationDialog(const QString& playerName, QWidget* parent);

    // The fields as the service receives them (UTF-8).
    RegistrationValues Values() const;

    QString PlayerName() const { return m_playerName; }
    QString Password() const { return m_password; }
    QString Email() const { return m_email; }
    QString Country() const { return m_country; }
    QString DateOfBirth() const { return m_dateOfBirth; }
    QString Gender() const { return m_gender; }

    QLineEdit& NameEdit() const { return *m_nameEdit; }
    QLineEdit& DayEdit() const { return *m_dayEdit; }
    QLineEdit& MonthEdit() const { return *m_monthEdit; }
    QLineEdit& YearEdit() const { return *m_yearEdit; }
    QLineEdit& EmailEdit() const { return *m_emailEdit; }
    BitmapComboBox& CountryList() const { return *m_countries; }
    ShadeButton& MaleButton() const { return *m_male; }
    ShadeButton& FemaleButton() const { return *m_female; }
    ShadeButton& RegisterButton() const { return *m_register; }
    ShadeButton& CancelButton() const { return *m_cancel; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    enum class GenderChoice { None, Male, Female };

    // The popup's frame: a raised dialog frame, then the sunken client edge.
    static constexpr int kFrame = 4;
    // The note's colour and the field labels'.
    static constexpr RgbColor kBlue{0, 0, 255};
    static constexpr RgbColor kGreen{0, 127, 0};

    // A place in dialog units, moved inside the frame.
    static QRect Place(const DluRect& rect);

    void MakeLabels();
    void MakeEdits();
    void MakeButtons();
    void FillCountries();
    void OnMale();
    void OnFemale();
    void ChooseGender(GenderChoice choice);
    void OnNameChange();
    void OnDayChange();
    void OnMonthChange();
    void OnYearChange();
    void RebuildDate();
    void OnEmailChange();
    void OnCountryChange();
    void OnOK();  // Register

    BitmapComboBox* m_countries = nullptr;
    ShadeButton* m_male = nullptr;
    ShadeButton* m_female = nullptr;
    ShadeButton* m_register = nullptr;
    ShadeButton* m_cancel = nullptr;
    QLineEdit* m_nameEdit = nullptr;
    QLineEdit* m_dayEdit = nullptr;
    QLineEdit* m_monthEdit = nullptr;
    QLineEdit* m_yearEdit = nullptr;
    QLineEdit* m_emailEdit = nullptr;
    std::vector<QImage> m_flags;  // the list's pictures, one per entry; the list only points at them

    QString m_playerName, m_password, m_email, m_country, m_dateOfBirth, m_day, m_month, m_year, m_gender;
    GenderChoice m_genderChoice = GenderChoice::None;
};
