/*
 * Checks how the controls that hold a value in a range turn steps, held buttons and thumb drags
 * into that value. The helpers build buttons and a scroll bar from plain boxes at known
 * coordinates, so expected results follow from simple arithmetic. A test then either calls the
 * control directly or sends it pointer positions with the button up or down. Thumb drags need a
 * redraw between hit tests, because the faces' boxes lag behind their positions until then.
 */
#include "torvStatic/Movie/tfProgress.h"
#include "torvStatic/Movie/tfScrollBar.h"
#include "torvStatic/Movie/tfSpin.h"
#include "Torv/torvStatic/Movie/ControlFixture.h"

#include <gtest/gtest.h>

namespace {

// The same box goes into lists 1 to 3, so a change between these states leaves the area that can
// be hit unchanged.
std::unique_ptr<tfButton> MakeButton(const std::string& name, float x, float y, float w, float h)
{
    auto button = std::make_unique<tfButton>();
    button->SetName(name);
    button->SetHitTest(1);
    for (int list = 1; list <= 3; ++list)
        button->AddToState(list, MakeBox(name + "_FACE", x, y, w, h));
    return button;
}

// What drawing does to the thumb between two hit tests: its faces' boxes follow
// their positions.
void Redraw(tfButton& button)
{
    // The cast is unchecked, so pass only buttons whose elements in lists 1 to 3 are rectangles,
    // as MakeButton builds them.
    for (int list = 1; list <= 3; ++list)
        for (const auto& element : button.List(list).Elements())
            static_cast<tfShape2DRectangle&>(*element).UpdateBox();
}

// A horizontal bar: buttons 20 wide at both ends of 0..220, a 20-wide thumb; the free
// track runs from 20 to 200, so the thumb has 160 units of room. With `reversed` the
// increment button sits on the left.
std::unique_ptr<tfScrollBar> MakeBar(bool reversed, float thumbLength = 20)
{
    auto bar = std::make_unique<tfScrollBar>();
    bar->SetName("VOLUME_BAR");
    bar->SetHitTest(1);
    bar->SetDecButton(MakeButton("LESS", reversed ? 200 : 0, 0, 20, 20));
    bar->SetIncButton(MakeButton("MORE", reversed ? 0 : 200, 0, 20, 20));
    // The thumb starts at x = 20 in both layouts. That is the 0 % end normally but the 100 % end
    // when reversed, so a test that needs a known value has to drag or step to it first.
    bar->SetThumb(MakeButton("THUMB", 20, 0, thumbLength, 20));
    return bar;
}

}  // namespace

TEST(tfSpin, StepsWrapRoundAtBothEnds)
{
    tfSpin spin;
    spin.SetMinimum(0);
    spin.SetMaximum(10);
    spin.SetStep(1);
    spin.SetValue(10);
    // A step past a bound lands on the opposite bound and not on the remainder: 10 + 1 gives 0,
    // and 0 - 1 gives 10.
    spin.Increment();
    EXPECT_EQ(spin.Value(), 0.0f);
    spin.Decrement();
    EXPECT_EQ(spin.Value(), 10.0f);
    spin.Decrement();
    EXPECT_EQ(spin.Value(), 9.0f);

    tfSpin point;  // minimum equal to maximum: every step lands on it again
    point.SetMinimum(5);
    point.SetMaximum(5);
    point.SetValue(5);
    point.Increment();
    EXPECT_EQ(point.Value(), 5.0f);
    point.Decrement();
    EXPECT_EQ(point.Value(), 5.0f);
}

TEST(tfSpin, HoldingAButtonMovesTwoPercentOfAStepPerTest)
{
    tfSpin spin;
    spin.SetName("LIVES_SPIN");
    spin.SetHitTest(1);
    spin.SetDecButton(MakeButton("LESS", 0, 0, 20, 20));
    spin.SetIncButton(MakeButton("MORE", 100, 0, 20, 20));
    Pointer pointer;
    // A fresh spin holds 1 with a step of 1, so 100 held tests add 100 * 0.02 = 2 and reach 3. The
    // repeated additions round, hence the tolerance.
    for (int i = 0; i < 100; ++i)
        pointer.Test(spin, 110, 10, true);
    EXPECT_NEAR(spin.Value(), 3.0f, 1e-3f);
    for (int i = 0; i < 50; ++i)
        pointer.Test(spin, 10, 10, true);
    EXPECT_NEAR(spin.Value(), 2.0f, 1e-3f);
    EXPECT_EQ(pointer.Test(spin, 10, 10, false), tfShape::kNoHit) << "the increment button answers last";
    pointer.Test(spin, 110, 10, false);
    EXPECT_NEAR(spin.Value(), 2.0f, 1e-3f) << "hovering changes nothing";

    // Buttons whose faces are not hit-testable never answer.
    tfSpin deaf;
    deaf.SetHitTest(1);
    auto less = std::make_unique<tfButton>();
    less->SetName("LESS");
    less->SetHitTest(1);
    // The last argument turns off the face's own hit flag. The button's flag is set, which shows
    // that it is not enough by itself.
    less->AddToState(1, MakeBox("FACE", 0, 0, 20, 20, 0));
    deaf.SetDecButton(std::move(less));
    for (int i = 0; i < 10; ++i)
        pointer.Test(deaf, 10, 10, true);
    // Still the starting value; an answering decrement button would have brought it to about 1 -
    // 10 * 0.02 = 0.8.
    EXPECT_EQ(deaf.Value(), 1.0f);
}

TEST(tfSpin, FindsItsButtonsByExactNameThenTheirElements)
{
    tfSpin spin;
    spin.SetName("LIVES_SPIN");
    spin.SetDecButton(MakeButton("LESS", 0, 0, 20, 20));
    spin.SetIncButton(MakeButton("MORE", 100, 0, 20, 20));
    EXPECT_EQ(spin.FindElement("MORE"), spin.IncButton());
    EXPECT_EQ(spin.FindElement("LIVES_SPIN"), &spin);
    // Each of the button's three lists holds a LESS_FACE, and the search returns the one from list
    // 1.
    EXPECT_EQ(spin.FindElement("LESS_FACE"), spin.DecButton()->List(1).Elements()[0].get());
    EXPECT_EQ(spin.FindElement("lives_spin"), nullptr);
}

TEST(tfScrollBar, DraggingTheThumbToEitherEndGivesAHundredOrZeroPercent)
{
    struct Case {
        const char* what;
        bool reversed;
        int toIncrement, toDecrement;
    };
    // The pointer targets lie far outside the bar, so the thumb's position comes from clamping and
    // not from the pointer.
    const Case cases[] = {{"increment on the right", false, 400, -50}, {"increment on the left", true, -50, 400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto bar = MakeBar(c.reversed);
        bar->SetMaximum(50);
        Pointer pointer;
        // The thumb covers 20 to 40, so this press holds it 10 units from its left edge, and that
        // offset stays for the whole drag.
        pointer.Test(*bar, 30, 10, true);  // press on the thumb
        ASSERT_TRUE(bar->Dragging());
        pointer.Test(*bar, c.toIncrement, 10, true);
        // Without this the next hit test would still see the thumb's box at its old place.
        Redraw(*bar->Thumb());
        EXPECT_FLOAT_EQ(bar->Percent(), 100.0f);
        EXPECT_FLOAT_EQ(bar->Value(), 50.0f);
        EXPECT_TRUE(bar->Changed());
        // The reference stays on the same face through the later drags, so each X() reads the
        // current position.
        const auto& face = *bar->Thumb()->List(1).Elements()[0];
        EXPECT_EQ(face.X(), c.reversed ? 20.0f : 180.0f) << "the thumb stops at the increment button";

        pointer.Test(*bar, c.toDecrement, 10, true);
        Redraw(*bar->Thumb());
        EXPECT_FLOAT_EQ(bar->Percent(), 0.0f);
        EXPECT_EQ(face.X(), c.reversed ? 180.0f : 20.0f) << "and at the decrement button";

        // 110 less the grab offset of 10 puts the thumb at 100, and (100 - 20) / 160 is 50 %.
        // Reversed, (180 - 100) / 160 gives the same.
        pointer.Test(*bar, 110, 10, true);  // thumb from 100 to 120: half of the room
        Redraw(*bar->Thumb());
        EXPECT_FLOAT_EQ(bar->Percent(), 50.0f);
        pointer.Test(*bar, 110, 10, false);
        EXPECT_FALSE(bar->Dragging());
        pointer.Test(*bar, 400, 10, false);
        EXPECT_FLOAT_EQ(bar->Percent(), 50.0f) << "no drag without the button";
    }
}

TEST(tfScrollBar, ButtonsStepTheValueWithinTheRangeAndMoveTheThumb)
{
    auto bar = MakeBar(false);
    bar->SetStep(10);
    Pointer pointer;
    // The value starts at 0 and each held test adds 2 % of the step: 100 * 0.02 * 10 = 20. Unlike
    // a drag, this leaves Changed() false.
    for (int i = 0; i < 100; ++i)
        pointer.Test(*bar, 210, 10, true);  // held on the increment button
    EXPECT_NEAR(bar->Value(), 20.0f, 1e-3f);
    EXPECT_FALSE(bar->Changed());

    // 20 + 12 * 10 would be 140, so the value stops at the maximum of 100; a scroll bar clamps
    // where a spin wraps.
    for (int i = 0; i < 12; ++i)
        bar->ScrollUp();
    EXPECT_EQ(bar->Value(), 100.0f);
    EXPECT_FLOAT_EQ(bar->Percent(), 100.0f);
    for (int i = 0; i < 12; ++i)
        bar->ScrollDown();
    EXPECT_EQ(bar->Value(), 0.0f);
    EXPECT_FLOAT_EQ(bar->Percent(), 0.0f);

    auto stepped = MakeBar(false);
    // The range here is 0 to 100, so one step of 25 moves the thumb 0.25 * 160 = 40 units, from 20
    // to 60.
    stepped->SetStep(25);
    stepped->ScrollUp();
    EXPECT_EQ(stepped->Thumb()->List(1).Elements()[0]->X(), 60.0f) << "a quarter of the room of 160";
}

TEST(tfScrollBar, DegenerateRangesAndThumbsStayFinite)
{
    // A thumb as long as the free track and a range of zero: no division by zero.
    auto bar = MakeBar(false, 180);
    bar->SetMinimum(30);
    bar->SetMaximum(30);
    Pointer pointer;
    pointer.Test(*bar, 100, 10, true);
    // The thumb fills the track from 20 to 200, so it has no room to move and the drag must settle
    // on 0 %.
    pointer.Test(*bar, 400, 10, true);
    EXPECT_EQ(bar->Percent(), 0.0f);
    bar->ScrollUp();
    EXPECT_EQ(bar->Percent(), 0.0f);
    EXPECT_EQ(bar->Value(), 1.0f) << "the drag's 0 % is a value of 0; the step stops only at the maximum";
    EXPECT_EQ(bar->Thumb()->List(1).Elements()[0]->X(), 20.0f);

    bar->SetPercent(150);
    EXPECT_EQ(bar->Percent(), 100.0f);
    bar->SetPercent(-5);
    EXPECT_EQ(bar->Percent(), 0.0f);

    tfScrollBar bare;  // no buttons at all
    bare.SetHitTest(1);
    // With neither buttons nor thumb set, both the hit test and the step must cope with their
    // absence; the value still goes from 0 to 1.
    pointer.Test(bare, 10, 10, true);
    bare.ScrollUp();
    EXPECT_EQ(bare.Value(), 1.0f);
}

TEST(tfProgress, StepsAndPercentagesAsTheLoadScreenUsesThem)
{
    struct Case {
        const char* what;
        float minimum, maximum, step, initial;
        int steps;
        float percent;
    };
    // The percentage is the value over the width of the range, held at 100. For 20 to 120 a value
    // of 70 gives 70 / 100 = 70 %, and stepping on from 100 would pass a full bar without that
    // limit. A range of zero width counts as full once reached, which avoids the division.
    const Case cases[] = {
        {"three of five steps", 0, 50, 10, 0, 3, 60},
        {"past the end stays full", 0, 50, 10, 0, 6, 100},
        {"the minimum is not subtracted", 20, 120, 0, 70, 1, 70},
        {"a minimum above zero never passes a full bar", 20, 120, 50, 100, 1, 100},
        {"minimum equal to maximum, reached", 10, 10, 1, 10, 1, 100},
        {"zero range of zeros", 0, 0, 0, 0, 1, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tfProgress bar;
        bar.SetMinimum(c.minimum);
        bar.SetMaximum(c.maximum);
        bar.SetStep(c.step);
        bar.SetValue(c.initial);
        for (int i = 0; i < c.steps; ++i)
            bar.Step();
        EXPECT_FLOAT_EQ(bar.Percent(), c.percent);
    }
    tfProgress bar;
    bar.SetMaximum(200);
    // The percentage is clamped before it sets the value, so 150 gives the maximum of 200 and not
    // 300.
    bar.SetPercent(150);
    EXPECT_EQ(bar.Percent(), 100.0f);
    EXPECT_EQ(bar.Value(), 200.0f);
    bar.SetPercent(-5);
    EXPECT_EQ(bar.Percent(), 0.0f);
    bar.SetOrientation(2);
    // An orientation of 7 is ignored, and the earlier 2 stays.
    bar.SetOrientation(7);
    EXPECT_EQ(bar.Orientation(), 2);
    // The starting text differs from the no-hit marker, so the check proves that the hit test
    // writes its answer.
    std::string out = "x";
    Pointer pointer;
    bar.HitTest(0, 0, out, pointer.input);
    EXPECT_EQ(out, tfShape::kNoHit);
}
