#pragma once
#include "torvStatic/Movie/tfAnimation.h"
#include "torvStatic/Movie/tfElement.h"

#include <memory>
#include <string>
#include <string_view>

// A UI movie: its name (the NAME of its MOVIE tag), its position (which moves only
// its hit tests) and its root animation. Load fills it from a movie file through the
// element factory (tfMovieBuilder). A movie that could not be read stays empty: no
// name, no elements.
class tfMovie final : public tfElement {
public:
    tfMovie();
    ~tfMovie() override;

    void Render(uint8_t paused, int screenWidth, int screenHeight, FrameRateController& frameRate,
                Texman& textures, SoundManager& sounds) override;
    void HitTest(int x, int y, std::string& out, InputDevice& input) override;
    tfShape* FindElement(std::string_view name) override;
    tfShape* FindNextElement(std::string_view name) override;
    void ReleaseResources(Texman& textures, SoundManager& sounds) override;
    void ResetFindMarks() override;

    // Fills the movie from the file: the compiled form first, then the loose file, else
    // the content archive. A file that gives no movie is said on stderr, with why.
    void Load(std::string_view path, Texman& textures, SoundManager& sounds);
    // Reads the compiled form; false when it cannot be opened or is empty.
    bool LoadCompiledMovie(std::string_view path, Texman& textures, SoundManager& sounds);

    tfAnimation* Root() const { return m_root.get(); }
    // The animation the movie draws, the one ANIMATION its MOVIE tag holds. Returns the
    // root it replaces, so that a loader whose tables may still point into it can keep it
    // until it is done.
    std::unique_ptr<tfAnimation> SetRoot(std::unique_ptr<tfAnimation> root)
    {
        m_root.swap(root);
        return root;
    }

private:
    std::string_view Fill(std::string_view path, Texman& textures, SoundManager& sounds);
    bool ReadArchivedMovie(std::string_view path, std::string& text) const;

    std::unique_ptr<tfAnimation> m_root;
};
