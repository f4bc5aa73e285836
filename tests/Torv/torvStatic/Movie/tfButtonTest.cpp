/*
 * Moves a simulated pointer over buttons and check boxes and checks the state they take and the
 * name they report. A control keeps separate element lists for its states, and a hit test asks the
 * elements of the current one before it changes the state. State therefore carries over from one
 * test call to the next, and the step tables depend on their order. Searching, moving and bounds
 * are checked on the same lists.
 */
#include "torvStatic/Movie/tfButton.h"
#include "torvStatic/Movie/tfCheckBox.h"
#include "Torv/torvStatic/Movie/ControlFixture.h"

#include <gtest/gtest.h>

namespace {

// A button at 100..200 x 100..140 with a face per state.
std::unique_ptr<tfButton> MakeButton()
{
    auto button = std::make_unique<tfButton>();
    button->SetName("CONTINUE_BUTTON");
    button->SetHitTest(1);
    // The list numbers are the states: 1 up, 2 hover, 3 down. All faces share one place, so a
    // change of state does not change what the pointer hits.
    button->AddToState(1, MakeBox("FACE_UP", 100, 100, 100, 40));
    button->AddToState(2, MakeBox("FACE_HOVER", 100, 100, 100, 40));
    button->AddToState(3, MakeBox("FACE_DOWN", 100, 100, 100, 40));
    return button;
}

}  // namespace

TEST(tfButton, PointerAndLeftButtonDriveTheStatesOneChangePerTest)
{
    struct Step {
        const char* what;
        int x, y;
        bool leftDown;
        int state;
        bool hit;
    };
    const Step steps[] = {
        {"away", 10, 10, false, tfButton::STATE_UP, false},
        {"enters with the button already down: hover first", 150, 120, true, tfButton::STATE_HOVER, true},
        {"still down: now down", 150, 120, true, tfButton::STATE_DOWN, true},
        {"held: stays down", 160, 130, true, tfButton::STATE_DOWN, true},
        {"released over it: hover", 160, 130, false, tfButton::STATE_HOVER, true},
        {"pressed again: down", 160, 130, true, tfButton::STATE_DOWN, true},
        {"dragged outside while held: up", 300, 130, true, tfButton::STATE_UP, false},
        {"back over it with the button up: hover", 100, 100, false, tfButton::STATE_HOVER, true},
        {"edge of the box counts: still hover", 200, 140, false, tfButton::STATE_HOVER, true},
        {"one past the edge: up", 201, 140, false, tfButton::STATE_UP, false},
    };
    // One button for all steps: each row starts from the state the row before left. Down is
    // reached only from hover, which is why entering with the button held takes two tests.
    auto button = MakeButton();
    Pointer pointer;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const std::string out = pointer.Test(*button, step.x, step.y, step.leftDown);
        EXPECT_EQ(button->State(), step.state);
        EXPECT_EQ(out, step.hit ? "CONTINUE_BUTTON" : std::string(tfShape::kNoHit));
    }
}

TEST(tfButton, WithoutHitTestFlagsItNeverAnswersAndLeavesOutAlone)
{
    Pointer pointer;
    auto quiet = MakeButton();
    quiet->SetHitTest(0);
    // HitTest is called directly here because out needs a known text beforehand; the button must
    // not even write the no-hit text.
    std::string out = "EARLIER";
    quiet->HitTest(150, 120, out, pointer.input);
    EXPECT_EQ(out, "EARLIER");

    // The button asks only its faces that are hit-testable themselves.
    tfButton blind;
    blind.SetName("BLIND");
    blind.SetHitTest(1);
    // The last argument turns off the hit-test flag of the face, while the button itself has it
    // on.
    blind.AddToState(1, MakeBox("FACE", 0, 0, 50, 50, 0));
    EXPECT_EQ(pointer.Test(blind, 10, 10, false), tfShape::kNoHit);
    EXPECT_EQ(blind.State(), tfButton::STATE_UP);
}

TEST(tfButton, SearchFindsElementsOfEveryStateAndMovesThemAll)
{
    auto button = MakeButton();
    // Names are compared without regard to case, and the search includes the button itself.
    EXPECT_EQ(button->FindElement("continue_button"), button.get());
    tfShape* hover = button->FindElement("FACE_HOVER");
    ASSERT_NE(hover, nullptr);
    EXPECT_EQ(hover, button->List(2).Elements()[0].get());
    EXPECT_EQ(button->FindElement("NOTHING"), nullptr);

    // The hidden states must move along with the shown one, or the button would jump back at its
    // next change of state.
    button->MoveBy(10, 0);
    for (int list = 1; list <= 3; ++list) {
        SCOPED_TRACE(list);
        EXPECT_EQ(button->List(list).Elements()[0]->X(), 110.0f);
        EXPECT_EQ(button->List(list).Elements()[0]->Y(), 100.0f);
    }
}

TEST(tfButton, BoundsAreTheUnionOfTheShownStateAndSetHoverPicksTheState)
{
    tfButton button;
    // A covers 10..40 by 20..30 and B covers 25..55 by 5..15, so the union is 10, 5, 55, 30. C
    // does not count because its state is not shown, and list 4 does not exist, so its box is
    // dropped.
    button.AddToState(1, MakeBox("A", 10, 20, 30, 10));
    button.AddToState(1, MakeBox("B", 25, 5, 30, 10));
    button.AddToState(3, MakeBox("C", 500, 500, 10, 10));
    button.AddToState(4, MakeBox("IGNORED", 0, 0, 1, 1));
    button.UpdateBounds();
    EXPECT_EQ(button.StoredBounds(), (std::array<float, 4>{10, 5, 55, 30}));
    EXPECT_EQ(button.Width(), 45.0f);
    EXPECT_EQ(button.Height(), 25.0f);
    EXPECT_EQ(button.FindElement("IGNORED"), nullptr);

    button.SetHover(1);
    EXPECT_EQ(button.State(), tfButton::STATE_HOVER);
    button.SetHover(0);
    EXPECT_EQ(button.State(), tfButton::STATE_UP);
}

TEST(tfButton, AStateOutsideTheListsDrawsAndHitsNothing)
{
    // A compiled movie stores any byte as the state.
    auto button = MakeButton();
    button->SetState(9);
    button->UpdateBounds();
    // State 9 has no list, so no element replaces the starting values of the union: large minimums
    // and zero maximums.
    EXPECT_EQ(button->StoredBounds(), (std::array<float, 4>{10000, 10000, 0, 0}));
    Pointer pointer;
    // The point lies over the faces, yet it misses because state 9 has none to ask. The miss puts
    // the button back to up, from where it works again.
    EXPECT_EQ(pointer.Test(*button, 150, 120, false), tfShape::kNoHit);
    EXPECT_EQ(button->State(), tfButton::STATE_UP);
}

TEST(tfCheckBox, TogglesOncePerPressAndOnlyAfterAReleaseOverIt)
{
    tfCheckBox box;
    box.SetName("SOUND_CHECK");
    box.SetHitTest(1);
    box.AddToState(1, MakeBox("UNTICKED", 0, 0, 20, 20));
    box.AddToState(3, MakeBox("TICKED", 0, 0, 20, 20));
    Pointer pointer;
    struct Press {
        const char* what;
        int x;
        bool leftDown;
        bool checked;
        const char* out;
    };
    // A test with the button up over the box arms it, and the next press there toggles it and uses
    // that up. Holding therefore does nothing more, and a release beside the box does not arm it
    // again. The name is reported just for the test that toggles.
    const Press presses[] = {
        {"hover only", 10, false, false, "##!!@@"},
        {"press: toggles on", 10, true, true, "SOUND_CHECK"},
        {"held: no second toggle", 10, true, true, "##!!@@"},
        {"held longer", 12, true, true, "##!!@@"},
        {"released over it", 12, false, true, "##!!@@"},
        {"pressed again: toggles off", 12, true, false, "SOUND_CHECK"},
        {"released beside it", 50, false, false, "##!!@@"},
        {"pressed over it without a release seen there: no toggle", 10, true, false, "##!!@@"},
    };
    for (const Press& press : presses) {
        SCOPED_TRACE(press.what);
        EXPECT_EQ(pointer.Test(box, press.x, 10, press.leftDown), press.out);
        EXPECT_EQ(box.Checked(), press.checked);
        EXPECT_EQ(box.State(), press.checked ? tfCheckBox::STATE_DOWN : tfCheckBox::STATE_UP);
    }
}

TEST(tfCheckBox, ElementsWithoutHitTestNeverToggleAndStateTakesOnlyOneOrThree)
{
    tfCheckBox box;
    box.SetHitTest(1);
    // The box is armed and pressed as in a normal toggle below, but its element has the hit-test
    // flag off and so never answers.
    box.AddToState(1, MakeBox("UNTICKED", 0, 0, 20, 20, 0));
    Pointer pointer;
    pointer.Test(box, 10, 10, false);
    pointer.Test(box, 10, 10, true);
    EXPECT_FALSE(box.Checked());

    // State 2 is hover, which a check box does not have, so it stays unticked. SetHover is
    // likewise without effect on the ticked state and on the flag.
    box.SetState(2);
    EXPECT_EQ(box.State(), tfCheckBox::STATE_UP);
    box.SetState(3);
    EXPECT_TRUE(box.Checked());
    box.SetHover(1);
    EXPECT_EQ(box.State(), tfCheckBox::STATE_DOWN);
    EXPECT_EQ(box.HoverFlag(), 0);
}
