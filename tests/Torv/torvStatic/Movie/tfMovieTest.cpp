/*
 * Loads small movies written as tagged markup and checks the tree of animation, key frames and
 * elements that comes out. MovieFixture supplies the folder, textures, sounds and input; its Load
 * takes markup indented by two spaces a level, LoadRaw passes the text on as it stands, and
 * LoadFile reads by path. An element joins its key frame when its EOO tag is read, and an
 * animation becomes the movie's root in the same way, so many cases turn on where an EOO stands or
 * whether it comes at all. Release gives back the textures and sounds that a movie holds.
 */
#include "BuildPaths.h"
#include "torvStatic/Movie/tfAnimation.h"
#include "torvStatic/Movie/tfMovie.h"
#include "torvStatic/Movie/tfMultiLineText.h"
#include "torvStatic/Movie/tfShape2DEllipse.h"
#include "torvStatic/Movie/tfShape2DLine.h"
#include "torvStatic/Movie/tfShape2DRasText.h"
#include "torvStatic/Movie/tfShape2DRectangle.h"
#include "torvStatic/Movie/tfShape2DText.h"
#include "Torv/torvStatic/Movie/MovieFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

TEST(tfMovie, TextWithEooIsFoundAndWithoutItIsNot)
{
    MovieFixture fixture;
    // The false leaves out the second text's EOO; the element is read but never linked, so a
    // search misses it and the count stays at 1.
    auto movie = fixture.Load(MovieMarkup("ZEP_TEST", KeyFrame(1, Text("SCORE_TEXT", "12 345") +
                                                                      Text("LOST_TEXT", "no EOO", false))));
    EXPECT_EQ(movie->Name(), "ZEP_TEST");
    auto* text = static_cast<tfShape2DText*>(movie->FindElement("SCORE_TEXT"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), "12 345");
    EXPECT_EQ(movie->FindElement("LOST_TEXT"), nullptr);
    EXPECT_EQ(MovieFixture::ElementCount(*movie), 1);
    fixture.Release(*movie);
}

// The movie's position shifts every hit test: a position out of int's range holds the
// shifted point at the range's end (so nothing on screen is hit), a NaN shifts by nothing.
TEST(tfMovie, HitTestsShiftByAnyPositionAFileCanHold)
{
    struct Case {
        const char* position;
        const char* answer;
    } const cases[] = {
        {"1e38", "##!!@@"}, {"-1e38", "##!!@@"}, {"inf", "##!!@@"}, {"-inf", "##!!@@"}, {"nan", "PANEL"}, {"0", "PANEL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        MovieFixture fixture;
        // Two equal key frames keep the panel in one place while the animation blends from one to
        // the next.
        std::string markup = MovieMarkup("ZEP_FAR", KeyFrame(1, Rectangle("PANEL", 100, 100, 200, 200)) +
                                                          KeyFrame(2, Rectangle("PANEL", 100, 100, 200, 200)));
        // The position goes in ahead of the animation and at its level of indentation, which makes
        // it a property of the movie and not of an element.
        markup.insert(markup.find("    <ANIMATION>"),
                      std::string("    <POSX>") + c.position + "</POSX>\n    <POSY>" + c.position + "</POSY>\n");
        auto movie = fixture.Load(markup);
        auto* panel = static_cast<tfShape2DRectangle*>(movie->FindElement("PANEL"));
        ASSERT_NE(panel, nullptr);
        // Nothing has been drawn here, so the panel's box is brought up to date by hand before the
        // hit test reads it.
        panel->UpdateBox();
        // 150 lies in the unshifted panel and -150 outside it. The negative point must miss for
        // each position, which would show a shift that wrapped round to the other side.
        for (const int at : {150, -150}) {
            // A miss leaves the no-hit text in place, so it has to be there before the call.
            std::string out(tfShape::kNoHit);
            movie->HitTest(at, at, out, fixture.input);
            EXPECT_EQ(out, at > 0 ? c.answer : "##!!@@");
        }
        fixture.Release(*movie);
    }
}

// A damaged title movie: an EOO under its animation before the key frames makes that
// animation the root early, then a stray MOVIE inside the first key frame links an
// animation of its own as the root. The key frames after it still link into the first
// root, which the load keeps until it ends; then it goes, textures and all.
TEST(tfMovie, ARootReplacedWhileLoadingLivesUntilTheLoadEnds)
{
    MovieFixture fixture;
    std::ifstream damaged(std::string(GLOWMARSH_SOURCE_DIR) + "/tests/Torv/torvStatic/Movie/damaged/ZEP_Title.tfm",
                          std::ios::binary);
    ASSERT_TRUE(damaged);
    // The damaged file is copied to the place in the fixture's folder where the title movie is
    // looked up; the load below names it with backslashes.
    fixture.m_folder.Write("Data/UI/Common/ZEP_Title.tfm",
                           std::string(std::istreambuf_iterator<char>(damaged), std::istreambuf_iterator<char>()));
    auto movie = fixture.LoadFile("Data\\UI\\Common\\ZEP_Title.tfm");
    EXPECT_EQ(movie->Name(), "ZEP_TITLE");
    ASSERT_NE(movie->Root(), nullptr);
    // The animation linked last is the root, even though key frames went on being linked into the
    // first one after it.
    EXPECT_EQ(movie->Root()->Name(), "STRAY_ANIMATION");
    EXPECT_EQ(movie->FindElement("TITLE_TEXT"), nullptr) << "it went with the first root";
    fixture.Release(*movie);
    // Release reaches only what the movie still holds, so an entry left here would belong to the
    // replaced root.
    EXPECT_EQ(fixture.textures.EntryCount(), 0u) << "the first root's textures are given back";
}

// The same markup is loaded twice. Depth counts in tabs, so the copy indented with spaces has no
// nesting that could link an animation to the movie.
TEST(tfMovie, IndentationWithSpacesLoadsNothing)
{
    MovieFixture fixture;
    const std::string markup = MovieMarkup("ZEP_TEST", KeyFrame(1, Rectangle("BOX", 0, 0, 10, 10)));
    auto tabbed = fixture.Load(markup);
    EXPECT_EQ(MovieFixture::ElementCount(*tabbed), 1);
    auto spaced = fixture.LoadRaw(markup);
    EXPECT_EQ(spaced->Root(), nullptr);
    EXPECT_EQ(spaced->FindElement("BOX"), nullptr);
}

TEST(tfMovie, KeywordsAndValuesIgnoreLetterCase)
{
    MovieFixture fixture;
    const std::string element =
        "        <rectangle2d>\n          <name>Box</name>\n          <fillstyle>fill_texture</fillstyle>\n"
        "          <linestyle>Line_Solid</linestyle>\n          <alignment>al_middlecenter</alignment>\n"
        "          <posx>400</posx>\n          <hittest>true</hittest>\n          <eoo>\n          </eoo>\n"
        "        </rectangle2d>\n";
    auto movie = fixture.Load(MovieMarkup("ZEP_TEST", KeyFrame(1, element)));
    // The search ignores letter case as well, while the name itself is kept as the file wrote it.
    auto* box = movie->FindElement("BOX");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Name(), "Box");
    EXPECT_EQ(box->FillStyle(), tfShape::FILL_TEXTURE);
    EXPECT_EQ(box->LineStyle(), tfShape::LINE_SOLID);
    EXPECT_EQ(box->Alignment(), tfShape::AL_MIDDLECENTER);
    EXPECT_EQ(box->X(), 400.0f);
    EXPECT_EQ(box->HitTestFlag(), 1);
}

// One line element takes a series of odd properties: a repeated one, some that lines do not have,
// an unknown value and a value that is no number. Each must either replace what was there or leave
// it alone, without stopping the properties after it.
TEST(tfMovie, PropertiesTakeEffectInOrderAndOnlyUnderTheirParents)
{
    MovieFixture fixture;
    const std::string element =
        "        <LINE2D>\n          <NAME>RULE</NAME>\n          <X1>10</X1>\n          <X1>20</X1>\n"
        "          <WIDTH>99</WIDTH>\n"          // not a line property
        "          <FILLSTYLE>BOGUS</FILLSTYLE>\n"  // not a line property either
        "          <LINESTYLE>DASHED</LINESTYLE>\n"  // unknown value: unchanged
        "          <LINETHICKNESS>abc</LINETHICKNESS>\n"  // no number reads as 0
        "          <SPARKLE>1</SPARKLE>\n"        // unknown property
        "          <EOO>\n          </EOO>\n        </LINE2D>\n"
        "        <WOBBLE>\n          <NAME>NOTHING</NAME>\n          <EOO>\n          </EOO>\n        </WOBBLE>\n";
    auto movie = fixture.Load(MovieMarkup("ZEP_TEST", KeyFrame(1, element)));
    // An unknown tag leaves the open tag of its level alone, so the properties inside
    // it still go to the line made there last; its EOO links nothing new.
    auto* line = movie->FindElement("NOTHING");
    ASSERT_NE(line, nullptr);
    // Slot 3 of the blended values holds X1. It was given as 10 and then as 20, and the later one
    // wins.
    EXPECT_EQ(line->Blended(3), 20.0f);
    EXPECT_EQ(line->Width(), 0.0f);
    // LINE_SOLID is what the line had before the file named a style, and the unknown DASHED does
    // not disturb it.
    EXPECT_EQ(line->LineStyle(), tfShape::LINE_SOLID);
    EXPECT_EQ(line->LineThickness(), 0.0f);
    // The NAME inside WOBBLE went to this line and renamed it, so the old name finds nothing.
    EXPECT_EQ(movie->FindElement("RULE"), nullptr);
    EXPECT_EQ(MovieFixture::ElementCount(*movie), 1);
}

// Puts four kinds of element into one key frame and reads back at least one property of each, so a
// keyword that is wired to the wrong field or index shows up.
TEST(tfMovie, EveryPartOneElementKindIsBuiltWithItsProperties)
{
    MovieFixture fixture;
    const std::string elements =
        "        <ELLIPSE2D>\n          <NAME>DOT</NAME>\n          <WIDTH>30</WIDTH>\n          <FILLSTYLE>FILL_SOLID</FILLSTYLE>\n"
        "          <FILLCOLOURRED>0.5</FILLCOLOURRED>\n          <UVCOORD2X>0.25</UVCOORD2X>\n          <EOO>\n          </EOO>\n        </ELLIPSE2D>\n"
        "        <RASTEXT2D>\n          <NAME>RAS</NAME>\n          <TEXT>%s%n</TEXT>\n          <FONTSIZE>12</FONTSIZE>\n"
        "          <FONTWEIGHT>700</FONTWEIGHT>\n          <FONTITALIC>TRUE</FONTITALIC>\n          <FONT>Arial</FONT>\n"
        "          <HITTEST>TRUE</HITTEST>\n          <EOO>\n          </EOO>\n        </RASTEXT2D>\n"
        "        <MULTILINETEXT>\n          <NAME>BLOCK</NAME>\n          <WIDTH>300</WIDTH>\n          <TEXT>one two</TEXT>\n"
        "          <LINECOLOURGREEN>0.25</LINECOLOURGREEN>\n          <EOO>\n          </EOO>\n        </MULTILINETEXT>\n"
        "        <RECTANGLE2D>\n          <NAME>PIC</NAME>\n          <UVOFFSETY>0.5</UVOFFSETY>\n          <PITCH>15</PITCH>\n"
        "          <EOO>\n          </EOO>\n        </RECTANGLE2D>\n";
    // The last argument adds properties of the animation itself, here its length and play mode.
    auto movie = fixture.Load(MovieMarkup("ZEP_TEST", KeyFrame(1, elements), "      <FRAMECOUNT>30</FRAMECOUNT>\n"
                                                                             "      <PLAYMODE>ANIM_PLAY_ONCE</PLAYMODE>\n"));
    ASSERT_NE(movie->Root(), nullptr);
    EXPECT_EQ(movie->Root()->FrameCount(), 30u);
    EXPECT_EQ(movie->Root()->PlayMode(), tfAnimation::ANIM_PLAY_ONCE);
    ASSERT_EQ(MovieFixture::ElementCount(*movie), 4);

    tfShape* dot = movie->FindElement("DOT");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->Width(), 30.0f);
    EXPECT_EQ(dot->FillColour()[0], 0.5f);
    // The file counts corners from 1 and the code from 0, so UVCOORD2X lands in U(1). The V of
    // that corner was not given and stays 0.
    EXPECT_EQ(dot->U(1), 0.25f);
    EXPECT_EQ(dot->V(1), 0.0f);

    auto* ras = static_cast<tfShape2DRasText*>(movie->FindElement("RAS"));
    ASSERT_NE(ras, nullptr);
    EXPECT_EQ(ras->Text(), "%s%n");  // kept as text, never a format
    // The size is stored negated: 12 in the file becomes -12.
    EXPECT_EQ(ras->FontHeight(), -12.0f);
    EXPECT_EQ(ras->FontWeight(), 700);
    EXPECT_EQ(ras->Italic(), 1);
    EXPECT_EQ(ras->FontName(), "Arial");
    EXPECT_EQ(ras->HitTestFlag(), 0);  // raster texts take no HITTEST

    auto* block = static_cast<tfMultiLineText*>(movie->FindElement("BLOCK"));
    ASSERT_NE(block, nullptr);
    // Two short words fit into the width of 300, so the text is not broken.
    EXPECT_EQ(block->Lines().size(), 1u);
    // Colours are held as red, green, blue, so green is index 1.
    EXPECT_EQ(block->LineColour()[1], 0.25f);

    tfShape* picture = movie->FindElement("PIC");
    ASSERT_NE(picture, nullptr);
    // Slot 31 of the blended values holds UVOFFSETY.
    EXPECT_EQ(picture->Blended(31), 0.5f);
    EXPECT_EQ(picture->Pitch(), 15.0f);
}

// A BUMP tag doubles the key frames read so far. The result is not sorted by frame: the pair 1 and
// 20 is followed by a second pair at 3 and 20, so code that walks the list must not expect rising
// numbers.
TEST(tfMovie, BumpMakesTheKeyFramesBeforeItTwice)
{
    MovieFixture fixture;
    const std::string frames = KeyFrame(1, Text("AWARD_TEXT", "gold")) + KeyFrame(20, Text("AWARD_TEXT", "gold")) +
                               "      <BUMP>\n      </BUMP>\n";
    auto movie = fixture.Load(MovieMarkup("ZEP_TEST", frames));
    ASSERT_NE(movie->Root(), nullptr);
    const auto& keyFrames = movie->Root()->KeyFrames();
    ASSERT_EQ(keyFrames.size(), 4u);
    EXPECT_EQ(keyFrames[0]->Frame(), 1);
    EXPECT_EQ(keyFrames[1]->Frame(), 20);
    EXPECT_EQ(keyFrames[2]->Frame(), 3);
    EXPECT_EQ(keyFrames[3]->Frame(), 20);

    // FindNextElement marks what it returns and passes over it next time, so old marks are cleared
    // first. The bound of 10 ends the loop should the marks fail. Four finds mean one text in each
    // of the four key frames.
    movie->ResetFindMarks();
    int found = 0;
    while (movie->FindNextElement("AWARD_TEXT") && found < 10)
        ++found;
    EXPECT_EQ(found, 4);
}

// The text copies the movie's size at the moment its tag is read, so a WIDTH that comes later in
// the file does not reach it.
TEST(tfMovie, MultiLineTextTakesTheMoviesSizeWhenItIsMade)
{
    MovieFixture fixture;
    const std::string block = "        <MULTILINETEXT>\n          <NAME>BLOCK</NAME>\n          <EOO>\n          </EOO>\n"
                              "        </MULTILINETEXT>\n";
    // Written out by hand because the WIDTH has to stand between two animations, the first made
    // before it and the second after.
    const std::string before = "<TORVFLASH>\n  <MOVIE>\n    <NAME>M</NAME>\n    <ANIMATION>\n" + KeyFrame(1, block) +
                               "      <EOO>\n      </EOO>\n    </ANIMATION>\n    <WIDTH>400</WIDTH>\n"
                               "    <ANIMATION>\n" + KeyFrame(1, block) + "      <EOO>\n      </EOO>\n    </ANIMATION>\n"
                               "  </MOVIE>\n</TORVFLASH>\n";
    auto movie = fixture.Load(before);
    // The second ANIMATION became the root: its text was made after WIDTH.
    auto* text = static_cast<tfMultiLineText*>(movie->FindElement("BLOCK"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->VirtualWidth(), 400.0f);
    // The markup gives no HEIGHT, so this is the movie's default.
    EXPECT_EQ(text->VirtualHeight(), 600.0f);

    auto plain = fixture.Load(MovieMarkup("M", KeyFrame(1, block)));
    auto* first = static_cast<tfMultiLineText*>(plain->FindElement("BLOCK"));
    ASSERT_NE(first, nullptr);
    // An ordinary movie gives 800, which shows that the 400 above came from the WIDTH tag and not
    // from a fixed size.
    EXPECT_EQ(first->VirtualWidth(), 800.0f);
}

// Feeds the loader broken input and asks only that it returns a movie which can be searched and
// released. A failed load is seen by an empty movie, not by a null pointer.
TEST(tfMovie, BadFilesGiveEmptyMoviesWithoutCrashing)
{
    MovieFixture fixture;
    struct Case {
        const char* what;
        std::string markup;
    };
    // Level 0 is the TORVFLASH tag, levels 1 to 39 are nested animations and the EOO stands at
    // level 40, far past the 19 levels that the case below names.
    std::string deep = "<TORVFLASH>\n";
    for (int level = 1; level < 40; ++level)
        deep += std::string(level, '\t') + "<ANIMATION>\n";
    deep += std::string(40, '\t') + "<EOO>\n";
    // The garbage case passes its length explicitly, since a plain C string would end at the zero
    // byte after the first four bytes. The 18 bytes include the literal's closing zero.
    const Case cases[] = {
        {"unclosed tags", "<TORVFLASH>\n\t<MOVIE>\n\t\t<NAME>ZEP_OPEN</NAME>\n\t\t<ANIMATION>\n\t\t\t<EOO>\n"},
        {"only closing tags", "</A>\n</B>\n\t\t\t<EOO>\n"},
        {"EOO without an element", "<TORVFLASH>\n\t<EOO>\n\t</EOO>\n\t<MOVIE>\n\t\t<EOO>\n"},
        {"properties without parents", "<NAME>X</NAME>\n<POSX>3</POSX>\n"},
        {"nesting far deeper than 19 levels", deep},
        {"binary garbage", std::string("\x01<\xff>\0<>>>//<<?\t\t\n", 18)},
        {"EOO twice", "<TORVFLASH>\n\t<MOVIE>\n\t\t<ANIMATION>\n\t\t\t<EOO>\n\t\t\t</EOO>\n\t\t\t<EOO>\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // LoadRaw keeps the markup exactly as written; these cases carry their own tabs.
        auto movie = fixture.LoadRaw(c.markup);
        EXPECT_EQ(movie->FindElement("ANYTHING"), nullptr);
        fixture.Release(*movie);
    }
    auto missing = fixture.LoadFile("Data/UI/NoSuchMovie.tfm");
    // An unreadable path leaves the name empty and the root null, which is how a caller can tell.
    EXPECT_TRUE(missing->Name().empty());
    EXPECT_EQ(missing->Root(), nullptr);
}

TEST(tfMovie, MissingFontLeavesAnEmptyGlyphTable)
{
    MovieFixture fixture;
    const std::string element = "        <TEXT2D>\n          <NAME>T</NAME>\n          <FONT>Data\\UI\\Fonts\\Missing</FONT>\n"
                                "          <TEXT>abc</TEXT>\n          <EOO>\n          </EOO>\n        </TEXT2D>\n";
    auto movie = fixture.Load(MovieMarkup("M", KeyFrame(1, element)));
    auto* text = static_cast<tfShape2DText*>(movie->FindElement("T"));
    ASSERT_NE(text, nullptr);
    // The name from the file is kept although no such font could be read.
    EXPECT_EQ(text->FontName(), "Data\\UI\\Fonts\\Missing");
    EXPECT_EQ(text->Glyphs().Of('a').w, 0);
    text->UpdateBox();
    // Glyphs without a width add nothing, so the three letters of abc measure 0 and the text has
    // no extent to draw or hit.
    EXPECT_EQ(text->Width(), 0.0f);
    fixture.Release(*movie);
}

TEST(tfMovie, AMovieMissingOnDiskComesFromTheArchive)
{
    MovieFixture fixture;
    const std::filesystem::path archive = std::filesystem::path(GLOWMARSH_INSTALL_DIR) / "Data.ccf";
    // The archive is a product of the build, so a tree without it skips the test instead of
    // failing.
    if (!std::filesystem::exists(archive))
        GTEST_SKIP() << "the demo archive is not built";
    // The fixture's folder holds no loose title movie at this point, so the first load can only be
    // answered from the archive copied here.
    std::filesystem::copy_file(archive, fixture.m_folder / "Data.ccf");
    auto archived = fixture.LoadFile("Data\\UI\\Common\\ZEP_Title.tfm");
    EXPECT_EQ(archived->Name(), "ZEP_TITLE");
    // Finding an element shows that the archived movie's contents were read too, beyond its name.
    EXPECT_NE(archived->FindElement("TITLE_TEXT"), nullptr);

    // The loose file wins over the archive.
    fixture.m_folder.Write("Data/UI/Common/ZEP_Title.tfm", Tabbed(MovieMarkup("ZEP_LOOSE", KeyFrame(1, ""))));
    // The path is the same as in the first load and the archive is still there, so only the order
    // of lookup decides which name comes back.
    auto loose = fixture.LoadFile("Data\\UI\\Common\\ZEP_Title.tfm");
    EXPECT_EQ(loose->Name(), "ZEP_LOOSE");
    fixture.Release(*archived);
}
