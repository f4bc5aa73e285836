#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class FrameRateController;
class InputDevice;
class SoundManager;
class Texman;
class tfMovie;
class tfPictureAtlas;
class tfShape;

// The one program-wide keeper of UI movies. Game code never holds a movie: it loads,
// shows, hides, draws, hit-tests and edits movies by the NAME in their files. Movie
// names compare exactly; with two loaded movies of one name, every operation acts on
// the first.
//
// Shown movies are drawn in show order (the last shown on top) but asked for hits in
// the same order, so of two overlapping movies the one shown first answers.
//
// The movies loaded since the last draw share one texture for the pictures of their
// textured rectangles (tfPictureAtlas), made at that draw: the HUD's movies, loaded
// together, then draw without changing the bound texture between pictures.
class MovieStage {
public:
    static constexpr size_t kLastHitCapacity = 99;
    static constexpr size_t kHitTextCapacity = 255;

    MovieStage();
    ~MovieStage();
    MovieStage(const MovieStage&) = delete;
    MovieStage& operator=(const MovieStage&) = delete;

    // Loads the file into a new movie and keeps it, whatever the load achieved. The
    // movie is known by its own NAME; the name asked for only lets ShowMovie say which
    // file failed when the load gave no movie. The input device is not used.
    void LoadMovie(std::string_view name, std::string_view path, Texman& textures, SoundManager& sounds,
                   InputDevice& input);
    // A name no loaded movie has shows nothing and is said on stderr, once per name.
    void ShowMovie(std::string_view name);
    void HideMovie(std::string_view name);
    void HideAll();
    void UnloadMovie(std::string_view name, Texman& textures, SoundManager& sounds);
    void UnloadAll(Texman& textures, SoundManager& sounds);
    // Leaves "MOVIE | ELEMENT" in out for the element under (x, y) of the virtual
    // screen, or tfShape::kNoHit.
    void HitTest(int x, int y, std::string& out, InputDevice& input);
    void Render(int screenWidth, int screenHeight, FrameRateController& frameRate, Texman& textures,
                SoundManager& sounds);
    void Pause() { m_paused = 1; }
    void Resume() { m_paused = 0; }
    tfShape* FindElement(std::string_view movieName, std::string_view elementName);
    // Continues from the movie the last search stopped at; call ResetFindMarks first.
    tfShape* FindNextElement(std::string_view movieName, std::string_view elementName);
    void ResetFindMarks();
    bool IsShown(std::string_view name) const;

    const std::string& LastHitText() const { return m_lastHit; }
    size_t LoadedCount() const { return m_loaded.size(); }
    size_t ShownCount() const { return m_shown.size(); }

protected:
    // Takes a movie already built, as LoadMovie does once it has loaded one. For a
    // stage filled other than from files: tests, through a subclass.
    void AddLoadedMovie(std::unique_ptr<tfMovie> movie);

private:
    std::string m_lastHit;
    uint8_t m_paused = 0;
    std::vector<std::unique_ptr<tfMovie>> m_loaded;  // load order; owned
    size_t m_cursor = 0;                             // search position in m_loaded; size() is past the tail
    std::vector<tfMovie*> m_shown;                   // show order; borrowed from m_loaded
    std::vector<tfMovie*> m_unpacked;                // loaded since the last draw; borrowed
    std::vector<std::unique_ptr<tfPictureAtlas>> m_atlases;  // each while a movie it serves lives
    std::map<std::string, std::string> m_unloadable; // name asked for -> file that gave no movie
    std::set<std::string, std::less<>> m_asked;  // every name a load asked for
    std::set<std::string, std::less<>> m_reportedAbsent;

    void ReportAbsent(std::string_view name);
    // What a movie leaving the stage leaves behind: its place among those to pack and in
    // the atlas it drew from, which goes with the last movie it served.
    void ForgetMovie(const tfMovie* movie);
    // `found`, after noting a search for an element no movie of that name has.
    tfShape* Found(tfShape* found, std::string_view movieName, std::string_view elementName) const;
};
