// mkcam <camera script> <camera file>
// Writes a cinematic camera file from its text (see CameraScript.h).
#include "tools/mkcam/CameraFileWriter.h"
#include "tools/mkcam/CameraScript.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

// Exits with 2 when the command line is wrong and with 1 when reading, parsing or writing fails,
// so a build step can tell misuse from a bad input.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkcam <camera script> <camera file>\n"
                             "  path <name> <total ms>\n"
                             "  key <segment ms> <start x y z> <control 1 x y z> <control 2 x y z> <end x y z>\n"
                             "  shot <name> eye <aim> target <aim>   (aim: path <i> | object <name> |"
                             " fixed <x> <y> <z> | none)\n"
                             "  empty\n"
                             "  sequence <name>\n"
                             "  step <shot name> <start s> <duration s>\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "mkcam: cannot read the camera script %s\n", argv[1]);
        return 1;
    }
    CameraScript script;
    std::string error;
    // Parsing ends before the output path is touched, so a bad line leaves an existing camera file
    // as it was.
    if (!script.Parse(in, error)) {
        std::fprintf(stderr, "mkcam: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    const fs::path file(argv[2]);
    // Passing an error code keeps create_directories from throwing. Its value is not looked at: if
    // the folder is missing, opening the file fails and the test on the stream reports it.
    std::error_code made;
    // A bare file name has an empty parent path, and there is no folder to make.
    if (file.has_parent_path())
        fs::create_directories(file.parent_path(), made);
    const std::vector<uint8_t> bytes = CameraFileWriter::Write(script.Scene());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "mkcam: [%s] could not be written\n", file.string().c_str());
        return 1;
    }
    return 0;
}
