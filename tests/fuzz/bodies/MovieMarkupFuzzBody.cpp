// The markup movie (.tfm): the bytes as a loose movie file, loaded the way the movie
// stage loads one (read in lines of text), and as the archive's copy of a movie (cut
// into pieces from memory); each movie is then used as the game uses one.
#include "fuzz/FuzzBodies.h"
#include "fuzz/FuzzFolder.h"
#include "fuzz/FuzzMovie.h"
#include "torvStatic/Movie/TagDocument.h"
#include "torvStatic/Movie/tfMovie.h"
#include "torvStatic/Movie/tfMovieBuilder.h"

#include <string_view>

void FuzzMovieMarkup(std::span<const uint8_t> bytes)
{
    FuzzMovieServices services;
    FuzzFolder::Put("Data/UI/FuzzMarkup.tfm", bytes);
    tfMovie loose;
    loose.Load("Data\\UI\\FuzzMarkup.tfm", services.textures, services.sounds);
    UseMovie(loose, services);

    TagDocument document;
    document.Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    tfMovie archived;
    tfMovieBuilder(archived, services.textures, services.sounds).BuildFromDocument(document);
    UseMovie(archived, services);
}
