#pragma once
#include <QRect>
#include <QSize>

// Where a skinned button puts its bitmap against its caption, for the four alignments:
//   0 image left, caption right   1 image above the caption
//   2 caption left, image right   3 image at the top left, caption untouched
// With a caption the image keeps kImageMargin pixels from the edge it sits against and
// the caption rectangle gives way to it; without one the image is centred, except that
// alignment 2 keeps it at the item's top and 3 at its top left. Halves truncate.
struct ImagePlacement {
    QRect image;
    QRect caption;
};

inline constexpr int kImageMargin = 3;
inline constexpr int kLastImageAlignment = 3;

ImagePlacement PlaceImage(int alignment, bool hasCaption, const QRect& item, const QRect& caption, QSize image);
