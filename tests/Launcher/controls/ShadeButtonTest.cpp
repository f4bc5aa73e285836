#include "Launcher/controls/ShadeButton.h"

#include "ControlStates.h"

#include <gtest/gtest.h>

namespace {

using control_states::Grab;
using control_states::Hover;
using control_states::MovePointer;

constexpr ShadeStyle kNotice{ShadeKind::RoundedBar, 8, 10, 0, {}};

QRgb Shown(const DibImage& face, int x, int yFromTop)
{
    const uint8_t index = face.Row(face.Height() - 1 - yFromTop)[x];
    const RgbColor c = face.PaletteColor(index);
    return qRgb(c.red, c.green, c.blue);
}

}  // namespace

TEST(ShadeButton, DrawsItsFaceTopRowFirstThroughThePalette)
{
    ShadeButton button;  // no caption: only the face shows
    button.setGeometry(0, 0, 60, 20);
    CrtRandom random;
    button.SetShade(kNotice, random);
    const DibImage& face = button.Faces().normal;
    ASSERT_EQ(face.Width(), 60);
    const QImage shot = Grab(button);
    // Sample points: both caps of the middle row, the bar, the corners.
    const QPoint points[] = {{0, 9}, {9, 9}, {30, 9}, {55, 9}, {0, 0}, {59, 19}, {30, 0}, {30, 19}};
    for (const QPoint& p : points) {
        SCOPED_TRACE(testing::Message() << p.x() << "," << p.y());
        EXPECT_EQ(shot.pixel(p), Shown(face, p.x(), p.y()));
    }
    // The picture's bottom row (memory row 0) is the button's bottom: darker than its top.
    EXPECT_LT(qGray(shot.pixel(30, 19)), qGray(shot.pixel(30, 0)));
}

TEST(ShadeButton, HoverShowsTheBrighterFaceAndPressShiftsIt)
{
    ShadeButton button;
    button.setGeometry(0, 0, 40, 16);
    CrtRandom random;
    button.SetShade(kNotice, random);
    const DibImage& hover = button.Faces().hover;

    Hover(button);
    const QImage lit = Grab(button);
    EXPECT_EQ(lit.pixel(20, 8), Shown(hover, 20, 8));

    button.setDown(true);
    const QImage pressed = Grab(button);
    // One pixel right and down: what was at (19, 7) is now at (20, 8).
    EXPECT_EQ(pressed.pixel(20, 8), Shown(hover, 19, 7));
    EXPECT_EQ(pressed.pixel(10, 5), Shown(hover, 9, 4));

    // Pressed without the pointer over it (the keyboard's space bar): the normal face, unshifted.
    MovePointer(button, QPoint(300, 300));
    ASSERT_FALSE(button.IsHovering());
    const QImage keyboard = Grab(button);
    EXPECT_EQ(keyboard.pixel(20, 8), Shown(button.Faces().normal, 20, 8));
}

TEST(ShadeButton, UnshadedButtonFallsBackToThePlainFace)
{
    ShadeButton button;
    button.setGeometry(0, 0, 30, 12);
    EXPECT_EQ(Grab(button).pixel(15, 6), qRgb(212, 208, 200));
}
