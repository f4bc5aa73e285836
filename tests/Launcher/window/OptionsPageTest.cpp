// The options page and its dialogs with real widgets: clicks, typed keys, the on-screen
// keyboard and the controller dialog over an SDL virtual joystick, in a temporary
// installation folder; what each stores is read back from Settings.ini.
#include "BuildPaths.h"
#include "LauncherWindowFixture.h"

#include "Launcher/controls/LinkLabel.h"
#include "Launcher/controls/ShadeButton.h"
#include "Launcher/window/ControllerDialog.h"
#include "Launcher/window/KeyPickerDialog.h"
#include "Launcher/window/KeyboardSetupDialog.h"
#include "Launcher/window/OptionsPage.h"
#include "Launcher/window/VideoSetupDialog.h"
#include "Platform/IniFile.h"
#include "support/SdlTestSession.h"
#include "support/HangBound.h"

#include <QPushButton>
#include <QSignalSpy>

#include <functional>

namespace window_test {
namespace {

using Model = OptionsPageModel;

// Each test drives the page through real widgets, then checks two sides: what the page shows and
// what the settings file holds. File gives one parsed value and OnDisk the raw bytes. Dialogs run
// modal loops, so the code that works a dialog is armed with WhenShown before the click that opens
// it.
class OptionsPageTest : public LauncherWindowTest {
protected:
    OptionsPage& Page() { return Window().Options(); }
    // An absent key reads as "<missing>", so it can't be mistaken for an empty value. Letter case
    // in the key doesn't matter: the launcher writes MAP=M, and asking for "Map" finds M.
    std::string File(const char* section, const char* key) const
    {
        return IniFile::ReadString(kSettingsFile, section, key, "<missing>", 260);
    }
    // The raw text shows what File hides: key order, the spelling of names, line endings, and
    // whether a step changed a single byte.
    std::string OnDisk() const
    {
        const std::vector<uint8_t> bytes = m_install.Read("Data/config/Settings.ini");
        return std::string(bytes.begin(), bytes.end());
    }
    // A failed ASSERT here leaves only this helper; the calling test carries on with its next
    // line.
    void OpenOptions()
    {
        Open();
        ClickColumn(LauncherPage::Options);
        ASSERT_EQ(Window().ShownPage(), LauncherPage::Options);
    }
    // Clicks into an action's edit and types one key, as a player does.
    void TypeKey(size_t action, const QString& key)
    {
        // The outcome isn't checked here, because a key may be stored or refused. Callers look at
        // the edit, the file and the boxes themselves.
        QLineEdit& edit = Page().Edit(action);
        QApplication::setActiveWindow(&Window());  // back from a notice, as the desktop gives it
        Click(edit);
        EXPECT_TRUE(edit.hasFocus());
        EXPECT_TRUE(edit.text().isEmpty()) << "emptied for the key to come";
        Type(edit, key);
    }
    // Runs `act` on the first visible top-level widget of type T once one shows (from
    // inside its modal loop), then carries on.
    template <typename T>
    void WhenShown(std::function<void(T&)> act)
    {
        // Call this before the click that opens the dialog: that click returns only once the
        // dialog has closed. For the same reason `act` has to end by closing it.
        m_boxes.Expect<T>();
        ActWhenShown<T>(act);
    }
    // Polls with a single-shot timer: 50 ms later it looks for a visible T, and if there is none
    // it starts another round. `act` is copied into each timer's closure, but whatever `act`
    // captures by reference must still be alive when it finally runs.
    template <typename T>
    static void ActWhenShown(std::function<void(T&)> act)
    {
        QTimer::singleShot(50, [act] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<T*>(widget); dialog && dialog->isVisible()) {
                    // `act` usually closes the dialog, and other widgets may go with it, so the
                    // loop ends here instead of reading on through a list whose pointers may be
                    // stale. It also means one call runs `act` once.
                    act(*dialog);
                    return;
                }
            ActWhenShown<T>(act);
        });
    }
    void KeepDialogScreenshot(QWidget& dialog, const std::string& name)
    {
        // Lets pending layout and paint events run first, so the picture shows the dialog's
        // current state.
        QApplication::processEvents();
        const std::filesystem::path folder = GLOWMARSH_SCREENSHOT_DIR;
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(dialog.grab().save(QString::fromStdString((folder / (name + ".png")).string())));
    }
};

TEST_F(OptionsPageTest, WithoutASettingsFileThePageShowsAndStoresTheLaunchersDefaults)
{
    // With no file beforehand, everything found on disk later was written by the launcher.
    ASSERT_FALSE(std::filesystem::exists(m_install / "Data/config/Settings.ini"));
    OpenOptions();
    const char* shown[] = {"W", "S", "A", "D", "J", "I", "1", "2", "M"};
    // The index is the action's number, and the order is the one the file uses: 0 is Forward with
    // W, 8 is the map with M.
    for (size_t a = 0; a < 9; ++a) {
        EXPECT_EQ(Page().Edit(a).text().toStdString(), shown[a]);
        EXPECT_TRUE(Page().Edit(a).isVisible());
        EXPECT_FALSE(Page().Edit(a).isReadOnly());
        EXPECT_TRUE(Page().PickButton(a).isVisible());
        EXPECT_FALSE(Page().ControllerButton(a).isVisible());
    }
    // Opening the page is enough to store the nine keys. The comparison covers the whole file, so
    // it also shows that the resolution and quality checked next are only displayed, not written.
    EXPECT_EQ(OnDisk(), "[Controls_Keyboard]\nForward=W\nBackward=S\nTurnLeft=A\nTurnRight=D\nJump=J\n"
                        "Cam=I\nPU1=1\nPU2=2\nMAP=M\n");
    EXPECT_EQ(Page().Model().Shown().resolution, 3u);
    EXPECT_EQ(Page().Model().Shown().quality, Model::Quality::Medium);
    EXPECT_EQ(Page().ResolutionButton(3).geometry(), QRect(220, 55, 112, 22));
    EXPECT_EQ(Page().Edit(Model::kMap).geometry(), QRect(245, 340, 42, 20));
    EXPECT_EQ(Page().ActionLabel(Model::kJump).Caption(), "Jump / Action");
    EXPECT_TRUE(m_boxes.Shown().empty());
    KeepScreenshot("launcher_options");
}

TEST_F(OptionsPageTest, ATypedKeyIsStoredAsTheGameNamesItAndTheFocusMovesOn)
{
    OpenOptions();
    // Forward already holds W. Typing an action's own key again is no clash, and the small letter
    // is stored as a capital.
    TypeKey(Model::kForward, "w");
    EXPECT_EQ(Page().Edit(Model::kForward).text(), "W");
    EXPECT_EQ(File("Controls_Keyboard", "Forward"), "W");
    EXPECT_FALSE(Page().Edit(Model::kForward).hasFocus());
    TypeKey(Model::kCam, "k");
    EXPECT_EQ(File("Controls_Keyboard", "Cam"), "K");
    EXPECT_TRUE(m_boxes.Shown().empty());
    // Jump holds J already; a blank is the space bar, which nothing holds.
    TypeKey(Model::kMap, "j");
    // The small j is matched to Jump's J, so the map keeps M and one box appears.
    EXPECT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(File("Controls_Keyboard", "Map"), "M");
    TypeKey(Model::kMap, " ");
    EXPECT_EQ(File("Controls_Keyboard", "Map"), "SPACE");
    EXPECT_EQ(Page().Edit(Model::kMap).text(), "SPACE");
}

TEST_F(OptionsPageTest, AKeyInUseShowsTheNoticeAndKeepsThePreviousKey)
{
    OpenOptions();
    TypeKey(Model::kForward, "s");  // Backward's
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, "Sorry, this Key is already being used.");
    EXPECT_EQ(Page().Edit(Model::kForward).text(), "W");
    EXPECT_EQ(File("Controls_Keyboard", "Forward"), "W");
    TypeKey(Model::kJump, "i");  // Cam's: refused too
    // The recorder isn't cleared between the two attempts, so the count runs on from 1 to 2.
    EXPECT_EQ(m_boxes.Shown().size(), 2u);
    EXPECT_EQ(File("Controls_Keyboard", "Jump"), "J");
}

TEST_F(OptionsPageTest, ClickingIntoAnEditAndAwayKeepsItsKey)
{
    OpenOptions();
    Click(Page().Edit(Model::kTurnLeft));
    // Only the edit is emptied on the click; the file still has A until a key is really typed.
    EXPECT_TRUE(Page().Edit(Model::kTurnLeft).text().isEmpty());
    EXPECT_EQ(File("Controls_Keyboard", "TurnLeft"), "A");
    // Moving the focus to the neighbour is what makes the left edit, still empty, take its old key
    // back.
    Click(Page().Edit(Model::kTurnRight));
    EXPECT_EQ(Page().Edit(Model::kTurnLeft).text(), "A");
    EXPECT_EQ(File("Controls_Keyboard", "TurnLeft"), "A");
}

TEST_F(OptionsPageTest, TheKeyPickerGreysTheOtherActionsKeysAndStoresTheOneClicked)
{
    OpenOptions();
    bool seen = false;
    WhenShown<KeyPickerDialog>([&](KeyPickerDialog& picker) {
        seen = true;
        // The first eight are the keys of the other eight actions. The last six are held by no
        // action and are grey all the same.
        for (const char* grey : {"S", "A", "D", "J", "I", "1", "2", "M", "-", "=", "LWIN", "RWIN", "NUMPSUB",
                                 "NUMPADD"})
            EXPECT_FALSE(picker.Key(grey)->isEnabled()) << grey;
        // No action holds the space bar; Forward's own key stays offered.
        EXPECT_TRUE(picker.Key("SPACE")->isEnabled());
        EXPECT_TRUE(picker.Key("W")->isEnabled());
        EXPECT_TRUE(picker.Key("NUMP8")->isEnabled());
        KeepDialogScreenshot(picker, "launcher_key_picker");
        QTest::mouseClick(picker.Key("NUMP8"), Qt::LeftButton);
    });
    Click(Page().PickButton(Model::kForward));
    // Without this, a picker that never opened would leave the checks inside the lambda unrun and
    // unnoticed.
    EXPECT_TRUE(seen);
    EXPECT_EQ(Page().Edit(Model::kForward).text(), "NUMP8");
    EXPECT_EQ(File("Controls_Keyboard", "Forward"), "NUMP8");

    // Close and Escape give no key.
    WhenShown<KeyPickerDialog>([](KeyPickerDialog& picker) { QTest::mouseClick(&picker.CloseButton(), Qt::LeftButton); });
    // One WhenShown serves one dialog, so each of the two openings has its own.
    Click(Page().PickButton(Model::kBackward));
    WhenShown<KeyPickerDialog>([](KeyPickerDialog& picker) { QTest::keyClick(&picker, Qt::Key_Escape); });
    Click(Page().PickButton(Model::kBackward));
    EXPECT_EQ(File("Controls_Keyboard", "Backward"), "S");
}

TEST_F(OptionsPageTest, ResolutionQualityAndControlTypeButtons)
{
    // The script writes to a relative path, so ran.txt lands in the folder the script was started
    // in, and the wait below looks for it in Data/config.
    m_install.Write("Data/config/High.sh", std::string("echo high > ran.txt\n"));
    OpenOptions();
    Click(Page().ResolutionButton(1));
    EXPECT_EQ(File("Video", "Width"), "1024");
    EXPECT_EQ(File("Video", "Height"), "768");
    Click(Page().QualityButton(Model::Quality::High));
    EXPECT_EQ(File("Texture", "Quality"), "High");
    // The script runs in its own folder, apart from the launcher.
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(m_install / "Data/config/ran.txt"); }, HangBound::OneWaitMs()));

    Click(Page().ModeButton(Model::Mode::Joystick));
    EXPECT_EQ(File("Controls", "ControlType"), "JOYSTICK");
    // The file has no joystick section here, so these are the defaults for that mode.
    EXPECT_EQ(Page().Edit(Model::kForward).text(), "Y-Axis");
    EXPECT_EQ(Page().Edit(Model::kMap).text(), "But 5");
    EXPECT_TRUE(Page().Edit(Model::kForward).isReadOnly());
    EXPECT_TRUE(Page().ControllerButton(Model::kJump).isVisible());
    EXPECT_FALSE(Page().PickButton(Model::kJump).isVisible());
    // Clicking into a joystick edit writes nothing into the keyboard section.
    Click(Page().Edit(Model::kForward));
    EXPECT_EQ(Page().Edit(Model::kForward).text(), "Y-Axis");
    EXPECT_EQ(File("Controls_Keyboard", "Forward"), "W");
    KeepScreenshot("launcher_options_joystick");

    // The keyboard keys lived on in their own section while the joystick was chosen, so W comes
    // back.
    Click(Page().ModeButton(Model::Mode::Keyboard));
    EXPECT_EQ(File("Controls", "ControlType"), "KEYBOARD");
    EXPECT_EQ(Page().Edit(Model::kForward).text(), "W");
}

TEST_F(OptionsPageTest, AFileThatCannotBeWrittenIsSaidInABoxAndKeptWhole)
{
    // A folder where the file should be: it can be neither read nor replaced.
    std::filesystem::create_directories(m_install / "Data/config/Settings.ini");
    // Opening the page already tries to store the defaults, so the first box comes before anything
    // is clicked.
    OpenOptions();
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].caption, "Error!");
    EXPECT_NE(m_boxes.Shown()[0].text.find("could not be saved"), std::string::npos);
    // Each failed save is reported anew, which takes the count from 1 to 2.
    Click(Page().ResolutionButton(0));
    EXPECT_EQ(m_boxes.Shown().size(), 2u);
    EXPECT_TRUE(std::filesystem::is_directory(m_install / "Data/config/Settings.ini"));
}

TEST_F(OptionsPageTest, ValuesInTheWrongCaseAndUnknownNamesAreShownAndKept)
{
    // Section and key names differ in case from the launcher's own, lines end in CRLF, Blah names
    // no key, and 1024 by 600 is a size no button offers.
    m_install.Write("Data/config/Settings.ini",
                    "[controls]\r\ncontroltype=keyboard\r\n[CONTROLS_KEYBOARD]\r\nforward=q\r\nJump=Blah\r\n"
                    "[Video]\r\nWidth=1024\r\nHeight=600\r\nWindowType=Window\r\n");
    OpenOptions();
    EXPECT_EQ(Page().Edit(Model::kForward).text(), "Q");
    EXPECT_EQ(Page().Edit(Model::kJump).text(), "Blah");
    // An unlisted size leaves no resolution chosen; the default index 3 is for a file without one.
    EXPECT_FALSE(Page().Model().Shown().resolution.has_value());
    const std::string after = OnDisk();
    // The needles include \r\n, so the line endings must survive too. The value q becomes Q, while
    // its key keeps the small-letter spelling from the file.
    for (const char* kept : {"forward=Q\r\n", "Jump=Blah\r\n", "Width=1024\r\n", "WindowType=Window\r\n"})
        EXPECT_NE(after.find(kept), std::string::npos) << kept << " in\n" << after;
}

class ControllerDialogTest : public OptionsPageTest {
protected:
    // A fatal failure in SetUp makes googletest skip the test body, so no test runs without SDL.
    void SetUp() override { ASSERT_TRUE(m_sdl.Ok()) << SDL_GetError(); }
    // Built before SetUp runs and destroyed before the members of the base fixtures.
    SdlTestSession m_sdl;
};

TEST_F(ControllerDialogTest, WithoutAControllerItSaysSoAndChangesNothing)
{
    m_install.Write("Data/config/Settings.ini", "[Controls]\nControlType=Joystick\n");
    OpenOptions();
    // Taken after the page has opened, because opening can itself write defaults; only the click
    // is under test.
    const std::string before = OnDisk();
    Click(Page().ControllerButton(Model::kJump));
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, "No Controllers Found...");
    EXPECT_EQ(OnDisk(), before);
}

TEST_F(ControllerDialogTest, AVirtualPadAssignsAnAxisAndAButtonAndOkStoresThem)
{
    const int device = SdlTestSession::AttachPad("Glow Pad");
    ASSERT_GE(device, 0) << SDL_GetError();
    // The calls that move a virtual axis or button take an open joystick, not a device index, so
    // the test holds its own handle.
    SDL_Joystick* pad = SDL_JoystickOpen(device);
    ASSERT_NE(pad, nullptr);
    m_install.Write("Data/config/Settings.ini", "[Controls]\nControlType=Joystick\n");
    OpenOptions();
    bool seen = false;
    WhenShown<ControllerDialog>([&](ControllerDialog& dialog) {
        seen = true;
        EXPECT_EQ(dialog.windowTitle(), "Select Controller");
        EXPECT_EQ(dialog.ControllerList().currentText(), "Glow Pad");
        // The blink timer runs while no action waits for input, and stops once one does.
        EXPECT_TRUE(dialog.IsTimerActive(ControllerAssignments::kBlinkTimer));
        // Move Forward, then the stick's z axis pushed all the way.
        QTest::mouseClick(&dialog.ActionButton(0), Qt::LeftButton);
        EXPECT_EQ(dialog.ActionButton(0).text(), "> Assign Control <");
        EXPECT_FALSE(dialog.IsTimerActive(ControllerAssignments::kBlinkTimer));
        // SDL counts axes from 0, so axis 2 is the one named Z-Axis.
        SDL_JoystickSetVirtualAxis(pad, 2, 32767);
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.Assigned()[0] == "Z-Axis"; }, HangBound::OneWaitMs()));
        // Back to rest, so that the next action isn't given this push as its own input.
        SDL_JoystickSetVirtualAxis(pad, 2, 0);
        // Turn Left, pushed forward: the forward/backward axis now, refused.
        QTest::mouseClick(&dialog.ActionButton(2), Qt::LeftButton);
        SDL_JoystickSetVirtualAxis(pad, 2, -32768);
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.ActionButton(2).text() == "Already Assigned"; }, HangBound::OneWaitMs()));
        // A refusal leaves the earlier assignment in place.
        EXPECT_EQ(dialog.Assigned()[2], "X-Axis");
        SDL_JoystickSetVirtualAxis(pad, 2, 0);
        // Jump: button 3 is PU1's and refused; button 7 is taken.
        QTest::mouseClick(&dialog.ActionButton(4), Qt::LeftButton);
        // SDL counts buttons from 0 and the names from 1: index 2 is button 3, and index 6 below
        // is button 7.
        SDL_JoystickSetVirtualButton(pad, 2, SDL_PRESSED);
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.ActionButton(4).text() == "Already Assigned"; }, HangBound::OneWaitMs()));
        EXPECT_EQ(dialog.Assigned()[4], "Button 1");
        SDL_JoystickSetVirtualButton(pad, 2, SDL_RELEASED);
        // The action isn't clicked again: after a refusal it goes on waiting, and the next free
        // button is taken.
        SDL_JoystickSetVirtualButton(pad, 6, SDL_PRESSED);
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.Assigned()[4] == "Button 7"; }, HangBound::OneWaitMs()));
        SDL_JoystickSetVirtualButton(pad, 6, SDL_RELEASED);
        KeepDialogScreenshot(dialog, "launcher_controller_dialog");
        QTest::mouseClick(&dialog.OkButton(), Qt::LeftButton);
    });
    Click(Page().ControllerButton(Model::kForward));
    ASSERT_TRUE(seen);
    EXPECT_EQ(File("Controls_Joystick", "ControllerName"), "Glow Pad");
    EXPECT_EQ(File("Controls_Joystick", "ForwardBackward"), "Z-Axis");
    EXPECT_EQ(File("Controls_Joystick", "LeftRight"), "X-Axis");
    // One button has three spellings: "Button 7" in the dialog, Button_07 in the file and "But 7"
    // on the page.
    EXPECT_EQ(File("Controls_Joystick", "Jump"), "Button_07");
    // Never touched in the dialog, yet OK writes it too, along with the map's button.
    EXPECT_EQ(File("Controls_Joystick", "PU1"), "Button_03");
    EXPECT_EQ(File("Controls_Joystick", "Map"), "Button_05");
    EXPECT_EQ(Page().Edit(Model::kForward).text(), "Z-Axis");
    EXPECT_EQ(Page().Edit(Model::kJump).text(), "But 7");
    // The game finds the pad under the name stored, and reads button 7 and the z axis.
    EXPECT_EQ(settings::ButtonNumber(File("Controls_Joystick", "Jump")), 7);
    EXPECT_EQ(settings::AxisIndex(File("Controls_Joystick", "ForwardBackward")), 2);
    // The handle is closed before its device is detached.
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(device);
}

TEST_F(ControllerDialogTest, CancelStoresNothing)
{
    const int device = SdlTestSession::AttachPad("Glow Pad");
    ASSERT_GE(device, 0) << SDL_GetError();
    m_install.Write("Data/config/Settings.ini", "[Controls]\nControlType=Joystick\n");
    OpenOptions();
    const std::string before = OnDisk();
    // No input is simulated, so this test needs the pad attached but no handle to it.
    WhenShown<ControllerDialog>([](ControllerDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    Click(Page().ControllerButton(Model::kMap));
    EXPECT_EQ(OnDisk(), before);
    SDL_JoystickDetachVirtual(device);
}

// The two setup pages nothing in the main window opens.
TEST_F(OptionsPageTest, TheSetupPagesSaveTheirKeysAndChangePlacesWithoutNesting)
{
    Open();
    int keyboardShown = 0;
    // The handlers are nested because each page is armed from within the one before, just ahead of
    // the click that leads to it: keyboard, video, keyboard again, then the main menu.
    WhenShown<KeyboardSetupDialog>([&](KeyboardSetupDialog& page) {
        ++keyboardShown;
        const char* shown[] = {"W", "S", "A", "D", "J", "I", "1", "2"};
        for (size_t k = 0; k < 8; ++k)
            EXPECT_EQ(page.Edit(k).text().toStdString(), shown[k]);
        page.Edit(4).setText("x");  // stored as typed
        KeepDialogScreenshot(page, "launcher_keyboard_setup");
        WhenShown<VideoSetupDialog>([&](VideoSetupDialog& video) {
            const std::string before = OnDisk();
            KeepDialogScreenshot(video, "launcher_video_setup");
            // Apart from the two buttons that lead elsewhere, pressing the video page's push
            // buttons must leave the file byte for byte the same.
            for (QPushButton* button : video.findChildren<QPushButton*>())
                if (button != &video.MainMenuButton() && button != &video.ControlsButton())
                    QTest::mouseClick(button, Qt::LeftButton);
            EXPECT_EQ(OnDisk(), before);
            WhenShown<KeyboardSetupDialog>([&](KeyboardSetupDialog& again) {
                ++keyboardShown;
                // The second keyboard page shows the x typed into the first, so the change
                // outlived the switch to the video page.
                EXPECT_EQ(again.Edit(4).text(), "x");
                QTest::mouseClick(&again.MainMenuButton(), Qt::LeftButton);
            });
            QTest::mouseClick(&video.ControlsButton(), Qt::LeftButton);
        });
        QTest::mouseClick(&page.VideoButton(), Qt::LeftButton);
    });
    // Returns only after the last page has closed, so the counter and the file can be checked
    // straight away.
    RunSetupPages(&Window(), SetupPage::Keyboard);
    EXPECT_EQ(keyboardShown, 2);
    // These pages store under [Controls], not the [Controls_Keyboard] section of the options page,
    // and keep the small x where that page would store a capital.
    EXPECT_EQ(File("Controls", "Jump"), "x");
    EXPECT_EQ(File("Controls", "Forward"), "W");
    // One page at a time: none is left open.
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QDialog*>(widget) && widget->isVisible());
}

}  // namespace
}  // namespace window_test
