// The compiled movie (.tfmc): the bytes as the compiled twin of a movie, which the movie
// stage looks for first, and as op codes built from memory; each movie is then used as
// the game uses one.
#include "fuzz/FuzzBodies.h"
#include "fuzz/FuzzFolder.h"
#include "fuzz/FuzzMovie.h"
#include "torvStatic/Movie/tfCompiledMovie.h"
#include "torvStatic/Movie/tfMovie.h"

void FuzzCompiledMovie(std::span<const uint8_t> bytes)
{
    FuzzMovieServices services;
    FuzzFolder::Put("Data/UI/FuzzCompiled.tfmc", bytes);
    tfMovie loaded;
    loaded.Load("Data\\UI\\FuzzCompiled.tfm", services.textures, services.sounds);
    UseMovie(loaded, services);

    tfMovie built;
    tfCompiledMovie(built, services.textures, services.sounds).Build(bytes);
    UseMovie(built, services);
}
