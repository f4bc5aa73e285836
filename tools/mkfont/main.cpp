// mkfont <font.ttf> <pixel height> <output base> [sheet width]
// Writes <output base>.ftp and <output base>.png, the game's bitmap font.
#include "tools/mkfont/FontFiles.h"
#include "tools/mkfont/GlyphSheet.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    // The sheet width is optional, so three or four arguments after the program's name are
    // accepted.
    if (argc < 4 || argc > 5) {
        std::fprintf(stderr, "usage: mkfont <font.ttf> <pixel height> <output base> [sheet width]\n");
        return 2;
    }
    // atoi gives 0 for text that is not a number, which the range check below turns away.
    const int pixelHeight = std::atoi(argv[2]);
    const int sheetWidth = argc == 5 ? std::atoi(argv[4]) : 512;
    if (pixelHeight < 4 || pixelHeight > 256 || sheetWidth < 64 || sheetWidth > 8192) {
        std::fprintf(stderr, "mkfont: pixel height 4..256 and sheet width 64..8192 expected\n");
        return 2;
    }
    GlyphSheet sheet;
    std::string error;
    // The files are written only once the sheet has rendered. Whichever step fails has filled in
    // the error printed here.
    if (!sheet.Render(argv[1], pixelHeight, sheetWidth, error) || !WriteFontFiles(sheet, argv[3], error)) {
        std::fprintf(stderr, "mkfont: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
