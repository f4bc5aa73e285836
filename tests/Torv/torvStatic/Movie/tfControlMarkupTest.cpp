/*
 * Loads controls from markup text and checks that each gets its properties, its parts and its
 * place in the movie. ControlMarkup puts the text together from nested helpers; indentation
 * matters, because the reader takes a tag's level from it, so parts are shifted to the depth where
 * they belong. The tests then find the elements by name through the movie and compare them with
 * what the controls hold. They also follow a hit test from the movie down to a button, and replace
 * a part in the middle of a load.
 */
#include "torvStatic/Movie/tfButton.h"
#include "torvStatic/Movie/tfCheckBox.h"
#include "torvStatic/Movie/tfEditBox.h"
#include "torvStatic/Movie/tfProgress.h"
#include "torvStatic/Movie/tfScrollBar.h"
#include "torvStatic/Movie/tfSoundEvent.h"
#include "torvStatic/Movie/tfSpin.h"
#include "Torv/torvStatic/Movie/MovieFixture.h"

#include <gtest/gtest.h>

namespace {

// The markup of controls as a movie file writes them, one element at a time.
struct ControlMarkup {
    // Markup moved `levels` levels deeper (two spaces a level, as the fixture writes it).
    static std::string Deeper(const std::string& markup, int levels)
    {
        // Two spaces stand for one level, so moving by 2 adds four spaces to each line.
        const std::string pad(static_cast<size_t>(2 * levels), ' ');
        std::string out;
        size_t start = 0;
        while (start < markup.size()) {
            // Each line has to end in a newline, the last one too, because the next line is taken
            // to start right after the one found here.
            const size_t end = markup.find('\n', start);
            out += pad + markup.substr(start, end - start + 1);
            start = end + 1;
        }
        return out;
    }

    static std::string Eoo()
    {
        // Indented as a child of an element at the key-frame level. For parts that lie deeper,
        // Deeper shifts it together with the rest.
        return "          <EOO>\n          </EOO>\n";
    }

    // An element tag at the key-frame level with its properties and parts (given one level
    // deeper), closed by its EOO.
    static std::string Element(const std::string& tag, const std::string& properties, const std::string& parts = "")
    {
        // The order counts: properties and parts come while the element is open, then the EOO
        // closes it. The element's own closing tag follows last.
        return "        <" + tag + ">\n" + properties + parts + Eoo() + "        </" + tag + ">\n";
    }

    static std::string Property(const std::string& keyword, const std::string& value)
    {
        return "          <" + keyword + ">" + value + "</" + keyword + ">\n";
    }

    // A state list of a button or check box holding one rectangle.
    static std::string State(const std::string& state, const std::string& boxName)
    {
        // Rectangle writes its markup for the key-frame level. Two levels more place it inside the
        // state tag, which is itself one level inside the control.
        return "          <" + state + ">\n" + Deeper(Rectangle(boxName, 10, 10, 50, 20), 2) + "          </" + state +
               ">\n";
    }

    // A part of a control: a button or rectangle one level below the control's tag.
    static std::string Part(const std::string& tag, const std::string& name, const std::string& faceName)
    {
        // Written as if it stood at the key-frame level and then moved down as a whole, so its
        // properties, state list and EOO keep their distance from each other.
        return Deeper(
            Element(tag, Property("NAME", name) + Property("HITTEST", "TRUE"), State("STATEUP", faceName)), 1);
    }

    // Every kind of control, as an options page would hold them.
    static const std::string kControls;
};

// Besides plain values this holds some that need care. Several keywords are in lower case to show
// that case does not matter. The check box has a hover list and the spin a SCROLLBUTTON, for which
// they have no place, and SIDEWAYS is not an orientation. The reader must get past these without
// losing the elements after them.
const std::string ControlMarkup::kControls =
    Element("BUTTON", Property("NAME", "OK_BUTTON") + Property("HITTEST", "TRUE") + Property("STATE", "state_hover"),
            State("STATEUP", "OK_UP") + State("STATEHOVER", "OK_HOVER") + State("STATEDOWN", "OK_DOWN")) +
    Element("CHECKBOX", Property("NAME", "MUSIC_CHECK") + Property("STATE", "STATE_DOWN"),
            State("STATEUP", "MUSIC_OFF") + State("STATEHOVER", "MUSIC_LOST") + State("STATEDOWN", "MUSIC_ON")) +
    Element("SPIN",
            Property("NAME", "LIVES_SPIN") + Property("MINIMUM", "1") + Property("MAXIMUM", "9") +
                Property("STEP", "2") + Property("INITIAL", "3") + Property("ROLLOVER", "true"),
            Part("DECBUTTON", "LIVES_LESS", "LESS_FACE") + Part("INCBUTTON", "LIVES_MORE", "MORE_FACE") +
                Part("SCROLLBUTTON", "LIVES_STRAY", "STRAY_FACE")) +
    Element("SCROLLBAR",
            Property("NAME", "VOLUME_BAR") + Property("MAXIMUM", "200") + Property("PERCENT", "25") +
                Property("ORIENTATION", "vertical"),
            Part("DECBUTTON", "VOLUME_LESS", "VL_FACE") + Part("INCBUTTON", "VOLUME_MORE", "VM_FACE") +
                Part("SCROLLBUTTON", "VOLUME_THUMB", "VT_FACE") + Deeper(Rectangle("VOLUME_TRACK", 0, 0, 20, 200), 1)) +
    Element("PROGRESS",
            Property("NAME", "LOAD_BAR") + Property("MAXIMUM", "50") + Property("STEP", "10") +
                Property("ORIENTATION", "SIDEWAYS") + Property("SCALEDUVS", "TRUE"),
            Deeper(Rectangle("LOAD_FILL", 0, 0, 300, 20), 1)) +
    Element("EDITBOX",
            Property("NAME", "NAME_EDIT") + Property("HITTEST", "TRUE") + Property("PROMPT", "[Your Name]") +
                Property("TYPE", "numeric") + Property("TEXTLENGTH", "8"),
            Deeper(Text("NAME_TEXT", "[Your Name]"), 1)) +
    Element("SOUNDEVENT", Property("NAME", "JINGLE") + Property("PLAYMODE", "SOUND_EVENT_PLAY_LOOP") +
                              Property("SOUNDVOLUME", "40") + Property("SOUNDTYPE", "SOUND_SAMPLE2D"));

}  // namespace

TEST(tfMovie, ControlsAreBuiltWithTheirPartsAndProperties)
{
    MovieFixture fixture;
    auto movie = fixture.Load(MovieMarkup("ZEP_OPTIONS", KeyFrame(1, ControlMarkup::kControls)));
    ASSERT_NE(movie->Root(), nullptr);
    ASSERT_EQ(movie->Root()->KeyFrames().size(), 1u);
    // One for each control; their parts belong to the controls and are not counted as elements of
    // the key frame.
    EXPECT_EQ(movie->Root()->KeyFrames()[0]->Elements().size(), 7u);

    // FindElement returns the base type, and the cast is not checked at run time. It rests on the
    // markup giving this name to a BUTTON; the same holds for the casts below.
    auto* button = static_cast<tfButton*>(movie->FindElement("OK_BUTTON"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->State(), tfButton::STATE_HOVER);
    EXPECT_EQ(button->HitTestFlag(), 1);
    for (int list = 1; list <= 3; ++list)
        EXPECT_EQ(button->List(list).Elements().size(), 1u) << list;
    // The search goes through all state lists, also those not shown: the button is in hover while
    // this face belongs to down.
    EXPECT_EQ(movie->FindElement("OK_DOWN"), button->List(3).Elements()[0].get());

    auto* check = static_cast<tfCheckBox*>(movie->FindElement("MUSIC_CHECK"));
    ASSERT_NE(check, nullptr);
    // The tick is not stored as a property of its own in the markup; STATE_DOWN stands for it.
    EXPECT_TRUE(check->Checked());
    EXPECT_EQ(check->List(1).Elements().size(), 1u);
    EXPECT_EQ(check->List(3).Elements().size(), 1u);
    EXPECT_EQ(movie->FindElement("MUSIC_LOST"), nullptr) << "a check box has no hover list";

    auto* spin = static_cast<tfSpin*>(movie->FindElement("LIVES_SPIN"));
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->Minimum(), 1.0f);
    EXPECT_EQ(spin->Maximum(), 9.0f);
    EXPECT_EQ(spin->Step(), 2.0f);
    // INITIAL becomes the current value.
    EXPECT_EQ(spin->Value(), 3.0f);
    EXPECT_EQ(spin->RollOver(), 1);
    ASSERT_NE(spin->DecButton(), nullptr);
    EXPECT_EQ(spin->DecButton()->Name(), "LIVES_LESS");
    EXPECT_EQ(spin->IncButton()->Name(), "LIVES_MORE");
    EXPECT_EQ(movie->FindElement("LIVES_STRAY"), nullptr) << "a spin has no thumb";

    auto* bar = static_cast<tfScrollBar*>(movie->FindElement("VOLUME_BAR"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Percent(), 25.0f);
    // PERCENT sets the value through the range: 25 percent of 0 to 200 is 50.
    EXPECT_EQ(bar->Value(), 50.0f);
    EXPECT_EQ(bar->Orientation(), tfScrollBar::kVertical);
    ASSERT_NE(bar->Thumb(), nullptr);
    EXPECT_EQ(bar->Thumb()->Name(), "VOLUME_THUMB");
    EXPECT_EQ(bar->DecButton()->Name(), "VOLUME_LESS");
    EXPECT_EQ(bar->IncButton()->Name(), "VOLUME_MORE");
    // The search also reaches a face inside a part of a control, two steps below the key frame's
    // element.
    EXPECT_EQ(movie->FindElement("VT_FACE"), bar->Thumb()->List(1).Elements()[0].get());

    auto* progress = static_cast<tfProgress*>(movie->FindElement("LOAD_BAR"));
    ASSERT_NE(progress, nullptr);
    ASSERT_NE(progress->Bar(), nullptr);
    EXPECT_EQ(progress->Bar()->Name(), "LOAD_FILL");
    // The unknown orientation in the markup leaves the bar horizontal.
    EXPECT_EQ(progress->Orientation(), tfProgress::kHorizontal);
    EXPECT_EQ(progress->ScaledUVs(), 1);
    // One step of 10 in a range up to 50 makes 20 percent.
    progress->Step();
    EXPECT_EQ(progress->Percent(), 20.0f);

    auto* edit = static_cast<tfEditBox*>(movie->FindElement("NAME_EDIT"));
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(edit->TextElement(), nullptr);
    // The text inside the edit box is both its text element and an element that can be found by
    // name.
    EXPECT_EQ(movie->FindElement("NAME_TEXT"), edit->TextElement());
    EXPECT_EQ(edit->Prompt(), "[Your Name]");
    EXPECT_EQ(edit->Type(), tfEditBox::NUMERIC);
    EXPECT_EQ(edit->TextLength(), 8);

    auto* jingle = static_cast<tfSoundEvent*>(movie->FindElement("JINGLE"));
    ASSERT_NE(jingle, nullptr);
    EXPECT_EQ(jingle->PlayMode(), tfSoundEvent::SOUND_EVENT_PLAY_LOOP);
    EXPECT_EQ(jingle->Volume(), 40.0f);
    // Loading has registered the sound, the one entry the manager holds at this point.
    EXPECT_NE(jingle->SoundId(), 0);
    EXPECT_EQ(fixture.sounds.SoundCount(), 1u);

    // Release has to come before the count is checked, as it hands the sounds of the elements back
    // to the manager.
    fixture.Release(*movie);
    EXPECT_EQ(fixture.sounds.SoundCount(), 0u) << "unloading leaves nothing in the sound manager";
}

TEST(tfMovie, ButtonHitsReachTheStageThroughTheAnimation)
{
    MovieFixture fixture;
    // The second key frame gives the first one a later frame to pair with; an animation without
    // one chooses no key frame.
    auto movie = fixture.Load(MovieMarkup("ZEP_OPTIONS", KeyFrame(1, ControlMarkup::kControls) +
                                                         KeyFrame(2, ControlMarkup::kControls)));
    auto* face = static_cast<tfShape2DRectangle*>(movie->FindElement("OK_UP"));
    ASSERT_NE(face, nullptr);
    auto* button = static_cast<tfButton*>(movie->FindElement("OK_BUTTON"));
    // The markup starts this button in hover. Setting it to up first makes sure that the hover
    // checked below comes from the hit.
    button->SetState(tfButton::STATE_UP);
    // Hit tests use stored bounds, so they have to be brought up to date first. The face covers
    // 10..60 by 10..30, and the point 20, 20 lies inside.
    face->UpdateBox();
    std::string out(tfShape::kNoHit);
    movie->HitTest(20, 20, out, fixture.input);
    EXPECT_EQ(out, "OK_BUTTON");
    EXPECT_EQ(button->State(), tfButton::STATE_HOVER);
    fixture.Release(*movie);
}

// A second DECBUTTON replaces the spin's first one, face and all; a property under an
// unknown tag right after it still finds the first button's face as the current
// rectangle of its level. The face lives until the load ends, so the property lands on
// it harmlessly, and then it goes.
TEST(tfMovie, AControlPartReplacedWhileLoadingLivesUntilTheLoadEnds)
{
    // The second button has its EOO before its STATEUP, unlike the markup from Element, so it is
    // already closed when the junk is read. FILLCOLOURRED stands at 16 spaces, the level at which
    // the properties of LESS_FACE were written, and that is why it is matched to that rectangle.
    const std::string spin = "        <SPIN>\n"
                             "          <NAME>COUNT</NAME>\n" +
                             ControlMarkup::Part("DECBUTTON", "LESS", "LESS_FACE") +
                             "          <DECBUTTON>\n"
                             "            <NAME>LESS_AGAIN</NAME>\n"
                             "            <EOO>\n"
                             "            </EOO>\n"
                             "            <STATEUP>\n"
                             "              <JUNK>\n"
                             "                <FILLCOLOURRED>0.5</FILLCOLOURRED>\n"
                             "              </JUNK>\n"
                             "            </STATEUP>\n"
                             "          </DECBUTTON>\n" +
                             ControlMarkup::Eoo() + "        </SPIN>\n";
    MovieFixture fixture;
    auto movie = fixture.Load(MovieMarkup("ZEP_SPIN", KeyFrame(1, spin)));
    auto* count = static_cast<tfSpin*>(movie->FindElement("COUNT"));
    ASSERT_NE(count, nullptr);
    ASSERT_NE(count->DecButton(), nullptr);
    EXPECT_EQ(count->DecButton()->Name(), "LESS_AGAIN");
    // The face went with the first button, so the search must no longer reach it.
    EXPECT_EQ(movie->FindElement("LESS_FACE"), nullptr);
    fixture.Release(*movie);
}
