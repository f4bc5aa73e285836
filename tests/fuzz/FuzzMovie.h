#pragma once
// What the movie, compiled movie and font bodies share: the engine services a movie
// takes, built without a window or a sound device, and what the game then does with a
// loaded movie.
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/Sound/SoundManager.h"
#include "torvStatic/Textures/Texman.h"

class tfMovie;

struct FuzzMovieServices {
    Texman textures;
    SoundManager sounds;
    InputDevice input;
    FrameRateController frameRate;
};

// Finds the movie's elements by the names game code asks for, hit-tests it over the
// virtual screen and past its edges, draws it twice (running, then paused: with no
// OpenGL context the drawing calls do nothing and the arithmetic around them runs), and
// gives back its resources, after which the texture manager must hold nothing.
void UseMovie(tfMovie& movie, FuzzMovieServices& services);

// Stops the run with a message when a body finds what it read broken.
void RequireFuzz(bool kept, const char* broken);
// The same, the message led by the format's name: "<format> fuzz: <broken>".
void RequireFuzz(const char* format, bool kept, const char* broken);
