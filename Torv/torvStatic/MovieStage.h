#pragma once
#include <string_view>

class Texman;
class SoundManager;
class InputDevice;
class FrameRateController;

// Loads, shows, hides and draws the 2D screen movies by name. Placeholder until
// the movie issues: it knows no movie and draws nothing.
class MovieStage {
public:
    bool LoadMovie(std::string_view /*name*/, std::string_view /*path*/, Texman&, SoundManager&, InputDevice&)
    {
        return false;
    }
    void ShowMovie(std::string_view /*name*/) {}
    void HideMovie(std::string_view /*name*/) {}
    void HideAll() {}
    void UnloadAll(Texman&, SoundManager&) {}
    void Render(int /*width*/, int /*height*/, FrameRateController&, Texman&, SoundManager&) {}
};
