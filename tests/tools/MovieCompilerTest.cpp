// One movie, loaded from its markup and from what tfmc made of it, gives the same elements.
#include "BuildPaths.h"
#include "tools/tfmc/MovieCompiler.h"
#include "torvStatic/Movie/tfButton.h"
#include "torvStatic/Movie/tfCheckBox.h"
#include "torvStatic/Movie/tfEditBox.h"
#include "torvStatic/Movie/tfProgress.h"
#include "torvStatic/Movie/tfScrollBar.h"
#include "torvStatic/Movie/tfShape2DRasText.h"
#include "torvStatic/Movie/tfSoundEvent.h"
#include "torvStatic/Movie/tfSpin.h"
#include "Torv/torvStatic/Movie/MovieFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// The names here are the keys Dump looks up, and it casts seven of the controls and texts by name
// without a check, so renaming or removing an element means changing Dump too. Every tag and value
// must be known to the compiler, as the test expects no warnings. TITLE_TEXT stands in both key
// frames, 1 and 40, with different text and position.
const char* const kMarkup = R"(<TORVFLASH>
  <MOVIE>
    <NAME>ZEP_OPTIONS</NAME>
    <HITTEST>TRUE</HITTEST>
    <POSX>12</POSX>
    <ANIMATION>
      <NAME>MAIN</NAME>
      <HITTEST>TRUE</HITTEST>
      <FRAMECOUNT>40</FRAMECOUNT>
      <PLAYMODE>ANIM_PLAY_ONCE</PLAYMODE>
      <ANIMKEYFRAME>
        <FRAME>1</FRAME>
        <RECTANGLE2D>
          <NAME>BACKDROP</NAME>
          <POSX>400</POSX>
          <POSY>300</POSY>
          <WIDTH>640.5</WIDTH>
          <HEIGHT>480</HEIGHT>
          <ALIGNMENT>AL_MIDDLECENTER</ALIGNMENT>
          <FILLSTYLE>FILL_SOLID</FILLSTYLE>
          <LINESTYLE>LINE_SOLID</LINESTYLE>
          <FILLCOLOURRED>0.25</FILLCOLOURRED>
          <FILLCOLOURALPHA>0.5</FILLCOLOURALPHA>
          <UVCOORD3X>0.75</UVCOORD3X>
          <ROLL>15</ROLL>
          <EOO>
          </EOO>
        </RECTANGLE2D>
        <LINE2D>
          <NAME>RULE</NAME>
          <X1>10</X1>
          <Y1>20</Y1>
          <X2>300</X2>
          <Y2>20</Y2>
          <LINETHICKNESS>3</LINETHICKNESS>
          <LINECOLOURBLUE>0.1</LINECOLOURBLUE>
          <EOO>
          </EOO>
        </LINE2D>
        <TEXT2D>
          <NAME>TITLE_TEXT</NAME>
          <TEXT>Options and more options</TEXT>
          <POSX>400</POSX>
          <ALIGNMENT>AL_TOPCENTER</ALIGNMENT>
          <EOO>
          </EOO>
        </TEXT2D>
        <RASTEXT2D>
          <NAME>OLD_TEXT</NAME>
          <FONTITALIC>TRUE</FONTITALIC>
          <FONTUNDERLINE>FALSE</FONTUNDERLINE>
          <FONTWEIGHT>700</FONTWEIGHT>
          <EOO>
          </EOO>
        </RASTEXT2D>
        <BUTTON>
          <NAME>OK_BUTTON</NAME>
          <HITTEST>TRUE</HITTEST>
          <STATE>STATE_DOWN</STATE>
          <STATEUP>
            <RECTANGLE2D>
              <NAME>OK_UP</NAME>
              <HITTEST>TRUE</HITTEST>
              <WIDTH>80</WIDTH>
              <EOO>
              </EOO>
            </RECTANGLE2D>
          </STATEUP>
          <STATEHOVER>
            <RECTANGLE2D>
              <NAME>OK_HOVER</NAME>
              <EOO>
              </EOO>
            </RECTANGLE2D>
          </STATEHOVER>
          <EOO>
          </EOO>
        </BUTTON>
        <CHECKBOX>
          <NAME>MUSIC_CHECK</NAME>
          <STATE>STATE_DOWN</STATE>
          <STATEDOWN>
            <ELLIPSE2D>
              <NAME>TICK</NAME>
              <EOO>
              </EOO>
            </ELLIPSE2D>
          </STATEDOWN>
          <EOO>
          </EOO>
        </CHECKBOX>
        <SPIN>
          <NAME>LIVES_SPIN</NAME>
          <MINIMUM>1</MINIMUM>
          <MAXIMUM>9</MAXIMUM>
          <INITIAL>4</INITIAL>
          <ROLLOVER>TRUE</ROLLOVER>
          <INCBUTTON>
            <NAME>LIVES_MORE</NAME>
            <EOO>
            </EOO>
          </INCBUTTON>
          <DECBUTTON>
            <NAME>LIVES_LESS</NAME>
            <EOO>
            </EOO>
          </DECBUTTON>
          <EOO>
          </EOO>
        </SPIN>
        <SCROLLBAR>
          <NAME>VOLUME_BAR</NAME>
          <MAXIMUM>200</MAXIMUM>
          <PERCENT>30</PERCENT>
          <ORIENTATION>VERTICAL</ORIENTATION>
          <SCROLLBUTTON>
            <NAME>VOLUME_THUMB</NAME>
            <EOO>
            </EOO>
          </SCROLLBUTTON>
          <RECTANGLE2D>
            <NAME>VOLUME_TRACK</NAME>
            <EOO>
            </EOO>
          </RECTANGLE2D>
          <EOO>
          </EOO>
        </SCROLLBAR>
        <PROGRESS>
          <NAME>LOAD_BAR</NAME>
          <MAXIMUM>50</MAXIMUM>
          <STEP>5</STEP>
          <SCALEDUVS>TRUE</SCALEDUVS>
          <ORIENTATION>VERTICAL</ORIENTATION>
          <RECTANGLE2D>
            <NAME>LOAD_FILL</NAME>
            <EOO>
            </EOO>
          </RECTANGLE2D>
          <EOO>
          </EOO>
        </PROGRESS>
        <EDITBOX>
          <NAME>NAME_EDIT</NAME>
          <HITTEST>TRUE</HITTEST>
          <PROMPT>[Your Name]</PROMPT>
          <TEXTLENGTH>12</TEXTLENGTH>
          <TEXT2D>
            <NAME>NAME_TEXT</NAME>
            <TEXT>[Your Name]</TEXT>
            <EOO>
            </EOO>
          </TEXT2D>
          <EOO>
          </EOO>
        </EDITBOX>
        <SOUNDEVENT>
          <NAME>JINGLE</NAME>
          <SOUNDTYPE>SOUND_SAMPLE2D</SOUNDTYPE>
          <PLAYMODE>SOUND_EVENT_PLAY_LOOP</PLAYMODE>
          <EOO>
          </EOO>
        </SOUNDEVENT>
        <EOO>
        </EOO>
      </ANIMKEYFRAME>
      <ANIMKEYFRAME>
        <FRAME>40</FRAME>
        <TEXT2D>
          <NAME>TITLE_TEXT</NAME>
          <TEXT>Options</TEXT>
          <POSY>580</POSY>
          <EOO>
          </EOO>
        </TEXT2D>
        <EOO>
        </EOO>
      </ANIMKEYFRAME>
      <EOO>
      </EOO>
    </ANIMATION>
  </MOVIE>
</TORVFLASH>
)";

// The fields every element shares, one line per element.
std::string Common(tfShape& e)
{
    // Flags and the alignment are cast to int so that they print as numbers whatever small type
    // they have. Floats print with the stream's default six significant digits, so 640.5 appears
    // in full but a smaller difference than that would not show.
    std::ostringstream out;
    out << e.Name() << " @" << e.X() << "," << e.Y() << "," << e.Z() << " " << e.Width() << "x" << e.Height()
        << " al" << int(e.Alignment()) << " hit" << int(e.HitTestFlag()) << " fill" << e.FillStyle() << " line"
        << e.LineStyle() << " t" << e.LineThickness() << " rot" << e.Pitch() << "," << e.Roll() << "," << e.Yaw();
    // One index serves three things at once: the fill colour's component, the line colour's
    // component and the UV pair.
    for (int i = 0; i < 4; ++i)
        out << " c" << e.FillColour()[i] << "/" << e.LineColour()[i] << " uv" << e.U(i) << "/" << e.V(i);
    // Of the blended values only indices 3 to 6 are put in the dump.
    for (int i = 3; i <= 6; ++i)
        out << " p" << e.Blended(i);
    return out.str() + "\n";
}

// The tree as far as the test knows its kinds: every key-frame element, and the parts
// of the controls found by their names.
std::string Dump(tfMovie& movie)
{
    // The result is plain text, so that two trees can be compared with one string comparison and a
    // failure shows where they part.
    std::string out = Common(movie);
    // Everything below goes through the root, so a movie without one ends here with a line that
    // still compares.
    if (!movie.Root())
        return out + "no root\n";
    out += Common(*movie.Root()) + std::to_string(movie.Root()->FrameCount()) + " frames, mode " +
           std::to_string(movie.Root()->PlayMode()) + "\n";
    // Key frames and their elements are written in stored order, so a changed order or a lost
    // element makes the dumps differ.
    for (const auto& keyFrame : movie.Root()->KeyFrames()) {
        out += "frame " + std::to_string(keyFrame->Frame()) + "\n";
        for (const auto& element : keyFrame->Elements())
            out += Common(*element);
    }
    // These sit inside controls, which the loop above prints only as a whole, so they are looked
    // up by name. A part that is not found gets a line of its own instead of stopping the test.
    for (const char* part : {"OK_UP", "OK_HOVER", "TICK", "LIVES_MORE", "LIVES_LESS", "VOLUME_THUMB",
                             "VOLUME_TRACK", "LOAD_FILL", "NAME_TEXT"}) {
        tfShape* found = movie.FindElement(part);
        out += found ? Common(*found) : std::string(part) + " missing\n";
    }
    // The casts are unchecked: each name must exist in the movie and be of exactly the kind it is
    // cast to, which kMarkup provides.
    auto& button = static_cast<tfButton&>(*movie.FindElement("OK_BUTTON"));
    auto& check = static_cast<tfCheckBox&>(*movie.FindElement("MUSIC_CHECK"));
    auto& spin = static_cast<tfSpin&>(*movie.FindElement("LIVES_SPIN"));
    auto& bar = static_cast<tfScrollBar&>(*movie.FindElement("VOLUME_BAR"));
    auto& progress = static_cast<tfProgress&>(*movie.FindElement("LOAD_BAR"));
    auto& edit = static_cast<tfEditBox&>(*movie.FindElement("NAME_EDIT"));
    auto& jingle = static_cast<tfSoundEvent&>(*movie.FindElement("JINGLE"));
    auto& old = static_cast<tfShape2DRasText&>(*movie.FindElement("OLD_TEXT"));
    auto& title = static_cast<tfShape2DText&>(*movie.FindElement("TITLE_TEXT"));
    // Holds the fields that belong to one kind of element and that Common therefore cannot reach.
    // The sound is noted only as present or not, so the two loads need not get the same id.
    std::ostringstream typed;
    typed << "button " << button.State() << " check " << check.State() << " spin " << spin.Minimum() << ".."
          << spin.Maximum() << " at " << spin.Value() << " roll " << int(spin.RollOver()) << " bar " << bar.Percent()
          << "% " << bar.Value() << " o" << int(bar.Orientation()) << " progress o" << int(progress.Orientation())
          << " uv" << int(progress.ScaledUVs()) << " edit '" << edit.Prompt() << "' " << int(edit.TextLength())
          << " jingle " << jingle.PlayMode() << " sound " << (jingle.SoundId() != 0) << " old i" << int(old.Italic())
          << " u" << int(old.Underline()) << " w" << old.FontWeight() << " title '" << title.Text() << "'\n";
    return out + typed.str();
}

}  // namespace

TEST(MovieCompiler, MarkupAndCompiledFormGiveTheSameElements)
{
    // The compiler adds its complaints to this string; empty means that every tag and value was
    // understood.
    std::string warnings;
    const std::vector<uint8_t> compiled = CompileMovie(Tabbed(kMarkup), warnings);
    EXPECT_EQ(warnings, "");

    MovieFixture fixture;
    auto fromMarkup = fixture.Load(kMarkup, "Data/UI/Options.tfm");
    // The string is built from a pair of iterators so that zero bytes inside the compiled data are
    // kept; building it from a pointer would stop at the first one.
    fixture.m_folder.Write("Data/UI/Compiled.tfmc", std::string(compiled.begin(), compiled.end()));
    auto fromCompiled = fixture.LoadFile("Data/UI/Compiled.tfm");  // no markup: only the compiled file exists
    const std::string expected = Dump(*fromMarkup);
    // Dump writes "TICK missing" for a part it cannot find, so two trees that both lost it would
    // still be equal. Looking for "TICK @" shows that the nested parts really were loaded.
    EXPECT_NE(expected.find("TICK @"), std::string::npos);
    EXPECT_EQ(Dump(*fromCompiled), expected);
    // Both movies hold the jingle, so both must be released before the sound count can be expected
    // to reach zero.
    fixture.Release(*fromMarkup);
    fixture.Release(*fromCompiled);
    EXPECT_EQ(fixture.sounds.SoundCount(), 0u);
}

TEST(MovieCompiler, TextFieldsHaveTheirFixedSizesAndUnknownTagsAreReported)
{
    std::string warnings;
    const auto bytes = CompileMovie("<TEXT2D>\n\t<TEXT>Hi</TEXT>\n\t<TYPE>NUMERIC</TYPE>\n\t<STATE>STATE_SIDEWAYS</STATE>\n"
                                    "\t<EOO>\n\t</EOO>\n</TEXT2D>\n",
                                    warnings);
    // 145, then 147 with its 128-byte text, then 125.
    ASSERT_EQ(bytes.size(), 4u + 4u + 128u + 4u);
    // Each op code takes four bytes with the low byte first, so these checks read offsets 0, 4 and
    // 4 + 4 + 128 = 136. The TYPE and STATE lines add no bytes at all.
    EXPECT_EQ(bytes[0], 145);
    EXPECT_EQ(bytes[4], 147);
    // Reads up to the first zero byte, so this also shows that the two letters are followed by a
    // zero inside the 128-byte field.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[8])), "Hi");
    EXPECT_EQ(bytes[136], 125);
    // The two messages differ because TYPE is unknown as a tag here, while STATE is known but its
    // value is not.
    EXPECT_EQ(warnings, "line 3: no op code for TYPE\nline 4: STATE cannot be STATE_SIDEWAYS\n");
}

TEST(MovieCompiler, ProgramWritesTheCompiledFileBesideTheMarkup)
{
    TempFolder folder;
    const std::string program = std::string(GLOWMARSH_INSTALL_DIR) + "/tfmc";
    // The markup breaks off with its tags still open, and its last tag is unknown; the program is
    // expected to compile it all the same.
    folder.Write("Title.tfm", "<TORVFLASH>\n\t<MOVIE>\n\t\t<NAME>ZEP_T</NAME>\n\t\t<BUMP>\n");
    const std::string markup = (folder / "Title.tfm").string();
    // Only the markup's path is passed, so the program works out the output name itself. Warnings
    // go to the error stream, caught here in a file, and do not change the exit code of 0.
    ASSERT_EQ(std::system((program + " " + markup + " 2>" + (folder / "log.txt").string()).c_str()), 0);
    std::ifstream in(folder / "Title.tfmc", std::ios::binary);
    // Braces are used because round brackets would make this line declare a function.
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Three op codes of four bytes and a 64-byte name field make 76 bytes; the unknown tag leaves
    // nothing in the file. A name field is thus half the size of the 128-byte text field in the
    // test above.
    EXPECT_EQ(bytes.size(), 4u + 4u + 4u + 64u);
    std::ifstream log(folder / "log.txt");
    const std::string warnings{std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
    EXPECT_EQ(warnings, "line 4: no op code for BUMP\n");
    // Unlike an unknown tag, markup that cannot be found makes the program fail.
    EXPECT_NE(std::system((program + " " + (folder / "missing.tfm").string() + " 2>/dev/null").c_str()), 0);
}
