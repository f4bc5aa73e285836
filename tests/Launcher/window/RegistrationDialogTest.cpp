// The registration dialog on its own: what it hands back after Register, the date as it
// is typed, the gender buttons, the country list with its flags, and the one refusal.
#include "LauncherWindowFixture.h"

#include "Launcher/controls/BitmapComboBox.h"
#include "Launcher/controls/ShadeButton.h"
#include "Launcher/window/RegistrationDialog.h"

namespace window_test {
namespace {

// Each test drives a dialog made by Make with no launcher window behind it. Checks made while it
// is open read its fields and running getters; checks after Register read Values, the strings
// handed back.
class RegistrationDialogTest : public LauncherWindowTest {
protected:
    // Shows a fresh dialog and runs the pending events so that it is up before a test touches it.
    // A second call destroys the dialog of the first, so references to that one or its widgets
    // must not be used afterwards.
    RegistrationDialog& Make(const QString& name = "Ann")
    {
        m_boxes.Expect<RegistrationDialog>();
        m_dialog = std::make_unique<RegistrationDialog>(name, nullptr);
        m_dialog->show();
        QApplication::processEvents();
        return *m_dialog;
    }
    // Events are processed after the click, so whatever it queued has run before the caller checks
    // the outcome.
    void Press(QPushButton& button)
    {
        QTest::mouseClick(&button, Qt::LeftButton);
        QApplication::processEvents();
    }

    std::unique_ptr<RegistrationDialog> m_dialog;
};

TEST_F(RegistrationDialogTest, RegisterWithOnlyANameGivesTheDefaults)
{
    RegistrationDialog& dialog = Make();
    EXPECT_EQ(dialog.NameEdit().text(), "Ann");
    Press(dialog.RegisterButton());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Closing only hides the dialog; m_dialog still owns it, so its values can be read after
    // Register.
    const RegistrationValues values = dialog.Values();
    EXPECT_EQ(values.playerName, "Ann");
    EXPECT_EQ(values.gender, "0");
    // The list's own entry starts with two blanks, which the handed-back value lacks.
    EXPECT_EQ(values.country, "Citizen of the World");
    EXPECT_EQ(values.email, "");
    EXPECT_EQ(values.dateOfBirth, "");
    EXPECT_EQ(values.password, "");
}

TEST_F(RegistrationDialogTest, TheDateIsJoinedAsItIsTyped)
{
    RegistrationDialog& dialog = Make();
    std::vector<std::string> dates;
    // Notes the joined date after each field, so the half-typed forms are checked too: parts not
    // yet typed are empty but keep their hyphens, as in "7--" after the day alone.
    const auto typeInto = [&](QLineEdit& edit, const QString& text) {
        Type(edit, text);
        dates.push_back(dialog.DateOfBirth().toStdString());
    };
    typeInto(dialog.DayEdit(), "7");
    typeInto(dialog.MonthEdit(), "3");
    typeInto(dialog.YearEdit(), "1990");
    EXPECT_EQ(dates, (std::vector<std::string>{"7--", "7-3-", "7-3-1990"}));
    Type(dialog.EmailEdit(), "ann@example.org");
    Press(dialog.RegisterButton());
    EXPECT_EQ(dialog.Values().dateOfBirth, "7-3-1990");
    EXPECT_EQ(dialog.Values().email, "ann@example.org");
}

TEST_F(RegistrationDialogTest, TheLastGenderPressedCountsAndIsTinted)
{
    struct Case {
        std::vector<const char*> presses;
        const char* gender;
    };
    const Case cases[] = {{{"Male"}, "1"}, {{"Female"}, "2"}, {{"Male", "Female"}, "2"}, {{"Female", "Male"}, "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gender);
        // A new dialog for each case, so no press carries over from the case before.
        RegistrationDialog& dialog = Make();
        // Male is tinted green before any choice; the chosen one is after.
        const auto tinted = [](const ShadeButton& button) {
            // The face's middle colour leans toward green only on the tinted button.
            const QList<QRgb> palette = ToQImage(button.Faces().normal).colorTable();
            // Entry 128 is compared with the same entry of the untinted shade palette; the size
            // test keeps a picture with a shorter colour table from being indexed past its end.
            const RgbColor plain = ShadePaletteEntry(128);
            return palette.size() > 128 && palette[128] != qRgb(plain.red, plain.green, plain.blue);
        };
        EXPECT_TRUE(tinted(dialog.MaleButton()));
        EXPECT_FALSE(tinted(dialog.FemaleButton()));
        std::string last;
        for (const char* press : c.presses) {
            // The std::string makes this a comparison of text; two bare char pointers would be
            // compared by address.
            Press(std::string(press) == "Male" ? dialog.MaleButton() : dialog.FemaleButton());
            last = press;
            // Gender gives the word of the button, while Values gives its code: "1" for Male, "2"
            // for Female.
            EXPECT_EQ(dialog.Gender().toStdString(), last);
        }
        EXPECT_EQ(tinted(dialog.MaleButton()), last == "Male");
        EXPECT_EQ(tinted(dialog.FemaleButton()), last == "Female");
        Press(dialog.RegisterButton());
        EXPECT_EQ(dialog.Values().gender, c.gender);
    }
}

TEST_F(RegistrationDialogTest, TheCountryListShowsFlagsAndKeepsTrailingBlanks)
{
    RegistrationDialog& dialog = Make();
    BitmapComboBox& list = dialog.CountryList();
    ASSERT_EQ(list.count(), 246);
    EXPECT_EQ(list.itemText(0), "  Citizen of the World");
    // findText matches the whole entry, leading blanks included, and gives -1 when there is none.
    const int pitcairn = list.findText("  Pitcairn Islands");
    ASSERT_GT(pitcairn, 0);
    ASSERT_NE(list.BitmapAt(0), nullptr);
    EXPECT_EQ(list.BitmapAt(0)->size(), QSize(22, 21));
    EXPECT_EQ(*list.BitmapAt(0), *list.BitmapAt(pitcairn));  // the world's plain field
    EXPECT_EQ(list.BitmapAt(0)->pixelColor(10, 10), QColor(252, 252, 252));
    EXPECT_NE(*list.BitmapAt(1), *list.BitmapAt(2));
    EXPECT_EQ(list.ItemHeight(), 27);

    list.setCurrentIndex(list.findText("  Congo, Republic of "));
    EXPECT_EQ(dialog.Country(), "  Congo, Republic of ");
    Press(dialog.RegisterButton());
    // Only the two leading blanks are dropped; the one at the end belongs to the value.
    EXPECT_EQ(dialog.Values().country, "Congo, Republic of ");
}

TEST_F(RegistrationDialogTest, AnEmptyNameIsRefusedAndTheDialogStaysOpen)
{
    RegistrationDialog& dialog = Make();
    dialog.NameEdit().clear();
    Press(dialog.RegisterButton());
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].caption, "Error");
    EXPECT_EQ(m_boxes.Shown()[0].text, "Please enter Your Name and Click on Register.");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // The same dialog goes on after the refusal: a name typed now is accepted without reopening
    // it.
    Type(dialog.NameEdit(), "Bo");
    Press(dialog.RegisterButton());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.Values().playerName, "Bo");
}

TEST_F(RegistrationDialogTest, CancelAndEscapeEndWithoutRegistering)
{
    RegistrationDialog& dialog = Make();
    Press(dialog.CancelButton());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    RegistrationDialog& again = Make();
    // The key goes to the dialog itself, where QDialog turns Escape into a rejection.
    QTest::keyClick(&again, Qt::Key_Escape);
    EXPECT_EQ(again.result(), QDialog::Rejected);
    EXPECT_TRUE(m_boxes.Shown().empty());
}

}  // namespace
}  // namespace window_test
