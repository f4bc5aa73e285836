#pragma once

// The image library (DevIL's IL and ILU), held by whoever loads, converts or saves
// images through it: the first holder starts it, the last one lets it go, so it is up
// for as long as a texture manager lives. Every Texman holds it; nobody else needs to
// start it. Game thread only, like Texman.
class ImageLibrary {
public:
    ImageLibrary();
    ~ImageLibrary();
    ImageLibrary(const ImageLibrary&) = delete;
    ImageLibrary& operator=(const ImageLibrary&) = delete;
};
