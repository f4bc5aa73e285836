// tfmc in.tfm [out.tfmc]: compiles a movie; the output defaults to the input's name
// with "c" appended, where the game looks for it.
#include "tools/tfmc/MovieCompiler.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: tfmc movie.tfm [compiled file]\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "tfmc: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string markup{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string warnings;
    const auto bytes = CompileMovie(markup, warnings);
    std::fputs(warnings.c_str(), stderr);
    const std::string outPath = argc == 3 ? argv[2] : std::string(argv[1]) + "c";
    std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "tfmc: cannot write %s\n", outPath.c_str());
        return 1;
    }
    return 0;
}
