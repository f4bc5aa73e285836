#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

class GameObjectManager;
class Level;
class SessionHero;
class tfMovie;
struct EngineServices;

// The level map the hero's Map key opens: the objects' outlines drawn by the manager's
// map pass into a framed rectangle in the middle of the screen, turned with the hero,
// with black fades around it and a private movie of texts (the level's name and its
// objectives) over it. The game flow owns one for the whole run; a level session
// loads its movie and fades at the start and gives them back at the end.
class MapScreen final {
public:
    static constexpr std::string_view kTextMovieFile = "Data\\UI\\Map\\ZEP_MAP_TEXT.tfm";

    // One fade texture and the quad of the virtual 800 x 600 screen it covers.
    struct Fade {
        std::string_view name;
        std::string_view file;
        float left, bottom, right, top;
    };
    static const std::array<Fade, 4> kFades;

    MapScreen();
    ~MapScreen();
    MapScreen(const MapScreen&) = delete;
    MapScreen& operator=(const MapScreen&) = delete;

    // Before the level loads: the text movie, not on the movie stage.
    void LoadTextMovie(const EngineServices& services);
    // After it has loaded: the heading and objective lines from the level's header.
    void FillTexts(const Level& level);
    void LoadFades(const EngineServices& services);
    void Release(const EngineServices& services);

    // Once per play frame. Closes the map during a cinematic; while the manager's map
    // pass is enabled, draws the map around the hero and the frame over it.
    void Draw(const EngineServices& services, GameObjectManager& manager, SessionHero* hero, int width, int height,
              bool paused);

    // Null before LoadTextMovie and after Release.
    tfMovie* TextMovie() const { return m_textMovie.get(); }
    uint32_t FadeGlName(size_t fade) const { return m_fades.at(fade).glName; }

private:
    struct FadeTexture {
        int32_t id = 0;
        uint32_t glName = 0;
    };

    void DrawMapPass(const EngineServices& services, GameObjectManager& manager, SessionHero* hero, int width,
                     int height) const;
    void DrawFrame(const EngineServices& services, int width, int height, bool paused) const;

    std::unique_ptr<tfMovie> m_textMovie;
    std::array<FadeTexture, 4> m_fades{};
};
