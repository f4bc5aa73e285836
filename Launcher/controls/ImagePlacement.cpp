/*
 * Computes where a button's image and caption go, working on exclusive edges and converting back
 * to QRect at the end. The image keeps its own size, even when it is larger than the item.
 */
#include "Launcher/controls/ImagePlacement.h"

namespace {

// Edges as the button's drawing code counts them: right and bottom just past the last
// pixel, so widths are right − left.
struct Edges {
    int left, top, right, bottom;
    explicit Edges(const QRect& r) : left(r.x()), top(r.y()), right(r.x() + r.width()), bottom(r.y() + r.height()) {}
    QRect ToRect() const { return QRect(left, top, right - left, bottom - top); }
};

int CentredLeft(const Edges& item, int width)
{
    // An image wider than the item gives a negative half and starts left of it.
    return item.left + (item.right - item.left - width) / 2;
}

int CentredTop(const Edges& item, int height)
{
    return item.top + (item.bottom - item.top - height) / 2;
}

}  // namespace

ImagePlacement PlaceImage(int alignment, bool hasCaption, const QRect& itemRect, const QRect& captionRect, QSize image)
{
    const Edges item(itemRect);
    Edges caption(captionRect);
    int left = item.left, top = item.top;
    const int w = image.width(), h = image.height();
    switch (alignment) {
    case kImageLeft:
    case kImageAbove:
        // Without a caption the left and above alignments give the same result.
        if (!hasCaption) {
            left = CentredLeft(item, w);
            top = CentredTop(item, h);
        } else if (alignment == kImageLeft) {
            left = item.left + kImageMargin;
            // The caption loses the image's width and one margin: from left edge 0 with an image
            // 20 wide it now starts at 23, where the image ends if the item starts at 0 too.
            caption.left += w + kImageMargin;
            top = CentredTop(item, h);
        } else {
            left = CentredLeft(item, w);
            top = kImageMargin;
            caption.top += h;
        }
        break;
    case kImageRight:
        if (!hasCaption) {
            left = CentredLeft(item, w);
        } else {
            // The right edge must be computed first, as it needs the old left one. With item and
            // caption both 0 to 100 and an image 20 wide, the caption becomes 3 to 77 and the
            // image starts at 77.
            caption.right -= caption.left + kImageMargin + w;
            caption.left = kImageMargin;
            left = item.right - kImageMargin - w;
            top = CentredTop(item, h);
        }
        break;
    // kImageTopLeft lands here with unknown values: the image stays at the item's corner.
    default:
        break;
    }
    return {QRect(left, top, w, h), caption.ToRect()};
}
