#pragma once
#include "Launcher/LauncherBitmaps.h"

#include <QImage>

// The placeholder picture of one row of the launcher's bitmap table, at its size.
// Button pictures are keyed on black: their corners are pure black (the face shows
// there) and nothing else is; every other kind, the Play button's pictures among them
// (drawn over the page they stand on), has no pure black at all.
QImage DrawSkinArt(const BitmapResource& row);

// The score reports' divider bar, 16 pixels high: its left and right ends (stretched
// across a table cell) and the middle that tiles the cells between them.
enum class DividerPart { LeftEnd, Middle, RightEnd };
QImage DrawDivider(DividerPart part, int width, int height);
