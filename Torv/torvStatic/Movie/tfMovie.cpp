/*
 * Loads a UI movie and passes drawing, hit tests, name searches and resource release on to the
 * root animation it owns. Load tries the compiled form, the loose file and the content archive in
 * turn; markup goes through TagDocument into tfMovieBuilder, which hands the finished animation
 * back through SetRoot. Without a root, drawing and hit tests do nothing and a search can match
 * only the movie's own name, so an object whose load failed can still be called. ReleaseResources
 * has to run while the texture and sound managers exist.
 */
#include "torvStatic/Movie/tfMovie.h"

#include "Platform/GameFile.h"
#include "torvStatic/Archive/rarfile.h"
#include "torvStatic/Movie/TagDocument.h"
#include "torvStatic/Movie/tfCompiledMovie.h"
#include "torvStatic/Movie/tfMovieBuilder.h"
#include "torvStatic/Maths/SaturatingInt.h"
#include "torvStatic/View/GlSwitches.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* kArchive = "Data.ccf";

}  // namespace

tfMovie::tfMovie()
{
    m_width = 800.0f;
    m_height = 600.0f;
}

tfMovie::~tfMovie() = default;

void tfMovie::Render(uint8_t paused, int screenWidth, int screenHeight, FrameRateController& frameRate,
                     Texman& textures, SoundManager& sounds)
{
    // The elements' switches reach OpenGL only as their draws need them.
    const GlSwitches::Pass switches;
    if (m_root)
        m_root->Render(paused, screenWidth, screenHeight, frameRate, textures, sounds);
}

// The movie's position moves only its hit tests, not its drawing.
void tfMovie::HitTest(int x, int y, std::string& out, InputDevice& input)
{
    if (m_hitTest == 0 || !m_root)
        return;
    // Turns the point into the root's coordinates. The position loses its fraction first, so x 110
    // with m_x 10.5 becomes 100, and the subtraction stops at the int limits instead of wrapping.
    m_root->HitTest(SubtractSaturated(x, TruncateToInt(m_x)), SubtractSaturated(y, TruncateToInt(m_y)), out, input);
}

tfShape* tfMovie::FindElement(std::string_view name)
{
    if (m_name == name)
        return this;
    return m_root ? m_root->FindElement(name) : nullptr;
}

tfShape* tfMovie::FindNextElement(std::string_view name)
{
    if (m_name == name)
        return this;
    return m_root ? m_root->FindNextElement(name) : nullptr;
}

void tfMovie::ReleaseResources(Texman& textures, SoundManager& sounds)
{
    // The elements give their textures and sounds back before they are deleted, because deletion
    // by reset passes them no managers.
    if (m_root)
        m_root->ReleaseResources(textures, sounds);
    m_root.reset();
}

void tfMovie::ResetFindMarks()
{
    if (m_root)
        m_root->ResetFindMarks();
}

void tfMovie::Load(std::string_view path, Texman& textures, SoundManager& sounds)
{
    // A view is enough for the reason, as Fill returns string literals or an empty view.
    std::string_view failure = Fill(path, textures, sounds);
    if (failure.empty() && Name().empty())
        failure = "holds no movie: no MOVIE tag with a NAME";
    else if (failure.empty() && !m_root)
        failure = "holds no ANIMATION to draw";
    if (!failure.empty())
        std::fprintf(stderr, "tfMovie: [%.*s] %.*s\n", static_cast<int>(path.size()), path.data(),
                     static_cast<int>(failure.size()), failure.data());
}

// Why nothing could be read, or empty when a file was read (whatever it held).
std::string_view tfMovie::Fill(std::string_view path, Texman& textures, SoundManager& sounds)
{
    // The compiled form, the name with a "c" appended, is looked for first, on disk only.
    if (LoadCompiledMovie(std::string(path) + "c", textures, sounds))
        return {};
    TagDocument document;
    FILE* file = OpenGameFile(path, "rb");
    // Opened only to learn whether the file is there. A loose file that opens but fails in
    // ReadFile ends the load; the archive is tried only when the open fails.
    if (file) {
        std::fclose(file);
        if (!document.ReadFile(path))
            return "cannot be read";
    } else {
        std::string text;
        if (!ReadArchivedMovie(path, text))
            return "is neither on disk nor in the content archive";
        document.Parse(text);
    }
    tfMovieBuilder(*this, textures, sounds).BuildFromDocument(document);
    document.Clear();
    return {};
}

bool tfMovie::LoadCompiledMovie(std::string_view path, Texman& textures, SoundManager& sounds)
{
    return tfCompiledMovie(*this, textures, sounds).LoadFile(path);
}

// Movies not on disk come from the content archive "Data.ccf".
bool tfMovie::ReadArchivedMovie(std::string_view path, std::string& text) const
{
    const std::string name(path);
    uint8_t* buffer = nullptr;
    uint32_t size = 0;
    if (ExtractArchiveFile(&buffer, &size, name.c_str(), kArchive, "") == 0 || !buffer)
        return false;
    // The size bounds the copy, so a zero byte in the file does not cut the text short.
    text.assign(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return true;
}
