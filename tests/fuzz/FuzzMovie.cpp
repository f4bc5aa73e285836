/*
 * Puts a loaded movie through lookup, hit tests, drawing and release on one set of engine
 * services, and turns a broken promise into a line on stderr and an abort, which libFuzzer reports
 * as a crash.
 */
#include "fuzz/FuzzMovie.h"

#include "torvStatic/Movie/tfMovie.h"

#include <cstdio>
#include <cstdlib>
#include <string>

void RequireFuzz(bool kept, const char* broken)
{
    if (kept)
        return;
    std::fprintf(stderr, "fuzz: %s\n", broken);
    std::abort();
}

void RequireFuzz(const char* format, bool kept, const char* broken)
{
    if (kept)
        return;
    std::fprintf(stderr, "%s fuzz: %s\n", format, broken);
    std::abort();
}

void UseMovie(tfMovie& movie, FuzzMovieServices& services)
{
    for (const char* name : {"CONTINUE_BUTTON", "SCORE_TEXT", "CURSOR", "PROGRESS", ""}) {
        movie.ResetFindMarks();
        movie.FindElement(name);
        movie.FindNextElement(name);
    }
    movie.FindElement(movie.Name());
    std::string hit;
    // x steps over both sides of an 800 wide screen (-1 to 0, 799 to 800) and up to the largest
    // int; y goes down to the lowest, where coordinate arithmetic could overflow.
    for (const int x : {-100000, -1, 0, 57, 400, 799, 800, 2147483647})
        for (const int y : {-2147483647 - 1, 0, 33, 300, 599, 100000})
            movie.HitTest(x, y, hit, services.input);
    movie.Render(0, 800, 600, services.frameRate, services.textures, services.sounds);
    movie.Render(1, 1, 1, services.frameRate, services.textures, services.sounds);
    movie.ReleaseResources(services.textures, services.sounds);
    RequireFuzz(services.textures.EntryCount() == 0, "a released movie kept a texture");
}
