/*
 * Checks how text is measured, wrapped, drawn and hit-tested, from the font file up to a whole
 * movie. Metrics builds font files in memory with glyph sizes that let widths be worked out by
 * hand, and Block makes a wrapped text from them. Glyph tables are tested alone, then as shared by
 * the elements of a movie loaded from markup and from its compiled form, then through one-line and
 * multi-line texts. The test that counts GL calls is skipped where there is no window.
 */
#include "torvStatic/Movie/tfFontTables.h"
#include "torvStatic/Movie/tfGlyphTable.h"
#include "torvStatic/Movie/tfMovie.h"
#include "torvStatic/Movie/tfMultiLineText.h"
#include "torvStatic/Movie/tfShape2DText.h"

#include "MovieFixture.h"
#include "Torv/torvStatic/View/GlCallCount.h"
#include "Torv/torvStatic/View/GlTestWindow.h"
#include "support/InstallationFolder.h"
#include "tools/tfmc/MovieCompiler.h"

#include <gtest/gtest.h>

#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/Sound/SoundManager.h"
#include "torvStatic/Textures/Texman.h"
#include "torvStatic/View/ScreenMode2D.h"

#include <GL/gl.h>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// .ftp bytes: a 256 x 128 sheet where every glyph is `w` wide and `h` high; 'i' is 3 wide.
std::vector<uint8_t> Metrics(int32_t w, int32_t h, size_t cutTo = tfGlyphTable::kFileSize)
{
    // The layout is two 4-byte integers for the sheet size, then records of five integers, 20
    // bytes each, low byte first whatever the machine's own order.
    std::vector<uint8_t> bytes;
    auto put = [&bytes](int32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
    };
    put(256);
    put(128);
    // x is 2k and y is k, so a glyph's x tells which record it was read from: '*' comes 9 after
    // '!', so its x is 18.
    for (int k = 0; k < tfGlyphTable::kRecordCount; ++k) {
        const int code = tfGlyphTable::kFirstChar + k;
        put(code);
        put(k * 2);
        put(k);
        put(code == 'i' ? 3 : w);
        put(h);
    }
    // A smaller cutTo ends the file at that byte, even inside a record; a larger one would pad it
    // with zeros.
    bytes.resize(cutTo);
    return bytes;
}

std::unique_ptr<tfMultiLineText> Block(float width, const std::string& text)
{
    auto block = std::make_unique<tfMultiLineText>(800.0f, 600.0f);
    block->Glyphs().ParseMetrics(Metrics(27, 18));  // each glyph 20 wide on a line, a space 2.25
    block->SetWidth(width);
    block->SetText(text);
    return block;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& line : lines)
        all += line;
    return all;
}

}  // namespace

TEST(tfGlyphTable, ReadsRecordsAndRepeatsTheLastOneOfAShortFile)
{
    tfGlyphTable glyphs;
    glyphs.ParseMetrics(Metrics(12, 30, 8 + 20 * 10));  // ten whole records
    EXPECT_EQ(glyphs.TextureWidth(), 256.0f);
    EXPECT_EQ(glyphs.TextureHeight(), 128.0f);
    EXPECT_EQ(glyphs.Of('!').x, 0);
    EXPECT_EQ(glyphs.Of('*').x, 18);  // record 9
    EXPECT_EQ(glyphs.Of('~').x, 18) << "missing records repeat the last one read";
    EXPECT_EQ(glyphs.Of('~').code, '~') << "the record's own code is not used";
    // The space has an empty record too, which is why texts measure it from the glyph height
    // instead. Where char is signed, '\x80' to '\xff' are negative, so a lookup has to check both
    // ends of its range.
    for (const char outside : {'\0', ' ', '\x7f', '\x80', '\xe9', '\xff'}) {
        EXPECT_EQ(glyphs.Of(outside).w, 0) << static_cast<int>(outside);
        EXPECT_EQ(glyphs.Of(outside).code, 0) << static_cast<int>(outside);
    }

    InstallationFolder folder;
    folder.Write("Data/Empty.ftp", std::string());
    tfGlyphTable untouched;
    EXPECT_FALSE(untouched.ReadMetrics("Data\\Empty.ftp", "Data\\Empty.ftp"));
    EXPECT_FALSE(untouched.ReadMetrics("Data\\Missing.ftp", "Data\\Missing.ftp"));
    EXPECT_EQ(untouched.Of('A').h, 0);
}

// A font's metrics are read once for a movie: the same table for the same file, none for
// a file that gives none (and that failure not kept), another one for another file. A
// copy shares its records until one of them is parsed again, which leaves the other as
// it was.
TEST(tfGlyphTable, FontTablesShareATableAndCopiesKeepTheirOwnRecords)
{
    InstallationFolder folder;
    const auto write = [&folder](const std::string& file, const std::vector<uint8_t>& bytes) {
        folder.Write(file, std::string(bytes.begin(), bytes.end()));
    };
    write("Data/Narrow.ftp", Metrics(12, 30));
    write("Data/Wide.ftp", Metrics(24, 30));
    tfFontTables fonts;
    const tfGlyphTable* narrow = fonts.Read("Data\\Narrow.ftp", "Narrow");
    ASSERT_NE(narrow, nullptr);
    EXPECT_EQ(narrow->Of('A').w, 12);
    // The file now holds other widths. Still getting 12 shows the second Read did not parse it
    // again, and the equal pointer shows that no second table was made.
    write("Data/Narrow.ftp", Metrics(99, 99));
    EXPECT_EQ(fonts.Read("Data\\Narrow.ftp", "Narrow"), narrow) << "read once for the movie";
    EXPECT_EQ(narrow->Of('A').w, 12);
    const tfGlyphTable* wide = fonts.Read("Data\\Wide.ftp", "Wide");
    ASSERT_NE(wide, nullptr);
    EXPECT_NE(wide, narrow);
    EXPECT_EQ(wide->Of('A').w, 24);
    EXPECT_EQ(fonts.Read("Data\\Late.ftp", "Late"), nullptr);
    write("Data/Late.ftp", Metrics(6, 30));
    const tfGlyphTable* late = fonts.Read("Data\\Late.ftp", "Late");
    ASSERT_NE(late, nullptr) << "a file that was missing is looked for again";
    EXPECT_EQ(late->Of('A').w, 6);
    EXPECT_EQ(narrow->Of('A').w, 12) << "a table stays where it is while others are added";

    // Both copies start on the records of the table in fonts. Parsing gives first its own, 40
    // wide, while second and the table itself stay at 12.
    tfGlyphTable first = *narrow, second = *narrow;
    EXPECT_TRUE(first.SharesRecordsWith(second));
    first.ParseMetrics(Metrics(40, 50));
    EXPECT_FALSE(first.SharesRecordsWith(second));
    EXPECT_EQ(first.Of('A').w, 40);
    EXPECT_EQ(second.Of('A').w, 12) << "a copy keeps the records it shared";
    EXPECT_EQ(narrow->Of('A').w, 12);
    EXPECT_FALSE(tfGlyphTable().SharesRecordsWith(tfGlyphTable())) << "two empty tables share nothing";
}

// The text elements of one movie, one-line and multi-line, from markup and compiled
// alike, share one table per font, each measuring with its own font's glyphs.
TEST(tfMovie, TextElementsShareTheirFontsGlyphTable)
{
    MovieFixture fixture;
    const auto write = [&fixture](const std::string& file, const std::vector<uint8_t>& bytes) {
        fixture.m_folder.Write(file, std::string(bytes.begin(), bytes.end()));
    };
    write("Data/UI/Fonts/Narrow.ftp", Metrics(12, 30));
    write("Data/UI/Fonts/Wide.ftp", Metrics(24, 30));
    // The markup names the font without its .ftp ending, and loading still has to find the files
    // written above.
    const auto text = [](const char* name, const char* font) {
        return std::string("        <TEXT2D>\n          <NAME>") + name + "</NAME>\n          <FONT>Data\\UI\\Fonts\\" +
               font + "</FONT>\n          <TEXT>AB</TEXT>\n          <EOO>\n          </EOO>\n        </TEXT2D>\n";
    };
    const std::string block = "        <MULTILINETEXT>\n          <NAME>BLOCK</NAME>\n"
                              "          <FONT>Data\\UI\\Fonts\\Narrow</FONT>\n"
                              "          <EOO>\n          </EOO>\n        </MULTILINETEXT>\n";
    const std::string markup =
        MovieMarkup("M", KeyFrame(1, text("ONE", "Narrow") + text("TWO", "Narrow") + text("WIDE", "Wide") + block));
    std::string warnings;
    const std::vector<uint8_t> compiled = CompileMovie(Tabbed(markup), warnings);
    EXPECT_EQ(warnings, "");
    // Here the .tfmc is written, while the load below asks for the .tfm, so the compiled form is
    // found from the markup's name.
    fixture.m_folder.Write("Data/UI/Compiled.tfmc", std::string(compiled.begin(), compiled.end()));
    const std::pair<const char*, std::unique_ptr<tfMovie>> movies[] = {
        {"markup", fixture.Load(markup)}, {"compiled", fixture.LoadFile("Data/UI/Compiled.tfm")}};
    for (const auto& [form, movie] : movies) {
        SCOPED_TRACE(form);
        // The casts are unchecked, so each name must belong to the right kind of element in the
        // markup above: BLOCK is the multi-line one. The assertion below catches only a missing
        // element.
        auto* one = static_cast<tfShape2DText*>(movie->FindElement("ONE"));
        auto* two = static_cast<tfShape2DText*>(movie->FindElement("TWO"));
        auto* wide = static_cast<tfShape2DText*>(movie->FindElement("WIDE"));
        auto* lines = static_cast<tfMultiLineText*>(movie->FindElement("BLOCK"));
        ASSERT_TRUE(one && two && wide && lines);
        EXPECT_TRUE(one->Glyphs().SharesRecordsWith(two->Glyphs()));
        EXPECT_TRUE(one->Glyphs().SharesRecordsWith(lines->Glyphs()));
        EXPECT_FALSE(one->Glyphs().SharesRecordsWith(wide->Glyphs()));
        // UpdateBox works the widths out, so it comes before they are read: AB is two glyphs of 2
        // x 12 / 3 = 8, or of 2 x 24 / 3 = 16 in the wide font.
        for (auto* element : {one, two, wide})
            element->UpdateBox();
        EXPECT_FLOAT_EQ(one->Width(), 16.0f);  // 2w/3 a glyph
        EXPECT_FLOAT_EQ(two->Width(), 16.0f);
        EXPECT_FLOAT_EQ(wide->Width(), 32.0f);
        EXPECT_EQ(lines->Glyphs().Of('A').w, 12);
        fixture.Release(*movie);
    }
}

TEST(tfShape2DText, MeasuresItsTextAndKeepsItsAnchor)
{
    tfShape2DText text;
    text.Glyphs().ParseMetrics(Metrics(12, 30));
    text.SetPosition(0, 700, 100, 0, tfShape::AL_BOTTOMRIGHT);
    struct Case {
        const char* text;
        float width, height;
    };
    // 2w/3 = 8 per glyph, a space 30 / 8 = 3.75, height 2 x 30 / 3 = 20.
    const Case cases[] = {{"AB", 16, 20}, {"A B", 19.75f, 20}, {"   ", 11.25f, 0}, {"", 0, 0}, {"%s%n", 32, 20}};
    // One element takes each text in turn, so a box left over from the text before would show.
    // Three spaces are 3 x 3.75 = 11.25 wide but have no height, as only glyphs give one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        text.SetElementText(c.text);
        text.UpdateBox();
        EXPECT_FLOAT_EQ(text.Width(), c.width);
        EXPECT_FLOAT_EQ(text.Height(), c.height);
        EXPECT_FLOAT_EQ(text.StoredBounds()[2], 700.0f) << "right-aligned: the box ends at the position";
        EXPECT_FLOAT_EQ(text.StoredBounds()[0], 700.0f - c.width);
    }
    EXPECT_EQ(text.Text(), "%s%n") << "format characters stay text";
    text.SetElementText(std::string(3000, 'x'));
    EXPECT_EQ(text.Text().size(), tfShape2DText::kTextCapacity);
}

// A text sends its colour with its corners, as the pictures do, so the driver draws it
// with their shaders. A message faded to alpha 0 stays over the HUD every frame: its
// letters would change no pixel, so none is sent, and its font's texture is not bound
// for them (the draw after them would find the texture changed); the state is left as
// drawing leaves it.
TEST(tfShape2DText, LettersGoColouredAndNotAtAllWhenNobodyCanSeeThem)
{
    const GlTestWindow& gl = GlTestWindow::Shared();
    if (!gl.Ready())
        GTEST_SKIP() << "no GL window";
    struct Drawn {
        size_t runs = 0, uncoloured = 0;
        bool textureOn = true, blendOn = true;
        std::array<float, 4> colour{};
    };
    const auto draw = [&gl](float alpha) {
        gl.Reset();
        SetScreenMode2D(gl.Width(), gl.Height());
        FrameRateController frameRate;
        Texman textures;
        SoundManager sounds;
        tfShape2DText text;
        text.Glyphs().ParseMetrics(Metrics(12, 30));
        text.SetPosition(0, 400, 300, 0, tfShape::AL_MIDDLECENTER);
        text.SetElementText("HUD");
        text.SetLineColour(0.5f, 1, 0.25f, alpha);
        // Counting starts after the setup, so only what Render sends is in the numbers.
        GlCallCount::Reset();
        text.Render(0, gl.Width(), gl.Height(), frameRate, textures, sounds);
        Drawn drawn;
        drawn.runs = GlCallCount::Of(GlCallCount::kImmediateBegin);
        drawn.uncoloured = GlCallCount::Of(GlCallCount::kUncolouredDraw);
        drawn.textureOn = glIsEnabled(GL_TEXTURE_2D);
        drawn.blendOn = glIsEnabled(GL_BLEND);
        glGetFloatv(GL_CURRENT_COLOR, drawn.colour.data());
        return drawn;
    };
    // The visible draw is the reference: the hidden one must end with the same texture and blend
    // switches though it sends nothing. The three letters of HUD go out in a single glBegin run.
    const Drawn shown = draw(0.5f), hidden = draw(0.0f);
    EXPECT_EQ(shown.runs, 1u);
    EXPECT_EQ(shown.uncoloured, 0u) << "the colour goes with the corners, as the pictures' does";
    EXPECT_EQ(hidden.runs, 0u) << "letters of alpha 0 are not sent to be drawn";
    EXPECT_EQ(hidden.textureOn, shown.textureOn);
    EXPECT_EQ(hidden.blendOn, shown.blendOn);
    EXPECT_EQ(hidden.colour, (std::array<float, 4>{0.5f, 1, 0.25f, 0})) << "the colour is still the current one";
}

TEST(tfShape2DText, HitTestsItsBoxWhenAskedTo)
{
    tfShape2DText text;
    text.Glyphs().ParseMetrics(Metrics(12, 30));
    text.SetName("LABEL");
    text.SetElementText("AB");
    text.SetPosition(0, 100, 100, 0, tfShape::AL_BOTTOMLEFT);
    text.UpdateBox();  // (100, 100) to (116, 120)
    InputDevice input;
    std::string out;
    text.HitTest(105, 110, out, input);
    EXPECT_EQ(out, "##!!@@") << "no HITTEST";
    text.SetHitTest(1);
    // The far corner still counts as inside, while 117 is one past the right edge. A miss writes
    // the no-hit text over the LABEL left in out.
    text.HitTest(116, 120, out, input);
    EXPECT_EQ(out, "LABEL");
    text.HitTest(117, 110, out, input);
    EXPECT_EQ(out, "##!!@@");
}

TEST(tfMultiLineText, WrapsAtSpacesWithoutLosingCharacters)
{
    struct Case {
        const char* what;
        float width;
        const char* text;
        std::vector<std::string> lines;
    };
    // At 20 a letter and 2.25 a space, "ab cd" is 82.25 wide and " ef" would make it 124.5, over
    // 110. A box of 50 holds two letters, as three need 60. In the box of 70, "a bc" would fit at
    // 62.25, yet the long word starts on a line of its own and is split there after three letters.
    const Case cases[] = {
        {"fits on one line", 500, "ab cd", {"ab cd"}},
        {"third word overflows", 110, "ab cd ef", {"ab cd", "ef"}},
        {"an explicit line feed", 500, "ab\ncd", {"ab", "cd"}},
        {"a word wider than the box", 50, "abcdefg", {"ab", "cd", "ef", "g"}},
        {"a long word after a short one", 70, "a bcdefg", {"a", "bcd", "efg"}},
        {"format characters are text", 500, "%s %n %%", {"%s %n %%"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto block = Block(c.width, c.text);
        EXPECT_EQ(block->Lines(), c.lines);
        // LineCount is the index of the last line, one less than the number of lines.
        EXPECT_EQ(block->LineCount(), static_cast<int>(c.lines.size()) - 1);
        // A break drops the space or line feed it falls on, so both are taken out of each side
        // before the rest is compared.
        std::string withoutBreaks = c.text;
        std::erase(withoutBreaks, '\n');
        std::string joined = Joined(block->Lines());
        std::erase(joined, ' ');
        std::erase(withoutBreaks, ' ');
        EXPECT_EQ(joined, withoutBreaks) << "every character is kept";
    }
}

TEST(tfMultiLineText, MoreLinesThanItHoldsAreCut)
{
    // 700 short lines are more than the block holds, so the lines end at index 511 and the 400
    // letters after them never get one.
    std::string text;
    for (int i = 0; i < 700; ++i)
        text += "line\n";
    text += std::string(400, 'w');
    const auto block = Block(100000, text);
    EXPECT_EQ(block->Lines().size(), tfMultiLineText::kMaxLines);
    EXPECT_EQ(block->LineCount(), 511);

    // 400 letters are 8000 wide and fit the box, so the line's capacity cuts them, not wrapping,
    // and the rest does not go on to a second line.
    const auto wide = Block(100000, std::string(400, 'w'));
    ASSERT_EQ(wide->Lines().size(), 1u);
    EXPECT_EQ(wide->Lines()[0].size(), tfMultiLineText::kLineCapacity);

    const auto huge = Block(100000, std::string(9000, 'w'));
    EXPECT_EQ(huge->Text().size(), tfMultiLineText::kTextCapacity);
}

TEST(tfMultiLineText, FirstBaselineFollowsTheAlignmentTable)
{
    auto block = Block(500, "ab");
    block->SetPosition(0, 100, 300, 0, tfShape::AL_TOPLEFT);
    block->SetHeight(40);
    struct Case {
        uint8_t alignment;
        const char* text;
        float baseline;
    };
    const float heightA = 18;
    // With the position at 300 and a height of 40, top gives 300 - 40 and middle right 300 + 40 /
    // 2, while bottom takes the position as it is. Middle centre depends on the number of lines:
    // one gives 300 - 5 x 18 / 14, about 293.57, two give 300, three about 304.24 and four 297.
    const Case cases[] = {
        {tfShape::AL_TOPCENTER, "ab", 260},
        {tfShape::AL_MIDDLERIGHT, "ab", 320},
        {tfShape::AL_MIDDLECENTER, "ab", 300 - 5 * heightA / 14},
        {tfShape::AL_MIDDLECENTER, "a\nb", 300},
        {tfShape::AL_MIDDLECENTER, "a\nb\nc", 300 + 0.66f * 5 * heightA / 14},
        {tfShape::AL_MIDDLECENTER, "a\nb\nc\nd", 297},
        {tfShape::AL_BOTTOMRIGHT, "ab", 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        block->SetAlignment(c.alignment);
        block->SetText(c.text);
        EXPECT_FLOAT_EQ(block->FirstBaseline(), c.baseline);
    }
}

// Its clip box is the one place a text turns its position and size into whole pixels:
// numbers from a file beyond int's range, infinities and NaN draw and hit-test plainly.
TEST(tfMultiLineText, DrawsAndHitTestsWithAnyNumberAFileCanHold)
{
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    FrameRateController frameRate;
    Texman textures;
    SoundManager sounds;
    InputDevice input;
    // The number goes into the width, both coordinates and the height. Converting a float that int
    // cannot hold is undefined in C++, so it has to be limited first; NaN fails every ordered
    // comparison, so a test for "too large" or "too small" alone lets it through.
    for (const float number : {1e38f, -1e38f, kInfinity, -kInfinity, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(number);
        auto block = Block(number, "ab");
        block->SetName("FAR");
        block->SetHitTest(1);
        block->SetPosition(0, number, number, 0, tfShape::AL_MIDDLECENTER);
        block->SetHeight(number);
        block->Render(0, 800, 600, frameRate, textures, sounds);
        std::string out(tfShape::kNoHit);
        block->HitTest(400, 300, out, input);
        EXPECT_EQ(out, "##!!@@");
    }
}

TEST(tfMultiLineText, ReadsAtMost2047CharactersOfItsFile)
{
    InstallationFolder folder;
    folder.Write("Data/Help.txt", "first line\r\nsecond\r\n" + std::string(3000, 'z'));
    tfMultiLineText block(800, 600);
    block.Glyphs().ParseMetrics(Metrics(27, 18));
    block.SetWidth(100000);
    // The name differs from the written one in case and slash, and must find the file even where
    // file names are case-sensitive.
    block.SetFile("data\\HELP.TXT");
    ASSERT_GE(block.Lines().size(), 3u);
    // The file ends its lines with CR LF, and neither line may keep the carriage return.
    EXPECT_EQ(block.Lines()[0], "first line");
    EXPECT_EQ(block.Lines()[1], "second");
    EXPECT_EQ(block.Text().size(), tfMultiLineText::kFileTextCapacity);
}
