// mkseq <file> <speed> <seconds> <spacing> <steps>...
// Writes a sequence game's .seq file: the three numbers, then the steps, each argument
// on a line of its own (a blank inside an argument is a gap in the sequence).
#include "tools/mkseq/SeqWriter.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: mkseq <file> <speed> <seconds> <spacing> <steps>...\n"
                             "  steps: U D R L arrows, 1 smiley, 2 unhappy face, K doom, blank a gap\n");
        return 2;
    }
    std::string steps;
    for (int i = 5; i < argc; ++i)
        steps += std::string("\n") + argv[i];
    const std::vector<uint8_t> bytes =
        SeqWriter::Write(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), steps);
    if (bytes.empty()) {
        std::fprintf(stderr, "mkseq: each number must fit in four characters\n");
        return 1;
    }
    const std::filesystem::path file(argv[1]);
    std::error_code made;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), made);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "mkseq: [%s] could not be written\n", argv[1]);
        return 1;
    }
    return 0;
}
