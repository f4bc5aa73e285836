/*
 * Checks the sizes and the pixels of a combo box whose rows show a bitmap beside a text. Flag
 * makes one-colour pictures, so a single pixel tells whether the bitmap, the highlight or bare
 * canvas lies at a point. PaintRow draws one row off screen through the control's own PaintItem,
 * with no list opened. The tests add their bitmaps before they read a size, because the row height
 * and the start of the texts follow from the largest bitmap held.
 */
#include "Launcher/controls/BitmapComboBox.h"

#include "ControlStates.h"

#include <QAbstractItemView>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

QImage Flag(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// One row drawn as the list draws it, on a canvas of `background`.
QImage PaintRow(const BitmapComboBox& combo, int index, bool selected, int width = 150)
{
    QImage canvas(width, combo.ItemHeight(), QImage::Format_RGB32);
    // Neither the window, the highlight nor the flags have this colour, so a pixel that still
    // holds it shows that PaintItem drew nothing there.
    canvas.fill(qRgb(1, 2, 3));
    QPainter painter(&canvas);
    combo.PaintItem(painter, canvas.rect(), index, selected, false);
    return canvas;
}

const QRgb kFlagColour = qRgb(30, 160, 60);

}  // namespace

TEST(BitmapComboBox, ATallerBitmapGrowsEveryItemAndTheField)
{
    const QImage small = Flag(22, 21, kFlagColour), tall = Flag(16, 30, kFlagColour);
    BitmapComboBox combo;
    combo.AddBitmap(&small, QStringLiteral("  Abkhazia"));
    combo.AddBitmap(&small, QStringLiteral("  Albania"));
    EXPECT_EQ(combo.ItemHeight(), 27);  // 21 + 6
    EXPECT_EQ(combo.view()->sizeHintForRow(0), 27);
    // Only the field's growth is checked, so its starting height is read here, before the tall
    // bitmap goes in.
    const int fieldBefore = combo.height();

    EXPECT_EQ(combo.AddBitmap(&tall, QStringLiteral("  Tall")), 2);
    EXPECT_EQ(combo.MaxBitmapHeight(), 30);
    EXPECT_EQ(combo.MaxBitmapWidth(), 22);  // the widest stays
    // 30 + 6 = 36, also for the two rows added earlier with bitmaps of height 21. The field grows
    // by the same 36 − 27 = 9.
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(combo.view()->sizeHintForRow(row), 36) << row;
    EXPECT_EQ(combo.height(), fieldBefore + 9);
}

TEST(BitmapComboBox, TextsLineUpAfterTheWidestBitmap)
{
    const QImage narrow = Flag(10, 21, kFlagColour), wide = Flag(22, 21, kFlagColour);
    BitmapComboBox combo;
    combo.AddBitmap(&narrow, QStringLiteral("A"));
    combo.AddBitmap(&wide, QStringLiteral("B"));
    const QRect item(0, 0, 150, combo.ItemHeight());
    for (int index = 0; index < 2; ++index) {
        SCOPED_TRACE(index);
        const auto layout = combo.LayOutItem(item, combo.BitmapAt(index)->size(), true);
        // The text starts at 26 in both rows, though the first row's own bitmap is only 10 wide.
        EXPECT_EQ(layout.textRect.left(), 22 + 4);
        // In whole numbers 13 − 10 = 3, so the flag covers y 3 to 23 and the pixel row 10 read
        // below crosses it.
        EXPECT_EQ(layout.bitmapTopLeft, QPoint(2, 27 / 2 - 21 / 2));
    }
    // In pixels: the narrow flag's row has flag colour at x 2..11 and none at 12..25.
    const QImage row = PaintRow(combo, 0, false);
    EXPECT_EQ(row.pixel(2, 10), kFlagColour);
    EXPECT_EQ(row.pixel(11, 10), kFlagColour);
    EXPECT_EQ(row.pixel(14, 10), qRgb(255, 255, 255));
}

TEST(BitmapComboBox, AnItemWithoutTextShowsItsBitmapCentred)
{
    const QImage flag = Flag(22, 21, kFlagColour);
    BitmapComboBox combo;
    combo.AddBitmap(&flag);
    const QImage row = PaintRow(combo, 0, false, 150);
    // Centred: x from 75 − 11 = 64 to 85.
    EXPECT_EQ(row.pixel(63, 13), qRgb(255, 255, 255));
    EXPECT_EQ(row.pixel(64, 13), kFlagColour);
    EXPECT_EQ(row.pixel(85, 13), kFlagColour);
    EXPECT_EQ(row.pixel(86, 13), qRgb(255, 255, 255));
}

TEST(BitmapComboBox, SelectedDisabledAndRefusedItems)
{
    const QImage flag = Flag(22, 21, kFlagColour);
    BitmapComboBox combo;
    combo.AddBitmap(&flag, QStringLiteral("X"));
    // The point at x 100 lies right of the bitmap and of the one-letter text, so it shows the
    // background alone.
    EXPECT_EQ(PaintRow(combo, 0, true).pixel(100, 3), qRgb(10, 36, 106));   // highlight
    EXPECT_EQ(PaintRow(combo, 0, false).pixel(100, 3), qRgb(255, 255, 255));  // window
    combo.setEnabled(false);
    // Selected is passed as true on purpose: a disabled control must leave out the highlight too.
    const QImage disabled = PaintRow(combo, 0, true);
    EXPECT_EQ(disabled.pixel(100, 3), qRgb(1, 2, 3));  // no background fill at all
    EXPECT_EQ(disabled.pixel(5, 10), kFlagColour);     // the picture still shows

    EXPECT_EQ(combo.InsertBitmap(5, &flag, QStringLiteral("past the end")), -1);
    EXPECT_EQ(combo.count(), 1);
    // Larger than the 21 held so far: if a refused bitmap were measured before its index is
    // checked, the maximum would become 40.
    const QImage huge = Flag(40, 40, kFlagColour);
    EXPECT_EQ(combo.InsertBitmap(-2, &huge), -1);
    EXPECT_EQ(combo.MaxBitmapHeight(), 21);  // a refused insertion changes no size
    EXPECT_EQ(combo.InsertBitmap(0, &flag, QStringLiteral("first")), 0);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("first"));
}
