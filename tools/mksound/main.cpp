// mksound <recipe list> <output folder>
// Makes every sound of the list: mono Ogg Vorbis files at 22050 Hz under the folder.
#include "Platform/SoundFileWriter.h"
#include "tools/mksound/SoundRecipeList.h"
#include "tools/mksound/SoundSynth.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: mksound <recipe list> <output folder>\n"
                             "  each line: <path> <kind> <seconds> [hz]\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "mksound: cannot read the recipe list %s\n", argv[1]);
        return 1;
    }
    SoundRecipeList list;
    std::string error;
    if (!list.Parse(in, error)) {
        std::fprintf(stderr, "mksound: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    SoundFileWriter writer;
    for (const SoundRecipe& recipe : list.Recipes()) {
        const fs::path file = fs::path(argv[2]) / recipe.path;
        std::error_code made;
        fs::create_directories(file.parent_path(), made);
        if (!writer.WriteMonoOgg(file.string(), SoundSynth::Render(recipe), SoundSynth::kSampleRate)) {
            std::fprintf(stderr, "mksound: %s\n", writer.Error().c_str());
            return 1;
        }
    }
    return 0;
}
