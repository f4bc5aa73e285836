// mkimage: draws the demo content's generated pictures as PNG files.
//   mkimage fade WIDTH HEIGHT top|bottom|left|right OUT.png
//   mkimage clouds SIZE SEED OUT.png
//   mkimage skin BODY ACCENT OUT.png      (colours as RRGGBB)
//   mkimage mouths SKIN OUT.png
//   mkimage eyes OUT.png
//   mkimage shadow SIZE OUT.png
//   mkimage flat COLOUR OUT.png
//   mkimage digits STRIP COLOUR OUT.png
//   mkimage hud SHAPE SIZE COLOUR OUT.png
//   mkimage bands COLOUR... OUT.png
//   mkimage blast FRAME FRAMES OUT.png
//   mkimage gemshadow triangle|square SIZE OUT.png
//   mkimage story PAGE WIDTH HEIGHT OUT.png
//   mkimage pairing NUMBER|selector SIZE OUT.png
//   mkimage brick FIRST SECOND SIZE OUT.png
//   mkimage landscape SIZE OUT.png
// Exit status 0 when written, 1 when the file could not be written, 2 for bad arguments.
#include "tools/mkimage/BrickBreakdownPictures.h"
#include "tools/mkimage/CreatureImages.h"
#include "tools/mkimage/HudImages.h"
#include "tools/mkimage/ImageMakers.h"
#include "tools/mkimage/MovePuzzlePictures.h"
#include "tools/mkimage/PairingPictures.h"
#include "tools/mkimage/PathImages.h"
#include "tools/mkimage/StoryImages.h"
#include "tools/common/PngWriter.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Upper bound for each side given on the command line. The usage text and the refusals spell out
// 4096 themselves, so they have to change with it.
constexpr long kMaxSide = 4096;

// Printed in full for --help and -h alone; a refusal only points to it. The strip and shape names
// are written out by hand, apart from the functions that look them up, so a new name needs adding
// here too.
constexpr const char* kUsage =
    "usage: mkimage fade WIDTH HEIGHT top|bottom|left|right OUT.png\n"
    "       mkimage clouds SIZE SEED OUT.png\n"
    "       mkimage skin BODY ACCENT OUT.png\n"
    "       mkimage mouths SKIN OUT.png\n"
    "       mkimage eyes OUT.png\n"
    "       mkimage shadow SIZE OUT.png\n"
    "       mkimage flat COLOUR OUT.png\n"
    "       mkimage digits pucount|lives|clock|bonus|bottombar|score COLOUR OUT.png\n"
    "       mkimage hud SHAPE SIZE COLOUR OUT.png\n"
    "       mkimage bands COLOUR... OUT.png\n"
    "       mkimage blast FRAME FRAMES OUT.png\n"
    "       mkimage gemshadow triangle|square SIZE OUT.png\n"
    "       mkimage story PAGE WIDTH HEIGHT OUT.png\n"
    "       mkimage pairing NUMBER|selector SIZE OUT.png\n"
    "       mkimage brick FIRST SECOND SIZE OUT.png\n"
    "       mkimage landscape SIZE OUT.png\n"
    "\n"
    "fade    black picture whose alpha is 255 along the named edge and falls linearly\n"
    "        to 0 at the opposite edge. Edges are named as the picture is viewed: the\n"
    "        PNG's first row is its top. The run along the fade is 2 pixels at least.\n"
    "clouds  SIZE x SIZE opaque grey clouds (tileable value noise) that repeat without\n"
    "        a seam in both directions; the same SEED (0..4294967295) gives the same picture.\n"
    "\n"
    "digits  the head-up display's strip of seven-segment glyphs 0-9, 512 x 64, each\n"
    "        glyph where its display's table of u values puts it.\n"
    "hud     one head-up display picture or hero icon, SIZE x SIZE: heart, gauge,\n"
    "        clockface, compass, lock, help, button, nobutton, bomb, nobomb, nojump,\n"
    "        bolt, cross, wumpet, times, dot, bar, teeth, sparkle, medal. Colours are RRGGBB.\n"
    "story   the picture of the demo story's page PAGE (1 or 2), opaque.\n"
    "pairing the pairing game's picture NUMBER (1-26), opaque, or its selector frame.\n"
    "brick   a brick breakdown brick's face: FIRST colour left, SECOND right, an arrow\n"
    "        from the first into the second, so that its quarter turns show.\n"
    "landscape the move puzzle's demo picture, opaque.\n"
    "\n"
    "Sides are 1..4096 pixels; the game wants powers of two.\n";

// Returns the exit status for bad arguments, so a command can refuse with a single return
// statement that reaches main's result unchanged.
int Refuse(const std::string& why)
{
    std::fprintf(stderr, "mkimage: %s (mkimage --help for usage)\n", why.c_str());
    return 2;
}

// The whole argument as a number in [low, high], or nothing.
std::optional<long> NumberIn(std::string_view text, long low, long high)
{
    long value = 0;
    // from_chars skips no leading blanks and takes no plus sign, and it stops at the first
    // character that is no digit. Comparing `end` with the end of the text therefore refuses
    // "64px"; empty text and numbers too large for a long come back as an error status.
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (status != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

int Save(const RgbaImage& image, const std::string& path)
{
    std::string error;
    if (!PngWriter::Save(image.Bytes(), image.Width(), image.Height(), path, error)) {
        std::fprintf(stderr, "mkimage: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

// Reads argv[2] to argv[5] without looking at the count, so main calls it only with argc == 6.
int Fade(char** argv)
{
    const auto width = NumberIn(argv[2], 1, kMaxSide), height = NumberIn(argv[3], 1, kMaxSide);
    if (!width || !height)
        return Refuse("WIDTH and HEIGHT must be whole numbers from 1 to 4096");
    const std::optional<FadeEdge> edge = FadeEdgeNamed(argv[4]);
    if (!edge)
        return Refuse(std::string("unknown edge \"") + argv[4] + "\": top, bottom, left or right");
    // The limit of 2 applies along the fade only: a 1 x 64 picture may fade from the top but not
    // from the left, where the opaque edge and the clear one would be the same column.
    const bool vertical = *edge == FadeEdge::Top || *edge == FadeEdge::Bottom;
    if ((vertical ? *height : *width) < 2)
        return Refuse("a fade needs 2 pixels at least from its opaque edge to the other");
    return Save(MakeFade(static_cast<int>(*width), static_cast<int>(*height), *edge), argv[5]);
}

int Clouds(char** argv)
{
    const auto size = NumberIn(argv[2], 1, kMaxSide);
    if (!size)
        return Refuse("SIZE must be a whole number from 1 to 4096");
    const auto seed = NumberIn(argv[3], 0, 0xFFFFFFFFL);
    if (!seed)
        return Refuse("SEED must be a whole number from 0 to 4294967295");
    return Save(MakeClouds(static_cast<int>(*size), static_cast<uint32_t>(*seed)), argv[4]);
}

// Parses `count` colours from argv[2] on into `out`, which needs room for that many. Returns 0
// when each one parsed, or 2 after reporting the first bad one; callers may dereference the
// entries only after a 0.
int Colours(char** argv, int count, std::optional<Rgb>* out)
{
    for (int i = 0; i < count; ++i) {
        out[i] = RgbNamed(argv[2 + i]);
        if (!out[i])
            return Refuse(std::string("\"") + argv[2 + i] + "\" is not a colour RRGGBB");
    }
    return 0;
}

// main sends these commands here by name alone, so each branch checks argc for itself and a
// mismatch falls through to the last refusal. argc counts the program and the command too: `skin
// BODY ACCENT OUT.png` makes 5.
int Creature(std::string_view command, int argc, char** argv)
{
    std::optional<Rgb> colours[2];
    // A non-zero result from Colours means the refusal is already printed, so only the status is
    // passed on.
    if (command == "skin" && argc == 5)
        return Colours(argv, 2, colours) ? 2 : Save(MakeSkin(*colours[0], *colours[1]), argv[4]);
    if (command == "mouths" && argc == 4)
        return Colours(argv, 1, colours) ? 2 : Save(MakeMouthAtlas(*colours[0]), argv[3]);
    if (command == "flat" && argc == 4)
        return Colours(argv, 1, colours) ? 2 : Save(MakeFlat(*colours[0]), argv[3]);
    if (command == "eyes" && argc == 3)
        return Save(MakeEyes(), argv[2]);
    if (command == "shadow" && argc == 4) {
        const auto size = NumberIn(argv[2], 2, kMaxSide);
        return size ? Save(MakeBlobShadow(static_cast<int>(*size)), argv[3]) : Refuse("SIZE must be 2 to 4096");
    }
    return Refuse("wrong number of arguments for " + std::string(command));
}

int Hud(std::string_view command, int argc, char** argv)
{
    if (command == "digits" && argc == 5) {
        const std::optional<DigitStrip> strip = DigitStripNamed(argv[2]);
        const std::optional<Rgb> colour = RgbNamed(argv[3]);
        if (!strip || !colour)
            return Refuse("digits takes a strip (pucount, lives, clock, bonus, bottombar, score) and a colour RRGGBB");
        return Save(MakeDigitStrip(*strip, *colour), argv[4]);
    }
    if (command == "hud" && argc == 6) {
        const auto size = NumberIn(argv[3], 2, kMaxSide);
        const std::optional<Rgb> colour = RgbNamed(argv[4]);
        if (!size || !colour)
            return Refuse("hud takes a shape, a SIZE from 2 to 4096 and a colour RRGGBB");
        // The shape name is not checked beforehand: an empty result from MakeHudPicture is how an
        // unknown one shows.
        const std::optional<RgbaImage> picture = MakeHudPicture(argv[2], static_cast<int>(*size), *colour);
        return picture ? Save(*picture, argv[5]) : Refuse(std::string("unknown shape \"") + argv[2] + "\"");
    }
    return Refuse("wrong number of arguments for " + std::string(command));
}

// The pairing game's pictures and its selector.
int Pairing(char** argv)
{
    const auto size = NumberIn(argv[3], 2, kMaxSide);
    if (!size)
        return Refuse("pairing takes a SIZE from 2 to 4096");
    // Tried first, because the word would otherwise be refused as a number.
    if (std::string_view(argv[2]) == "selector")
        return Save(PairingPictures::Selector(static_cast<int>(*size)), argv[4]);
    const auto number = NumberIn(argv[2], 1, PairingPictures::kCount);
    if (!number)
        return Refuse("pairing takes a picture NUMBER from 1 to 26 or \"selector\"");
    // The result is dereferenced without a test, so the range above must hold only numbers that
    // Picture can draw. The refusal names 26 literally and has to follow kCount.
    return Save(*PairingPictures::Picture(static_cast<int>(*number), static_cast<int>(*size)), argv[4]);
}

// The cavern paths' pictures.
int Path(std::string_view command, int argc, char** argv)
{
    // Needs at least one colour and the output path. The loop stops short of the last argument,
    // which is the path: `bands ff0000 00ff00 out.png` has argc 5, colours at 2 and 3 and the path
    // at 4.
    if (command == "bands" && argc >= 4) {
        std::vector<Rgb> colours;
        for (int i = 2; i < argc - 1; ++i) {
            const std::optional<Rgb> colour = RgbNamed(argv[i]);
            if (!colour)
                return Refuse(std::string("\"") + argv[i] + "\" is not a colour RRGGBB");
            colours.push_back(*colour);
        }
        // Counted after parsing, so a bad colour is reported before an excess of them.
        if (colours.size() > 64)
            return Refuse("64 bands at most");
        return Save(MakeBands(colours), argv[argc - 1]);
    }
    if (command == "blast" && argc == 5) {
        const auto frames = NumberIn(argv[3], 1, 256);
        // FRAME's upper bound is FRAMES, so FRAMES is parsed first although it comes second:
        // `blast 5 4 OUT.png` is refused. If FRAMES is bad, `frame` stays empty as well, and the
        // one test below covers both.
        const auto frame = frames ? NumberIn(argv[2], 1, *frames) : std::nullopt;
        if (!frame)
            return Refuse("FRAMES must be 1 to 256 and FRAME 1 to FRAMES");
        return Save(MakeBlastFrame(static_cast<int>(*frame), static_cast<int>(*frames)), argv[4]);
    }
    if (command == "gemshadow" && argc == 5) {
        const std::optional<GemOutline> outline = GemOutlineNamed(argv[2]);
        const auto size = NumberIn(argv[3], 2, kMaxSide);
        if (!outline || !size)
            return Refuse("gemshadow takes triangle or square and a SIZE of 2 to 4096");
        return Save(MakeGemShadow(*outline, static_cast<int>(*size)), argv[4]);
    }
    return Refuse("wrong number of arguments for " + std::string(command));
}

// The brick breakdown's brick faces and the move puzzle's picture.
int Puzzle(std::string_view command, int argc, char** argv)
{
    if (command == "brick" && argc == 6) {
        const std::optional<Rgb> first = RgbNamed(argv[2]), second = RgbNamed(argv[3]);
        const auto size = NumberIn(argv[4], 2, kMaxSide);
        if (!first || !second || !size)
            return Refuse("brick takes two colours RRGGBB and a SIZE from 2 to 4096");
        return Save(BrickBreakdownPictures::Face(*first, *second, static_cast<int>(*size)), argv[5]);
    }
    if (command == "landscape" && argc == 4) {
        const auto size = NumberIn(argv[2], 2, kMaxSide);
        if (!size)
            return Refuse("landscape takes a SIZE from 2 to 4096");
        return Save(MovePuzzlePictures::Landscape(static_cast<int>(*size)), argv[3]);
    }
    return Refuse("wrong number of arguments for " + std::string(command));
}

int Story(char** argv)
{
    // The range must match the pages MakeStoryPicture knows, because its result is dereferenced
    // below without a test. The lower bound of 1 on HEIGHT also keeps a zero out of its width /
    // height division.
    const auto page = NumberIn(argv[2], 1, 2);
    const auto width = NumberIn(argv[3], 1, kMaxSide), height = NumberIn(argv[4], 1, kMaxSide);
    if (!page || !width || !height)
        return Refuse("story takes a PAGE 1 or 2 and a WIDTH and HEIGHT from 1 to 4096");
    return Save(*MakeStoryPicture(static_cast<int>(*page), static_cast<int>(*width), static_cast<int>(*height)),
                argv[5]);
}

}  // namespace

// Picks the command by its name. Commands with a handler of their own have their argument count
// checked here; those that share a handler leave it to the handler. The handler's return value is
// the exit status: 0, 1 or 2.
int main(int argc, char** argv)
{
    // Without arguments the command is empty, matches no name and ends at the last line as "no
    // command given".
    const std::string_view command = argc > 1 ? argv[1] : "";
    if (command == "--help" || command == "-h") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (command == "fade" && argc == 6)
        return Fade(argv);
    if (command == "clouds" && argc == 5)
        return Clouds(argv);
    // These take different numbers of arguments, so only the name is tested; the handler returns a
    // status on each path, and control does not come back to the tests below.
    if (command == "skin" || command == "mouths" || command == "eyes" || command == "shadow" || command == "flat")
        return Creature(command, argc, argv);
    if (command == "digits" || command == "hud")
        return Hud(command, argc, argv);
    if (command == "bands" || command == "blast" || command == "gemshadow")
        return Path(command, argc, argv);
    if (command == "story" && argc == 6)
        return Story(argv);
    if (command == "pairing" && argc == 5)
        return Pairing(argv);
    if (command == "brick" || command == "landscape")
        return Puzzle(command, argc, argv);
    // Reached by these names only when their count did not match above. Without this test they
    // would be called unknown commands; a new command whose count is checked in main belongs in
    // this list.
    if (command == "fade" || command == "clouds" || command == "story" || command == "pairing")
        return Refuse("wrong number of arguments for " + std::string(command));
    return Refuse(command.empty() ? "no command given" : "unknown command \"" + std::string(command) + "\"");
}
