#include "Launcher/controls/SkinButton.h"

#include "ControlStates.h"
#include "Launcher/controls/BitmapLibrary.h"
#include "Launcher/controls/ControlLook.h"
#include "support/TempFolder.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using control_states::Grab;
using control_states::Hover;
using control_states::MovePointer;

constexpr RgbColor kBlack{0, 0, 0};
const QRgb kFace = qRgb(212, 208, 200);
const QRgb kShadow = qRgb(128, 128, 128);
const QRgb kHighlight = qRgb(255, 255, 255);

// A 20 × 10 picture in one colour with a black (keyed) 4 × 4 hole at its top left.
QImage Picture(QRgb colour)
{
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(colour);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            image.setPixel(x, y, qRgb(0, 0, 0));
    return image;
}

const QRgb kHotColour = qRgb(200, 40, 40);
const QRgb kIdleColour = qRgb(40, 40, 200);

class SkinButtonFixture : public testing::Test {
protected:
    SkinButtonFixture()
    {
        button.setGeometry(0, 0, 60, 30);
        // Alignment 3: the image at the top left, so its pixels sit at known places.
        button.SetImageAlign(3);
        EXPECT_EQ(button.SetImageHandles(Picture(kHotColour), kBlack, Picture(kIdleColour), kBlack), SkinButton::Result::Done);
        button.show();
    }
    SkinButton button;
};

}  // namespace

TEST_F(SkinButtonFixture, KeyColourLetsTheFaceShowThrough)
{
    const QImage shot = Grab(button);
    EXPECT_EQ(shot.pixel(1, 1), kFace);        // black in the picture: transparent
    EXPECT_EQ(shot.pixel(10, 5), kIdleColour);  // the idle picture at rest
    EXPECT_EQ(shot.pixel(40, 20), kFace);
}

TEST_F(SkinButtonFixture, HoverLightsTheHotImageWithARaisedEdge)
{
    Hover(button);
    ASSERT_TRUE(button.IsHovering());
    const QImage shot = Grab(button);
    EXPECT_EQ(shot.pixel(10, 5), kHotColour);
    EXPECT_EQ(shot.pixel(30, 0), kHighlight);   // top edge
    EXPECT_EQ(shot.pixel(30, 29), kShadow);     // bottom edge
    EXPECT_EQ(shot.pixel(59, 15), kShadow);     // right edge
}

TEST_F(SkinButtonFixture, PressingSinksTheEdgeAndKeepsTheImageInPlace)
{
    Hover(button);
    button.setDown(true);
    const QImage shot = Grab(button);
    EXPECT_EQ(shot.pixel(30, 0), kShadow);      // sunken: shadow above
    EXPECT_EQ(shot.pixel(30, 29), kHighlight);  // and highlight below
    EXPECT_EQ(shot.pixel(4, 4), kHotColour);    // the image has not moved: its hole ends at 3
    EXPECT_EQ(shot.pixel(2, 2), kFace);
}

TEST_F(SkinButtonFixture, HoverEndsOnLeaveFocusLossAndDisabling)
{
    struct Case { const char* what; std::function<void(SkinButton&)> end; };
    const Case cases[] = {
        {"pointer moved off", [](SkinButton& b) { MovePointer(b, QPoint(200, 200)); }},
        {"pointer left", [](SkinButton& b) { QEvent leave(QEvent::Leave); QApplication::sendEvent(&b, &leave); }},
        {"focus lost", [](SkinButton& b) { QFocusEvent out(QEvent::FocusOut); QApplication::sendEvent(&b, &out); }},
        {"disabled", [](SkinButton& b) { b.setEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        button.setEnabled(true);
        Hover(button);
        ASSERT_TRUE(button.IsHovering());
        c.end(button);
        EXPECT_FALSE(button.IsHovering());
        if (button.isEnabled()) {
            EXPECT_EQ(Grab(button).pixel(10, 5), kIdleColour);
        }
    }
}

TEST_F(SkinButtonFixture, ADragThatEntersDoesNotLight)
{
    MovePointer(button, QPoint(30, 15), Qt::LeftButton);
    EXPECT_FALSE(button.IsHovering());
    // Once lit, moving with the button held keeps it lit.
    Hover(button);
    MovePointer(button, QPoint(31, 15), Qt::LeftButton);
    EXPECT_TRUE(button.IsHovering());
}

TEST_F(SkinButtonFixture, DoubleClickGivesTheParentTwoClicks)
{
    QSignalSpy clicks(&button, &QAbstractButton::clicked);
    // What the window system sends for a double-click: press, release, the double-click
    // in place of the second press, release.
    const QPoint at(30, 15);
    QTest::mousePress(&button, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, at);
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(at), QPointF(button.mapToGlobal(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&button, &twice);
    QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(clicks.count(), 2);
}

TEST_F(SkinButtonFixture, DisabledImageIsEmbossedAndTheIdleOneIsChosen)
{
    button.setEnabled(false);
    const QImage shot = Grab(button);
    // Inked pixels of the idle picture turn the shadow colour, with a highlight copy
    // one pixel right and down where the picture is not inked itself.
    EXPECT_EQ(shot.pixel(10, 5), kShadow);
    EXPECT_EQ(shot.pixel(20, 10), kHighlight);  // just past the picture's bottom-right corner
    EXPECT_EQ(shot.pixel(1, 1), kFace);          // the keyed hole stays the face
    EXPECT_EQ(shot.pixel(4, 4), kShadow);
}

TEST_F(SkinButtonFixture, SettersAnswerWithTheLaunchersCodes)
{
    EXPECT_EQ(button.SetImageAlign(4), SkinButton::Result::BadAlignment);
    EXPECT_EQ(button.ImageAlign(), 3);
    EXPECT_EQ(button.SetImageAlign(2), SkinButton::Result::Done);
    EXPECT_EQ(button.SetChecked(true), SkinButton::Result::Done);
    EXPECT_FALSE(button.isChecked());
    // A null hot picture leaves the button without images, and says all is well.
    EXPECT_EQ(button.SetImageHandles(QImage(), kBlack, Picture(kIdleColour), kBlack), SkinButton::Result::Done);
    EXPECT_FALSE(button.HasImages());
    EXPECT_EQ(Grab(button).pixel(10, 5), kFace);
}

TEST(SkinButton, WithoutAnIdleImageTheHotOneShowsAtRest)
{
    SkinButton button;
    button.setGeometry(0, 0, 40, 20);
    button.SetImageAlign(3);
    button.SetImageHandles(Picture(kHotColour), kBlack, QImage(), kBlack);
    EXPECT_EQ(Grab(button).pixel(10, 5), kHotColour);
}

TEST(SkinButton, CaptionIsCentredAndGivesWayToTheImage)
{
    SkinButton button(QStringLiteral("IIII"), nullptr);
    button.setGeometry(0, 0, 120, 30);
    button.SetImageAlign(0);
    button.SetImageHandles(Picture(kHotColour), kBlack, QImage(), kBlack);
    const QImage shot = Grab(button);
    // Text ink (black) lies right of the image's margin-plus-width (3 + 20), never on it.
    int leftmostInk = 120, rightmostInk = -1;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 120; ++x)
            if (shot.pixel(x, y) == qRgb(0, 0, 0)) {
                leftmostInk = std::min(leftmostInk, x);
                rightmostInk = std::max(rightmostInk, x);
            }
    ASSERT_GE(rightmostInk, 0);
    EXPECT_GE(leftmostInk, 23);
    // Centred in the caption rectangle [23, 120): the margins on both sides agree within a pixel or two.
    EXPECT_NEAR(leftmostInk - 23, 119 - rightmostInk, 3);
}

TEST(SkinButton, MissingPictureFilesShowAPlainStandInAndAreToldOnce)
{
    TempFolder empty;
    BitmapLibrary::Shared().SetFolder(empty.Path().string());
    testing::internal::CaptureStderr();
    SkinButton first, second;
    for (SkinButton* button : {&first, &second}) {
        button->setGeometry(0, 0, 131, 42);
        button->SetImageAlign(2);
        EXPECT_EQ(button->SetImages(224, kBlack, 217, kBlack), SkinButton::Result::Done);
    }
    const std::string told = testing::internal::GetCapturedStderr();
    BitmapLibrary::Shared().SetFolder({});

    EXPECT_TRUE(first.HasImages());
    const QImage shot = Grab(first);
    EXPECT_EQ(shot.pixel(60, 20), qRgb(160, 160, 160));  // the stand-in's grey, 131 x 42 like the picture
    EXPECT_EQ(shot.pixel(0, 41), qRgb(96, 96, 96));       // its frame
    // Each missing id is named once, however many buttons ask for it.
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 2);
    EXPECT_NE(told.find("bitmap 224 "), std::string::npos);
    EXPECT_NE(told.find("bitmap 217 "), std::string::npos);
}
