// mksound <recipe list> <output folder>
// mksound set <output folder> <set>
// Makes every sound of the list, or of an area's set (the sound files its content header
// names, see AreaSounds.h): mono Ogg Vorbis files at 22050 Hz under the folder.
#include "Platform/SoundFileWriter.h"
#include "tools/mksound/AreaSounds.h"
#include "tools/mksound/SoundRecipeList.h"
#include "tools/mksound/SoundSynth.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: mksound <recipe list> <output folder>\n"
                         "         each line: <path> <kind> <seconds> [hz]\n"
                         "       mksound set <output folder> %s\n",
                 AreaSounds::SetList().c_str());
    return 2;
}

// Reads the recipe list file; false with the reason said on stderr.
bool ReadList(const char* file, SoundRecipeList& list)
{
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "mksound: cannot read the recipe list %s\n", file);
        return false;
    }
    std::string error;
    if (!list.Parse(in, error)) {
        std::fprintf(stderr, "mksound: %s: %s\n", file, error.c_str());
        return false;
    }
    return true;
}

// An area's set; 2 for an unknown set, false with the reason said on stderr.
int ReadSet(const std::string& name, SoundRecipeList& list)
{
    std::string missing;
    const auto recipes = AreaSounds::Set(name, missing);
    if (!recipes && missing.empty())
        return Usage();
    std::string error = missing.empty() ? "" : "the set's " + missing + " has no recipe";
    if (!recipes || !list.Take(*recipes, error)) {
        std::fprintf(stderr, "mksound: set %s: %s\n", name.c_str(), error.c_str());
        return 1;
    }
    return 0;
}

int MakeAll(const SoundRecipeList& list, const fs::path& folder)
{
    SoundFileWriter writer;
    for (const SoundRecipe& recipe : list.Recipes()) {
        const fs::path file = folder / recipe.path;
        std::error_code made;
        fs::create_directories(file.parent_path(), made);
        if (!writer.WriteMonoOgg(file.string(), SoundSynth::Render(recipe), SoundSynth::kSampleRate)) {
            std::fprintf(stderr, "mksound: %s\n", writer.Error().c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    SoundRecipeList list;
    if (argc == 4 && std::string(argv[1]) == "set") {
        if (const int refused = ReadSet(argv[3], list))
            return refused;
        return MakeAll(list, argv[2]);
    }
    if (argc != 3)
        return Usage();
    if (!ReadList(argv[1], list))
        return 1;
    return MakeAll(list, argv[2]);
}
