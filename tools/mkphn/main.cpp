// mkphn <track list> <output folder>
// Makes every mouth track of the list as a .phn file under the folder.
#include "tools/mkphn/MouthTrackList.h"
#include "tools/mkphn/PhnWriter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

// Exits with 2 for a wrong number of arguments and 1 when the list cannot be read or parsed or a
// file cannot be written.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkphn <track list> <output folder>\n"
                             "  each line: <path> <shape 0-32 | shape*count>...\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "mkphn: cannot read the track list %s\n", argv[1]);
        return 1;
    }
    MouthTrackList list;
    std::string error;
    if (!list.Parse(in, error)) {
        std::fprintf(stderr, "mkphn: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    // Stops at the first file that cannot be written; the files made before it stay.
    for (const MouthTrackRecipe& track : list.Tracks()) {
        const fs::path file = fs::path(argv[2]) / track.path;
        std::error_code made;
        // Failure is reported through `made` instead of an exception, and `made` is not looked at:
        // if the folder is missing, opening the file fails and the test after the write reports
        // it.
        fs::create_directories(file.parent_path(), made);
        const std::vector<uint8_t> bytes = PhnWriter::Write(track.frames);
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "mkphn: [%s] could not be written\n", file.string().c_str());
            return 1;
        }
    }
    return 0;
}
