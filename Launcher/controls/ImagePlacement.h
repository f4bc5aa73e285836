#pragma once
#include <QRect>
#include <QSize>

// Where a skinned button puts its bitmap against its caption, for the four alignments
// below. With a caption the image keeps kImageMargin pixels from the edge it sits
// against and the caption rectangle gives way to it; without one the image is centred,
// except that kImageRight keeps it at the item's top and kImageTopLeft at its top left.
// Halves truncate.
struct ImagePlacement {
    QRect image;
    QRect caption;
};

inline constexpr int kImageLeft = 0;     // image left, caption right
inline constexpr int kImageAbove = 1;    // image above the caption
inline constexpr int kImageRight = 2;    // caption left, image right
inline constexpr int kImageTopLeft = 3;  // image at the top left, caption untouched
inline constexpr int kLastImageAlignment = kImageTopLeft;

inline constexpr int kImageMargin = 3;

ImagePlacement PlaceImage(int alignment, bool hasCaption, const QRect& item, const QRect& caption, QSize image);
