// levelmap: compiles the readable text form of a level into a .map file, and dumps a
// .map file back to that text.
//
//   levelmap compile <level.txt> <level.map>
//   levelmap dump <level.map> [<level.txt>]     (stdout without a second name)
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tools/levelmap/LevelText.h"

namespace {

// Binary mode keeps the level bytes and line endings exactly as stored. Only a failed open gives
// false, and contents is then left alone; an empty file reads as an empty string.
bool ReadFile(const std::string& path, std::string& contents)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    contents = buffer.str();
    return true;
}

// Replaces whatever the file held. A failed open needs no check of its own: the write then does
// nothing and the stream still tests false at the end.
bool WriteFile(const std::string& path, const void* data, size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

int Usage()
{
    std::cerr << "usage: levelmap compile <level.txt> <level.map>\n"
                 "       levelmap dump <level.map> [<level.txt>]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Both commands need at least their own name and an input file, and args[1] is read below
    // before the command is looked at.
    if (args.size() < 2)
        return Usage();
    std::string input;
    if (!ReadFile(args[1], input)) {
        std::cerr << "levelmap: [" << args[1] << "] cannot be read\n";
        return 1;
    }
    // The output is opened after the compile succeeds, so a text with an error leaves an existing
    // .map as it was.
    if (args[0] == "compile" && args.size() == 3) {
        std::vector<uint8_t> bytes;
        std::string error;
        if (!LevelText::Compile(input, bytes, error)) {
            std::cerr << "levelmap: [" << args[1] << "] " << error << "\n";
            return 1;
        }
        if (!WriteFile(args[2], bytes.data(), bytes.size())) {
            std::cerr << "levelmap: [" << args[2] << "] cannot be written\n";
            return 1;
        }
        return 0;
    }
    // The count is 2 or 3 here; 2 means no output name, and the text goes to stdout.
    if (args[0] == "dump" && args.size() <= 3) {
        const std::string text = LevelText::Dump(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(input.data()), input.size()));
        if (args.size() == 2) {
            std::cout << text;
            return 0;
        }
        if (!WriteFile(args[2], text.data(), text.size())) {
            std::cerr << "levelmap: [" << args[2] << "] cannot be written\n";
            return 1;
        }
        return 0;
    }
    // Reached by an unknown command or a wrong count, such as compile without an output name, once
    // the input has been read.
    return Usage();
}
