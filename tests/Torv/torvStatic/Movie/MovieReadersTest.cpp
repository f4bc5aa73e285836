// The markup and the compiled form of one movie set the same fields: each property is
// written once as markup, compiled by the movie compiler (written from the format, apart
// from the readers), and the element both readers build is compared field by field.
#include "tools/tfmc/MovieCompiler.h"
#include "torvStatic/Movie/tfAnimKeyFrame.h"
#include "torvStatic/Movie/tfAnimation.h"
#include "torvStatic/Movie/tfButton.h"
#include "torvStatic/Movie/tfCheckBox.h"
#include "torvStatic/Movie/tfCompiledMovie.h"
#include "torvStatic/Movie/tfEditBox.h"
#include "torvStatic/Movie/tfMultiLineText.h"
#include "torvStatic/Movie/tfProgress.h"
#include "torvStatic/Movie/tfScrollBar.h"
#include "torvStatic/Movie/tfShape2DRasText.h"
#include "torvStatic/Movie/tfShape2DText.h"
#include "torvStatic/Movie/tfSoundEvent.h"
#include "torvStatic/Movie/tfSpin.h"
#include "Torv/torvStatic/Movie/MovieFixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// One property written under one element tag.
struct PropertyCase {
    // Names where the property goes: MOVIE, ANIMATION and ANIMKEYFRAME mean the containers every
    // test movie has, while other tags get an element of their own.
    const char* tag;
    // An empty keyword asks for the same movie without the property, which gives the tests their
    // line to compare against.
    const char* keyword;
    // Pasted between the tags as it stands, with no escaping, so it must be text the markup can
    // hold.
    const char* value;
};

// The movie holding the property: under MOVIE, the root ANIMATION or its first
// ANIMKEYFRAME, or on an element named PROBE inside that key frame.
std::string MovieWith(const PropertyCase& c)
{
    // Held as a std::string so that the comparisons below look at the characters and not at the
    // pointers in the table.
    const std::string tag = c.tag;
    // One line of markup without its indentation: SPIN, STEP and 0.5 give <STEP>0.5</STEP> and a
    // line break. Only the keyword is tested for emptiness; a value given with an empty keyword is
    // dropped.
    const std::string property = c.keyword[0] ? "<" + std::string(c.keyword) + ">" + c.value + "</" + c.keyword +
                                                    ">\n"
                                              : "";
    // Called at each place a property could stand, but gives text only where the owner matches, so
    // the property lands in the movie once. With the tag ANIMATION, the calls for MOVIE and
    // ANIMKEYFRAME add nothing and the one for ANIMATION adds three tabs and the property.
    auto at = [&property](const std::string& owner, const std::string& here, int level) {
        return owner == here ? std::string(static_cast<size_t>(level), '\t') + property : std::string();
    };
    // The tabs are written out here, so this markup does not go through Tabbed. The containers
    // carry little beyond a name, and the key frame has no FRAME of its own, so a row that sets
    // FRAME, WIDTH or HITTEST does not compete with a second value.
    std::string markup = "<TORVFLASH>\n\t<MOVIE>\n\t\t<NAME>ZEP_READERS</NAME>\n" + at(tag, "MOVIE", 2) +
                         "\t\t<ANIMATION>\n\t\t\t<NAME>READERS_ROOT</NAME>\n" + at(tag, "ANIMATION", 3) +
                         "\t\t\t<ANIMKEYFRAME>\n" + at(tag, "ANIMKEYFRAME", 4);
    // The three containers are already in the movie and need no probe. For other tags the owner
    // and the place are the same, so at() gives the property here, one level below the element's
    // tag. The name PROBE must match the one Probe looks up.
    if (tag != "MOVIE" && tag != "ANIMATION" && tag != "ANIMKEYFRAME")
        markup += "\t\t\t\t<" + tag + ">\n\t\t\t\t\t<NAME>PROBE</NAME>\n" + at(tag, tag, 5) +
                  "\t\t\t\t\t<EOO>\n\t\t\t\t\t</EOO>\n\t\t\t\t</" + tag + ">\n";
    return markup + "\t\t\t\t<EOO>\n\t\t\t\t</EOO>\n\t\t\t</ANIMKEYFRAME>\n\t\t\t<EOO>\n\t\t\t</EOO>\n"
                    "\t\t</ANIMATION>\n\t</MOVIE>\n</TORVFLASH>\n";
}

// Uses the precision already set on the stream, so the caller has to set it first. A braced list
// of floats refuses narrowing, which is why callers convert flags and enumerations with float()
// before passing them.
void Floats(std::ostringstream& out, const char* what, std::initializer_list<float> values)
{
    out << what;
    for (float value : values)
        out << ' ' << value;
    out << "; ";
}

// Every field a reader sets, of whatever kind the element is, as one line.
std::string Fields(tfShape& e)
{
    std::ostringstream out;
    // Nine significant digits tell any two different single-precision floats apart. With the
    // default of six, readers that disagree in the last bits could print the same text and pass as
    // equal.
    out.precision(9);
    // The conversions to int print the flag and the alignment as numbers, even if their types are
    // enumerations or as small as a character.
    out << "name " << e.Name() << "; hit " << int(e.HitTestFlag()) << "; align " << int(e.Alignment())
        << "; fill style " << e.FillStyle() << "; line style " << e.LineStyle() << "; texture " << e.TextureName()
        << "; ";
    Floats(out, "pos", {e.X(), e.Y(), e.Z()});
    // Printed for every kind of element, not just for lines. The X1, Y1, X2 and Y2 rows of LINE2D
    // depend on the values printed here.
    Floats(out, "line points", {e.Blended(3), e.Blended(4), e.Blended(5), e.Blended(6)});
    Floats(out, "size", {e.Width(), e.Height()});
    Floats(out, "turn", {e.Pitch(), e.Roll(), e.Yaw()});
    Floats(out, "thickness", {e.LineThickness()});
    const auto& fill = e.FillColour();
    const auto& line = e.LineColour();
    Floats(out, "fill", {fill[0], fill[1], fill[2], fill[3]});
    Floats(out, "line", {line[0], line[1], line[2], line[3]});
    Floats(out, "u", {e.U(0), e.U(1), e.U(2), e.U(3)});
    Floats(out, "v", {e.V(0), e.V(1), e.V(2), e.V(3)});
    Floats(out, "offset", {e.UOffset(), e.VOffset()});
    // From here on the tests are separate ifs and not an else chain, so an element that matches
    // several of these types adds the fields of each. A new element type needs a part here, or its
    // own properties go uncompared.
    if (auto* text = dynamic_cast<tfShape2DText*>(&e))
        out << "text " << text->Text() << "; font " << text->FontName() << "; ";
    if (auto* ras = dynamic_cast<tfShape2DRasText*>(&e))
        out << "text " << ras->Text() << "; font " << ras->FontName() << " " << ras->FontHeight() << " "
            << ras->FontWeight() << " italic " << int(ras->Italic()) << " underline " << int(ras->Underline())
            << "; ";
    if (auto* lines = dynamic_cast<tfMultiLineText*>(&e))
        out << "text " << lines->Text() << "; font " << lines->FontName() << "; ";
    if (auto* animation = dynamic_cast<tfAnimation*>(&e))
        out << "frames " << animation->FrameCount() << "; play " << animation->PlayMode() << "; ";
    if (auto* keyFrame = dynamic_cast<tfAnimKeyFrame*>(&e))
        out << "frame " << keyFrame->Frame() << "; ";
    if (auto* button = dynamic_cast<tfButton*>(&e))
        out << "state " << button->State() << "; ";
    if (auto* box = dynamic_cast<tfCheckBox*>(&e))
        out << "state " << box->State() << " checked " << box->Checked() << "; ";
    if (auto* spin = dynamic_cast<tfSpin*>(&e))
        Floats(out, "spin", {spin->Value(), spin->Minimum(), spin->Maximum(), spin->Step(), float(spin->RollOver())});
    if (auto* progress = dynamic_cast<tfProgress*>(&e))
        Floats(out, "progress", {progress->Value(), progress->Percent(), float(progress->Orientation()),
                                 float(progress->ScaledUVs())});
    if (auto* bar = dynamic_cast<tfScrollBar*>(&e))
        Floats(out, "scroll", {bar->Value(), bar->Percent(), float(bar->Orientation())});
    if (auto* edit = dynamic_cast<tfEditBox*>(&e))
        out << "prompt " << edit->Prompt() << "; length " << int(edit->TextLength()) << "; type " << int(edit->Type())
            << "; ";
    // The id depends on what the sound manager has handed out before, so lines from two reads
    // compare only if both began with a new manager.
    if (auto* sound = dynamic_cast<tfSoundEvent*>(&e))
        out << "sound " << sound->SoundId() << " play " << sound->PlayMode() << " volume " << sound->Volume() << "; ";
    return out.str();
}

// Finds the element that MovieWith gave the property to. The pointer belongs to the movie and must
// not outlive it; null means that the reader did not build that element.
tfShape* Probe(tfMovie& movie, const std::string& tag)
{
    if (tag == "MOVIE")
        return &movie;
    if (tag == "ANIMATION")
        return movie.Root();
    // A movie that failed to load may have no root or no key frames, so both are checked before
    // the first key frame is taken.
    if (tag == "ANIMKEYFRAME")
        return movie.Root() && !movie.Root()->KeyFrames().empty() ? movie.Root()->KeyFrames()[0].get() : nullptr;
    return movie.FindElement("PROBE");
}

// Chooses which of the two readers builds the movie from the same markup.
enum class Form { Markup, Compiled };

// The probed element's fields as one reader builds them, in a fresh installation
// (so that sound ids and textures start alike for both).
std::string ReadFields(const PropertyCase& c, Form form)
{
    MovieFixture fixture;
    const std::string markup = MovieWith(c);
    auto movie = std::make_unique<tfMovie>();
    if (form == Form::Markup) {
        // Written unchanged, since MovieWith already indents with tabs. LoadFile then returns a
        // movie of its own, which replaces the empty one made above.
        fixture.m_folder.Write("Data/UI/Readers.tfm", markup);
        movie = fixture.LoadFile("Data/UI/Readers.tfm");
    } else {
        std::string warnings;
        // The compiled form is made from the very markup the other branch loads, so a difference
        // in the fields comes from the compiler or a reader, not from the input. Build fills the
        // empty movie made above.
        tfCompiledMovie(*movie, fixture.textures, fixture.sounds).Build(CompileMovie(markup, warnings));
        // A warning fails the row even when the fields agree. It has to be EXPECT, because the
        // ASSERT macros of GoogleTest return without a value and cannot be used in a function that
        // returns a string.
        EXPECT_EQ(warnings, "");
    }
    tfShape* probe = Probe(*movie, c.tag);
    // The fields are copied into text before Release, while the movie still has its resources. A
    // missing element becomes a text of its own, so the comparison reports it and no null pointer
    // is followed.
    const std::string fields = probe ? Fields(*probe) : "no element";
    fixture.Release(*movie);
    return fields;
}

}  // namespace

// Each row sets one property to a value other than its default; both readers must
// build the same element, and it must differ from the one without the property.
TEST(MovieReaders, BothFormsSetEveryPropertyAlike)
{
    // A new row needs a value that differs from the element's default, or the last check in the
    // loop fails. Values such as 0.1 have no exact float, so both readers must also round them
    // alike; at nine digits the nearest float prints as 0.100000001.
    const PropertyCase cases[] = {
        {"MOVIE", "POSX", "12.5"}, {"MOVIE", "POSY", "-3"}, {"MOVIE", "POSZ", "7"},
        {"MOVIE", "WIDTH", "640"}, {"MOVIE", "HEIGHT", "480"}, {"MOVIE", "ALIGNMENT", "AL_MIDDLECENTER"},
        {"MOVIE", "HITTEST", "TRUE"},
        {"ANIMATION", "FRAMECOUNT", "40"}, {"ANIMATION", "PLAYMODE", "ANIM_PLAY_ONCE"},
        {"ANIMATION", "HITTEST", "TRUE"},
        {"ANIMKEYFRAME", "FRAME", "7"},
        {"RECTANGLE2D", "HITTEST", "TRUE"}, {"RECTANGLE2D", "POSX", "101.25"}, {"RECTANGLE2D", "POSY", "202.5"},
        {"RECTANGLE2D", "POSZ", "-4"}, {"RECTANGLE2D", "WIDTH", "33"}, {"RECTANGLE2D", "HEIGHT", "44"},
        {"RECTANGLE2D", "PITCH", "10"}, {"RECTANGLE2D", "ROLL", "20"}, {"RECTANGLE2D", "YAW", "30"},
        {"RECTANGLE2D", "ALIGNMENT", "AL_TOPRIGHT"}, {"RECTANGLE2D", "FILLSTYLE", "FILL_GRADIENT"},
        {"RECTANGLE2D", "LINESTYLE", "LINE_SOLID"}, {"RECTANGLE2D", "LINETHICKNESS", "2.5"},
        {"RECTANGLE2D", "FILLCOLOURRED", "0.1"}, {"RECTANGLE2D", "FILLCOLOURGREEN", "0.2"},
        {"RECTANGLE2D", "FILLCOLOURBLUE", "0.3"}, {"RECTANGLE2D", "FILLCOLOURALPHA", "0.4"},
        {"RECTANGLE2D", "LINECOLOURRED", "0.5"}, {"RECTANGLE2D", "LINECOLOURGREEN", "0.6"},
        {"RECTANGLE2D", "LINECOLOURBLUE", "0.7"}, {"RECTANGLE2D", "LINECOLOURALPHA", "0.8"},
        {"RECTANGLE2D", "UVCOORD1X", "0.11"}, {"RECTANGLE2D", "UVCOORD1Y", "0.12"},
        {"RECTANGLE2D", "UVCOORD2X", "0.21"}, {"RECTANGLE2D", "UVCOORD2Y", "0.22"},
        {"RECTANGLE2D", "UVCOORD3X", "0.31"}, {"RECTANGLE2D", "UVCOORD3Y", "0.32"},
        {"RECTANGLE2D", "UVCOORD4X", "0.41"}, {"RECTANGLE2D", "UVCOORD4Y", "0.42"},
        {"RECTANGLE2D", "UVOFFSETX", "0.05"}, {"RECTANGLE2D", "UVOFFSETY", "0.06"},
        {"RECTANGLE2D", "TEXTURENAME", "Data\\UI\\NoSuchPicture.png"},
        {"ELLIPSE2D", "FILLSTYLE", "FILL_TEXTURE"}, {"ELLIPSE2D", "WIDTH", "90"}, {"ELLIPSE2D", "ROLL", "45"},
        {"ELLIPSE2D", "LINECOLOURGREEN", "0.25"}, {"ELLIPSE2D", "UVCOORD3Y", "0.75"},
        {"ELLIPSE2D", "ALIGNMENT", "AL_BOTTOMCENTER"}, {"ELLIPSE2D", "HITTEST", "TRUE"},
        {"LINE2D", "X1", "1.5"}, {"LINE2D", "Y1", "2.5"}, {"LINE2D", "X2", "3.5"}, {"LINE2D", "Y2", "4.5"},
        {"LINE2D", "POSZ", "9"}, {"LINE2D", "LINESTYLE", "LINE_NONE"}, {"LINE2D", "LINETHICKNESS", "3"},
        {"LINE2D", "LINECOLOURBLUE", "0.125"}, {"LINE2D", "HITTEST", "TRUE"},
        {"TEXT2D", "TEXT", "12 345"}, {"TEXT2D", "POSX", "77"}, {"TEXT2D", "ALIGNMENT", "AL_TOPLEFT"},
        {"TEXT2D", "LINECOLOURALPHA", "0.5"}, {"TEXT2D", "PITCH", "5"}, {"TEXT2D", "HITTEST", "TRUE"},
        {"RASTEXT2D", "FONT", "Arial"}, {"RASTEXT2D", "TEXT", "old text"}, {"RASTEXT2D", "FONTSIZE", "14"},
        {"RASTEXT2D", "FONTWEIGHT", "700"}, {"RASTEXT2D", "FONTITALIC", "TRUE"},
        {"RASTEXT2D", "FONTUNDERLINE", "TRUE"}, {"RASTEXT2D", "POSY", "66"}, {"RASTEXT2D", "YAW", "15"},
        {"RASTEXT2D", "LINECOLOURRED", "0.75"},
        {"MULTILINETEXT", "TEXT", "two words"}, {"MULTILINETEXT", "WIDTH", "300"},
        {"MULTILINETEXT", "HEIGHT", "200"}, {"MULTILINETEXT", "ALIGNMENT", "AL_MIDDLELEFT"},
        {"MULTILINETEXT", "YAW", "12"}, {"MULTILINETEXT", "POSZ", "3"}, {"MULTILINETEXT", "HITTEST", "TRUE"},
        {"SOUNDEVENT", "PLAYMODE", "SOUND_EVENT_PLAY_LOOP"}, {"SOUNDEVENT", "SOUNDTYPE", "SOUND_SAMPLE2D"},
        {"SOUNDEVENT", "HITTEST", "TRUE"},
        {"BUTTON", "STATE", "STATE_DOWN"}, {"BUTTON", "STATE", "STATE_HOVER"}, {"BUTTON", "HITTEST", "TRUE"},
        {"CHECKBOX", "STATE", "STATE_DOWN"}, {"CHECKBOX", "HITTEST", "TRUE"},
        {"SPIN", "INITIAL", "3"}, {"SPIN", "MINIMUM", "-2"}, {"SPIN", "MAXIMUM", "9"}, {"SPIN", "STEP", "0.5"},
        {"SPIN", "ROLLOVER", "TRUE"}, {"SPIN", "HITTEST", "TRUE"},
        {"PROGRESS", "INITIAL", "30"}, {"PROGRESS", "PERCENT", "40"}, {"PROGRESS", "ORIENTATION", "VERTICAL"},
        {"PROGRESS", "SCALEDUVS", "TRUE"}, {"PROGRESS", "HITTEST", "TRUE"},
        {"SCROLLBAR", "INITIAL", "20"}, {"SCROLLBAR", "PERCENT", "25"}, {"SCROLLBAR", "ORIENTATION", "VERTICAL"},
        {"SCROLLBAR", "HITTEST", "TRUE"},
        {"EDITBOX", "PROMPT", "Your name"}, {"EDITBOX", "TEXTLENGTH", "12"}, {"EDITBOX", "HITTEST", "TRUE"},
    };
    for (const PropertyCase& c : cases) {
        // Names the row in a failure message, since all rows share the same checks.
        SCOPED_TRACE(std::string(c.tag) + " " + c.keyword + " " + c.value);
        const std::string markup = ReadFields(c, Form::Markup);
        EXPECT_EQ(ReadFields(c, Form::Compiled), markup);
        // Equality alone would also hold if both readers ignored the property. Reading the tag
        // again with an empty keyword shows what the element is like without it: for SPIN STEP
        // 0.5, the line must differ from that of a plain SPIN.
        EXPECT_NE(ReadFields({c.tag, "", ""}, Form::Markup), markup) << "the property changed nothing";
    }
}

// Where the forms part by design: the compiled form turns a movie and places a line,
// where the markup reads those properties and passes over them.
TEST(MovieReaders, OnlyTheCompiledFormTurnsAMovieAndPlacesALine)
{
    // These rows cannot join the table above, because there the two forms must agree and here they
    // must not.
    const PropertyCase cases[] = {
        {"MOVIE", "PITCH", "10"}, {"MOVIE", "ROLL", "20"}, {"MOVIE", "YAW", "30"},
        {"LINE2D", "POSX", "40"}, {"LINE2D", "POSY", "50"},
    };
    for (const PropertyCase& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.keyword);
        // The plain element from the markup reader serves as the reference for both checks below.
        const std::string without = ReadFields({c.tag, "", ""}, Form::Markup);
        // For LINE2D POSX 40 the markup reader must give the same line as for a LINE2D with no
        // position at all.
        EXPECT_EQ(ReadFields(c, Form::Markup), without);
        // ReadFields expects no warnings for this form, so the compiler has to accept these
        // properties as well as carry them through to the fields.
        EXPECT_NE(ReadFields(c, Form::Compiled), without);
    }
}
