/*
 * Checks the geometry, hit tests, name search and texture ownership of the movie shapes without
 * drawing anything. Most tests set a shape's position and size, call UpdateBox to bring its box up
 * to date, then compare its bounds or ask which name a point hits. The rectangle, line and ellipse
 * each have their own rule for edges and for the hit-test flag, so a result for one does not carry
 * over to another.
 */
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Movie/tfAnimKeyFrame.h"
#include "torvStatic/Movie/tfShape2DEllipse.h"
#include "torvStatic/Movie/tfShape2DLine.h"
#include "torvStatic/Movie/tfShape2DRectangle.h"
#include "torvStatic/Movie/tfShape2DText.h"
#include "torvStatic/Sound/SoundManager.h"
#include "torvStatic/Textures/Texman.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <typeinfo>
#include <memory>
#include <string>

namespace {

// The answer starts as the no-hit marker, so a shape that leaves it alone and one that writes the
// marker look the same here. Call UpdateBox on the shape first.
std::string Hit(tfShape& shape, int x, int y)
{
    InputDevice input;
    std::string out(tfShape::kNoHit);
    shape.HitTest(x, y, out, input);
    return out;
}

}  // namespace

TEST(tfShape, DefaultsAlignmentCornersAndTruncatedBounds)
{
    tfShape2DRectangle box;
    EXPECT_EQ(box.FillStyle(), tfShape::FILL_NONE);
    EXPECT_EQ(box.LineStyle(), tfShape::LINE_NONE);
    EXPECT_EQ(box.Alignment(), tfShape::AL_BOTTOMLEFT);
    tfShape2DText text;
    EXPECT_EQ(text.FillStyle(), tfShape::FILL_SOLID);

    struct Case {
        uint8_t alignment;
        int x1, y1;
    };
    // A 100 x 50 box whose position is (400, 300).
    const Case cases[] = {{0, 400, 250}, {1, 350, 250}, {2, 300, 250}, {3, 400, 275}, {4, 350, 275},
                          {5, 300, 275}, {6, 400, 300}, {7, 350, 300}, {8, 300, 300}};
    box.SetWidth(100);
    box.SetHeight(50);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        box.SetPosition(0, 400, 300, 0, c.alignment);
        box.UpdateBox();
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        box.GetBounds(x1, y1, x2, y2);
        EXPECT_EQ(x1, c.x1);
        EXPECT_EQ(y1, c.y1);
        EXPECT_EQ(x2, c.x1 + 100);
        EXPECT_EQ(y2, c.y1 + 50);
    }
    // The far edges are 10.7 + 20.2 = 30.9 and 20.2 + 20.3 = 40.5, cut to 30 and 40. Rounding to
    // nearest would give 11 and 31 for x.
    box.SetPosition(0, 10.7f, 20.2f, 0, tfShape::AL_BOTTOMLEFT);
    box.SetWidth(20.2f);
    box.SetHeight(20.3f);
    box.UpdateBox();
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    box.GetBounds(x1, y1, x2, y2);
    EXPECT_EQ((std::array<int, 4>{x1, y1, x2, y2}), (std::array<int, 4>{10, 20, 30, 40}));
}

TEST(tfShape2DRectangle, HitsItsInclusiveBoxOnlyWithItsFlag)
{
    tfShape2DRectangle box;
    box.SetName("PANEL");
    box.SetPosition(0, 400, 300, 0, tfShape::AL_MIDDLECENTER);
    box.SetWidth(100);
    box.SetHeight(50);
    box.SetRotation(0, 45, 0);  // hit tests ignore rotation
    box.UpdateBox();
    EXPECT_EQ(Hit(box, 350, 300), "##!!@@") << "no HITTEST";
    box.SetHitTest(1);
    EXPECT_EQ(Hit(box, 350, 300), "PANEL");
    // Centred on (400, 300), the box runs from 350 to 450 and from 275 to 325, so this is its far
    // corner and still a hit, while 349 is one unit outside.
    EXPECT_EQ(Hit(box, 450, 325), "PANEL");
    EXPECT_EQ(Hit(box, 349, 300), "##!!@@");
}

TEST(tfShape2DLine, BoundsSpanThePointsAndHitsAreStrict)
{
    tfShape2DLine line;
    line.SetName("RULE");
    line.SetLinePoints(10, 10, 100, 0);  // drawn from (10, 10) to (110, 10)
    line.SetLineThickness(4);
    line.UpdateBox();
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    line.GetBounds(x1, y1, x2, y2);
    // The bounds take (10, 10) and (100, 0) as two corners and widen them by half the thickness,
    // 2: x from 10 - 2 to 100 + 2, y from 0 - 2 to 10 + 2.
    EXPECT_EQ((std::array<int, 4>{x1, y1, x2, y2}), (std::array<int, 4>{8, -2, 102, 12}));
    EXPECT_EQ(Hit(line, 50, 5), "RULE") << "regardless of the hit-test flag";
    // x = 102 lies exactly on the right bound, which the strict comparison leaves out; y = 12
    // below is the same case for the other axis.
    EXPECT_EQ(Hit(line, 102, 5), "##!!@@") << "on the widened bounds";
    EXPECT_EQ(Hit(line, 50, 12), "##!!@@");
}

TEST(tfShape2DEllipse, HitsAroundItsPositionQuarterByQuarter)
{
    tfShape2DEllipse ellipse;
    ellipse.SetName("DOT");
    ellipse.SetWidth(100);
    ellipse.SetHeight(60);
    ellipse.SetPosition(0, 200, 200, 0, tfShape::AL_MIDDLECENTER);
    ellipse.UpdateBox();
    struct Case {
        int x, y;
        bool hit;
    };
    // The half axes are 50 and 30. (240, 210) gives 0.8² + 0.33², about 0.75, and hits; (249, 229)
    // gives about 1.89 and misses although it lies inside the box. No hit-test flag is set, so the
    // ellipse answers without it, unlike the rectangle.
    const Case centred[] = {{200, 200, true}, {240, 210, true}, {160, 190, true}, {249, 229, false},
                            {151, 171, false}, {200, 229, true}, {260, 200, false}};
    for (const Case& c : centred) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(Hit(ellipse, c.x, c.y), c.hit ? "DOT" : "##!!@@");
    }
    // Bottom-left aligned: drawn around its box centre, tested around its position,
    // so only the quarter above and to the right of the position can hit.
    ellipse.SetAlignment(tfShape::AL_BOTTOMLEFT);
    ellipse.UpdateBox();
    // The two points tell the centres apart. (210, 210) is near the position but just outside the
    // ellipse around the box centre (250, 230), at about 1.08; (270, 240) is inside that one but
    // 70 units right of the position, beyond the half axis of 50.
    EXPECT_EQ(Hit(ellipse, 210, 210), "DOT");
    EXPECT_EQ(Hit(ellipse, 270, 240), "##!!@@");
}

TEST(tfAnimKeyFrame, FindNextPassesOverMarkedElementsUntilReset)
{
    tfAnimKeyFrame keyFrame;
    for (const char* text : {"first", "second"}) {
        auto element = std::make_unique<tfShape2DText>();
        element->SetName("AWARDSCORES_GOLD_TEXT");
        element->SetElementText(text);
        keyFrame.AddElement(std::move(element));
    }
    // The cast holds only because the key frame contains nothing but text elements. A search that
    // finds nothing reads as "null".
    auto textOf = [](tfShape* shape) { return shape ? static_cast<tfShape2DText*>(shape)->Text() : "null"; };
    keyFrame.ResetFindMarks();
    EXPECT_EQ(textOf(keyFrame.FindNextElement("AWARDSCORES_GOLD_TEXT")), "first");
    // The lower-case name still finds the element, so this search ignores case, where the lookup
    // by name in a spin does not.
    EXPECT_EQ(textOf(keyFrame.FindNextElement("awardscores_gold_text")), "second");
    EXPECT_EQ(textOf(keyFrame.FindNextElement("AWARDSCORES_GOLD_TEXT")), "null");
    // FindElement takes no notice of the marks: it returns the first element even after both have
    // been passed over.
    EXPECT_EQ(textOf(keyFrame.FindElement("AWARDSCORES_GOLD_TEXT")), "first");
    keyFrame.ResetFindMarks();
    EXPECT_EQ(textOf(keyFrame.FindNextElement("AWARDSCORES_GOLD_TEXT")), "first");
}

// Positions and sizes come from movie files, so any float can reach a hit test: one far
// beyond int's range, an infinity, a NaN. Each gives a plain answer and no hit at points
// a pointer can reach.
TEST(tfShape, HitTestsTakeAnyNumberAFileCanHold)
{
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // 3e9 is just past int's largest value, about 2.1e9. Converting such a float, an infinity or a
    // NaN to int is undefined in C++, so the shapes must deal with it before any conversion.
    // Infinities can also turn into NaN on the way, as in infinity less half an infinite width.
    const float numbers[] = {1e38f, -1e38f, 3e9f, kInfinity, -kInfinity, std::numeric_limits<float>::quiet_NaN()};
    const std::array<int, 2> points[] = {{1, 1}, {400, 300}, {-400, -300}};
    for (const float number : numbers) {
        SCOPED_TRACE(number);
        tfShape2DRectangle box;
        box.SetPosition(0, number, number, 0, tfShape::AL_MIDDLECENTER);
        box.SetWidth(number);
        box.SetHeight(10);
        box.UpdateBox();
        tfShape2DEllipse ellipse;
        ellipse.SetPosition(0, number, 5, 0, tfShape::AL_MIDDLECENTER);
        ellipse.SetWidth(number);
        ellipse.SetHeight(number);
        ellipse.UpdateBox();
        tfShape2DLine line;
        // Only x is extreme. With y from 0 to 5, the point (1, 1) is within the line's height, so
        // x alone has to rule it out.
        line.SetLinePoints(number, 0, number, 5);
        line.SetLineThickness(4);
        line.UpdateBox();
        tfShape* const shapes[] = {&box, &ellipse, &line};
        for (tfShape* shape : shapes) {
            shape->SetName("FAR");
            // Without the flag the rectangle would refuse every point, and its box would never be
            // put to the test.
            shape->SetHitTest(1);
            for (const auto& [x, y] : points) {
                SCOPED_TRACE(std::string(typeid(*shape).name()) + " at " + std::to_string(x) + "," + std::to_string(y));
                EXPECT_EQ(Hit(*shape, x, y), "##!!@@");
            }
        }
    }
}

// A movie that names an element's texture twice (two TEXTURENAME tags, two op codes 133)
// keeps one texture for it: the first goes back when the second is made.
TEST(tfShape, ASecondTextureReplacesTheFirst)
{
    Texman textures;
    SoundManager sounds;
    tfShape2DRectangle box;
    box.SetTexture(textures, "Data\\UI\\a.png", "Data\\UI\\a.png", 1);
    box.SetTexture(textures, "Data\\UI\\b.png", "Data\\UI\\b.png", 1);
    // One entry and not two shows that the first texture was given back when the second was set.
    EXPECT_EQ(textures.EntryCount(), 1u);
    EXPECT_EQ(box.TextureName(), "Data\\UI\\b.png");
    // Releasing the element gives back the texture it still holds, so the manager ends up empty.
    box.ReleaseResources(textures, sounds);
    EXPECT_EQ(textures.EntryCount(), 0u);
}
