/*
 * Checks a label that paints its own background and text and can open a link when clicked. The
 * drawing tests grab the label into an image and compare single pixels, or the whole set of points
 * that hold one exact colour. PixelsOf collects such a set and Shifted moves it, which is how the
 * two copies of an embossed text are told apart. The click test puts a RecordingOpener in the
 * place of the shared LinkOpener, so a click only leaves its target in a list.
 */
#include "Launcher/controls/LinkLabel.h"

#include "ControlStates.h"
#include "Launcher/controls/LinkOpener.h"

#include <QTest>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using control_states::Grab;

// Takes the place of the current opener for as long as it lives. The constructor keeps the opener
// it replaced and the destructor puts that one back, so nested instances must end in the reverse
// order of their creation.
class RecordingOpener final : public LinkOpener {
public:
    RecordingOpener() : m_previous(LinkOpener::Replace(this)) {}
    ~RecordingOpener() override { LinkOpener::Replace(m_previous); }
    void Open(const std::string& target) override { opened.push_back(target); }
    std::vector<std::string> opened;

private:
    // Not owned. It is declared after the list, so the list is already built when Replace(this)
    // makes this object reachable.
    LinkOpener* m_previous;
};

using PixelSet = std::set<std::pair<int, int>>;

// The match is exact, so a pixel blended with the background does not count. A colour that is not
// there gives an empty set, which is why callers assert that they found ink before they rely on
// it.
PixelSet PixelsOf(const QImage& image, QRgb colour)
{
    PixelSet found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour)
                found.insert({x, y});
    return found;
}

// Points may leave the image: (0, 5) moved by −1, −1 becomes (−1, 4). The caller has to drop
// those.
PixelSet Shifted(const PixelSet& pixels, int dx, int dy)
{
    PixelSet out;
    for (const auto& [x, y] : pixels)
        out.insert({x + dx, y + dy});
    return out;
}

// The two text colours are held in both forms: RgbColor for the label's setters, QRgb for
// comparing with grabbed pixels.
constexpr RgbColor kRed{255, 0, 0};
constexpr RgbColor kGreen{0, 200, 0};
const QRgb kRedRgb = qRgb(255, 0, 0);
const QRgb kGreenRgb = qRgb(0, 200, 0);

}  // namespace

TEST(LinkLabel, GradientBandsRunWhiteToGreyAcrossTheLabel)
{
    LinkLabel label;
    label.setGeometry(0, 0, 277, 40);
    label.SetBackground({255, 255, 255}, {191, 191, 191}, true);
    const QImage shot = Grab(label);
    struct Case { int x; int grey; };
    // 100 bands: 99 of two pixels (band i at x 2i, 2i+1), the last from x 198 to the edge.
    const Case cases[] = {{0, 255}, {1, 255}, {2, (65280 - 163) / 256}, {99, (65280 - 49 * 163) / 256},
                          {197, (65280 - 98 * 163) / 256}, {198, 191}, {276, 191}};
    // Column 99 lies in band 49: 65280 − 7987 = 57293, and / 256 gives 223. Column 197 ends band
    // 98 with 192, and 198 begins the wide last band.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(shot.pixel(c.x, 0), qRgb(c.grey, c.grey, c.grey));
        // The bottom row must match the top one, since the colour changes only across the label.
        EXPECT_EQ(shot.pixel(c.x, 39), qRgb(c.grey, c.grey, c.grey));
    }
}

TEST(LinkLabel, SolidAndFaceBackgrounds)
{
    LinkLabel label(QString(), nullptr);
    label.setGeometry(0, 0, 30, 10);
    EXPECT_EQ(Grab(label).pixel(5, 5), qRgb(212, 208, 200));  // the button face until told
    // With the gradient off the second colour must not show, so the far right pixel is read, where
    // a gradient would be close to 200.
    label.SetBackground({10, 20, 30}, {200, 200, 200}, false);
    EXPECT_EQ(Grab(label).pixel(29, 9), qRgb(10, 20, 30));
}

TEST(LinkLabel, TransparentLabelShowsWhatLiesBeneathAndLeavesNoOldText)
{
    QWidget parent;
    parent.setGeometry(0, 0, 120, 40);
    auto* background = new LinkLabel(QString(), &parent);
    background->setGeometry(0, 0, 120, 40);
    background->SetBackground({255, 255, 255}, {191, 191, 191}, true);
    // Created after the background, so it is stacked above it. Both labels belong to the parent,
    // which deletes them.
    auto* text = new LinkLabel(QStringLiteral("WWWW"), &parent);
    text->setGeometry(10, 10, 100, 20);
    text->SetTransparentBackground(true).SetForeground(kRed);
    parent.show();

    const QImage before = Grab(parent);
    const PixelSet ink = PixelsOf(before, kRedRgb);
    // Without any ink the search for leftovers below would pass without checking a thing.
    ASSERT_FALSE(ink.empty());
    // Between the glyphs the gradient shows: the label's own corner is the gradient's value there.
    const QImage bare = Grab(*background);
    EXPECT_EQ(before.pixel(10, 29), bare.pixel(10, 29));

    // A transparent label has to have what lies beneath it drawn again when its text changes, or
    // the old glyphs would stay.
    text->SetCaption(QStringLiteral("i"));
    const QImage after = Grab(parent);
    // The label starts at x 10 and the new "i" may cover old ink near there, so only points beyond
    // x 30 count as left over.
    int oldInkLeft = 0;
    for (const auto& [x, y] : ink)
        if (after.pixel(x, y) == kRedRgb && before.pixel(x, y) == kRedRgb && x > 30)
            ++oldInkLeft;
    EXPECT_EQ(oldInkLeft, 0);  // nothing of "WWWW" beyond the new narrow "i"
    EXPECT_EQ(after.pixel(100, 15), bare.pixel(100, 15));
}

TEST(LinkLabel, EmbossUpLeftDrawsTheColourOverATextFringe)
{
    // The reference: one copy of the text without emboss. The embossed label below needs the same
    // geometry, point size and weight, or the two sets of glyph pixels could not be compared.
    LinkLabel plain(QStringLiteral("HX"));
    plain.setGeometry(0, 0, 80, 40);
    plain.SetBackground({255, 255, 255}, {}, false).SetForeground(kRed).SetPointSize(18).SetBold(true);
    const PixelSet glyphs = PixelsOf(Grab(plain), kRedRgb);
    ASSERT_GT(glyphs.size(), 20u);

    struct Case { const char* what; bool downRight; int d; };
    // The flag given to SetEmboss chooses the direction: false moves the second copy by (−1, −1),
    // true by (+1, +1).
    const Case cases[] = {{"up and left", false, -1}, {"down and right", true, +1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LinkLabel embossed(QStringLiteral("HX"));
        embossed.setGeometry(0, 0, 80, 40);
        embossed.SetBackground({255, 255, 255}, {}, false).SetForeground(kRed).SetPointSize(18).SetBold(true);
        embossed.SetEmbossColor(kGreen).SetEmboss(true, c.downRight);
        const QImage shot = Grab(embossed);
        // The second copy is the glyphs moved by one pixel, drawn last: all of it shows.
        PixelSet copy;
        // Points moved past the 80 × 40 label cannot show in the grab, so they are left out of the
        // expected set.
        for (const auto& [x, y] : Shifted(glyphs, c.d, c.d))
            if (x >= 0 && y >= 0 && x < 80 && y < 40)
                copy.insert({x, y});
        EXPECT_EQ(PixelsOf(shot, kGreenRgb), copy);
        // The first copy shows only where the second does not cover it: a one-pixel fringe.
        PixelSet fringe;
        for (const auto& p : glyphs)
            if (!copy.contains(p))
                fringe.insert(p);
        // The second copy must leave some of the first uncovered; with an empty fringe the next
        // check would also pass for a label that drew no first copy.
        ASSERT_FALSE(fringe.empty());
        EXPECT_EQ(PixelsOf(shot, kRedRgb), fringe);
    }
}

TEST(LinkLabel, PointSizesFollowTheScreensFontHeight)
{
    struct Case { int points; int pixels; };
    // Pixels are points × 96 / 72, cut to a whole number: 8 points give 10.67, so 10, and 11 give
    // 14.67, so 14.
    const Case cases[] = {{8, 10}, {9, 12}, {10, 13}, {11, 14}, {12, 16}, {18, 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        LinkLabel label;
        // All three are read back after the last call, so a setter that dropped what an earlier
        // one set would fail here.
        label.SetPointSize(c.points).SetBold(true).SetUnderline(true);
        EXPECT_EQ(label.font().pixelSize(), c.pixels);
        EXPECT_TRUE(label.font().bold());
        EXPECT_TRUE(label.font().underline());
    }
}

TEST(LinkLabel, ClickOpensTheTargetOrTheCaptionThroughTheOpener)
{
    RecordingOpener opener;
    struct Case { const char* caption; const char* target; bool link; std::vector<std::string> opened; };
    const Case cases[] = {
        {"Movement", ".\\Help\\Movement.html", true, {".\\Help\\Movement.html"}},
        {"http://example.invalid/quillon/", "", true, {"http://example.invalid/quillon/"}},
        {"Plain text", "Help\\Start.html", false, {}},
    };
    // The rows cover the three outcomes: a given target wins over the caption, an empty target
    // falls back to the caption, and with the link off nothing opens even though a target is set.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // One opener serves all cases, so the previous case's target has to go first.
        opener.opened.clear();
        LinkLabel label(QString::fromUtf8(c.caption));
        label.setGeometry(0, 0, 100, 20);
        label.SetWebLink(c.link).SetLinkTarget(QString::fromUtf8(c.target)).SetHoverCursor(Qt::WhatsThisCursor);
        label.show();
        QTest::mouseClick(&label, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        EXPECT_EQ(opener.opened, c.opened);
        // The hover cursor is kept with the link off as well.
        EXPECT_EQ(label.cursor().shape(), Qt::WhatsThisCursor);
    }
}

TEST(LinkLabel, TextLayoutsPlaceTheText)
{
    struct Case { LinkLabel::TextLayout layout; bool centreImage; const char* what; };
    const Case cases[] = {
        {LinkLabel::TextLayout::WrapLeft, false, "left"},
        {LinkLabel::TextLayout::WrapCentre, false, "centre"},
        {LinkLabel::TextLayout::WrapRight, false, "right"},
        {LinkLabel::TextLayout::WrapLeft, true, "centred as an image"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LinkLabel label(QStringLiteral("II"));
        label.setGeometry(0, 0, 100, 30);
        label.SetBackground({255, 255, 255}, {}, false).SetForeground(kRed).SetTextLayout(c.layout).SetCentreImage(c.centreImage);
        const PixelSet ink = PixelsOf(Grab(label), kRedRgb);
        ASSERT_FALSE(ink.empty());
        // Each bound starts at the far end from where it is heading, so the first ink point
        // replaces it; the assertion above makes sure there is one.
        int left = 100, right = 0, top = 30;
        for (const auto& [x, y] : ink) {
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
        }
        // This is the middle of the ink, not of the text's rectangle, hence the tolerance of 3 px
        // around 50.
        const int centre = (left + right) / 2;
        switch (c.layout) {
        case LinkLabel::TextLayout::WrapLeft:
            // Two cases share WrapLeft; the flag decides whether the text belongs at the top left
            // or in the middle.
            if (c.centreImage) {
                EXPECT_NEAR(centre, 50, 3);
                EXPECT_GT(top, 6);  // lowered to the middle
            } else {
                EXPECT_LT(left, 5);
                EXPECT_LT(top, 6);
            }
            break;
        case LinkLabel::TextLayout::WrapCentre: EXPECT_NEAR(centre, 50, 3); break;
        // The last column is 99, so the ink must end within its last five columns.
        case LinkLabel::TextLayout::WrapRight: EXPECT_GT(right, 94); break;
        case LinkLabel::TextLayout::LeftNoWrap: break;
        }
    }
}
