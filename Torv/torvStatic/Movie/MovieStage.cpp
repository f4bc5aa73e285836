#include "torvStatic/Movie/MovieStage.h"

#include "torvStatic/Movie/tfMovie.h"
#include "torvStatic/Movie/tfPictureAtlas.h"
#include "torvStatic/View/GlSwitches.h"

#include "Platform/LookupLog.h"

#include <algorithm>
#include <cstdio>

MovieStage::MovieStage() = default;
MovieStage::~MovieStage() = default;

void MovieStage::LoadMovie(std::string_view name, std::string_view path, Texman& textures, SoundManager& sounds,
                           InputDevice&)
{
    auto movie = std::make_unique<tfMovie>();
    movie->Load(path, textures, sounds);
    if (!name.empty())
        m_asked.emplace(name);
    if (movie->Name().empty() && !name.empty()) {
        m_unloadable.insert_or_assign(std::string(name), std::string(path));
        LookupLog::Missed("movie-file", path);
    }
    AddLoadedMovie(std::move(movie));
}

void MovieStage::AddLoadedMovie(std::unique_ptr<tfMovie> movie)
{
    m_unpacked.push_back(movie.get());
    m_loaded.push_back(std::move(movie));
    m_cursor = m_loaded.size() - 1;
}

void MovieStage::ForgetMovie(const tfMovie* movie)
{
    std::erase(m_unpacked, movie);
    for (const auto& atlas : m_atlases)
        atlas->Forget(movie);
    std::erase_if(m_atlases, [](const auto& atlas) { return atlas->ServesNone(); });
}

void MovieStage::ShowMovie(std::string_view name)
{
    if (m_loaded.empty() || IsShown(name))
        return;
    for (const auto& movie : m_loaded) {
        if (movie->Name() == name) {
            m_shown.push_back(movie.get());
            return;
        }
    }
    ReportAbsent(name);
}

// Once per name: a screen that stays black otherwise says nothing of why. A name no
// load asked for is shown as nothing, without a word: the game's screens take down and
// put back whole lists of movies, some of which a session never loads (the head-up
// display's third and fourth power-up widgets; the award scores and Continue, which a
// finale's level load shows and which only a level session loads).
void MovieStage::ReportAbsent(std::string_view name)
{
    if (!m_asked.contains(name) || !m_reportedAbsent.emplace(name).second)
        return;
    LookupLog::Missed("movie", name);
    const std::string shown(name);
    const auto unloadable = m_unloadable.find(shown);
    if (unloadable != m_unloadable.end())
        std::fprintf(stderr, "MovieStage: [%s] movie %s could not be loaded from it; nothing shown\n",
                     unloadable->second.c_str(), shown.c_str());
    else
        std::fprintf(stderr, "MovieStage: no movie named %s is loaded; nothing shown\n", shown.c_str());
}

void MovieStage::HideMovie(std::string_view name)
{
    const auto found = std::find_if(m_shown.begin(), m_shown.end(),
                                    [name](const tfMovie* movie) { return movie->Name() == name; });
    if (found != m_shown.end())
        m_shown.erase(found);
}

void MovieStage::HideAll()
{
    m_shown.clear();
}

void MovieStage::UnloadMovie(std::string_view name, Texman& textures, SoundManager& sounds)
{
    HideMovie(name);
    const auto found = std::find_if(m_loaded.begin(), m_loaded.end(),
                                    [name](const auto& movie) { return movie->Name() == name; });
    if (found == m_loaded.end())
        return;
    // A second movie of that name may still be shown: it must not keep a dangling entry.
    std::erase(m_shown, found->get());
    (*found)->ReleaseResources(textures, sounds);
    ForgetMovie(found->get());
    const auto next = m_loaded.erase(found);
    m_cursor = next == m_loaded.end() ? (m_loaded.empty() ? 0 : m_loaded.size() - 1)
                                      : static_cast<size_t>(next - m_loaded.begin());
}

void MovieStage::UnloadAll(Texman& textures, SoundManager& sounds)
{
    m_shown.clear();
    for (const auto& movie : m_loaded)
        movie->ReleaseResources(textures, sounds);
    m_loaded.clear();
    m_unpacked.clear();
    m_atlases.clear();
    m_cursor = 0;
    m_unloadable.clear();
    m_asked.clear();
    m_reportedAbsent.clear();
}

void MovieStage::HitTest(int x, int y, std::string& out, InputDevice& input)
{
    out = tfShape::kNoHit;
    if (m_shown.empty())
        return;
    const tfMovie* answered = nullptr;
    for (tfMovie* movie : m_shown) {
        movie->HitTest(x, y, out, input);
        if (out != tfShape::kNoHit) {
            answered = movie;
            break;
        }
    }
    if (answered)
        out = (answered->Name() + " | " + out).substr(0, kHitTextCapacity);
    m_lastHit = out.substr(0, kLastHitCapacity);
}

void MovieStage::Render(int screenWidth, int screenHeight, FrameRateController& frameRate, Texman& textures,
                        SoundManager& sounds)
{
    if (!m_unpacked.empty()) {
        auto atlas = std::make_unique<tfPictureAtlas>();
        if (atlas->Pack(m_unpacked, textures))
            m_atlases.push_back(std::move(atlas));
        m_unpacked.clear();
    }
    // One pass for every shown movie: the switches one leaves are held for the next.
    const GlSwitches::Pass switches;
    for (tfMovie* movie : m_shown)
        movie->Render(m_paused, screenWidth, screenHeight, frameRate, textures, sounds);
}

tfShape* MovieStage::FindElement(std::string_view movieName, std::string_view elementName)
{
    for (m_cursor = 0; m_cursor < m_loaded.size(); ++m_cursor)
        if (m_loaded[m_cursor]->Name() == movieName)
            return Found(m_loaded[m_cursor]->FindElement(elementName), movieName, elementName);
    return Found(nullptr, movieName, elementName);
}

tfShape* MovieStage::FindNextElement(std::string_view movieName, std::string_view elementName)
{
    for (; m_cursor < m_loaded.size(); ++m_cursor)
        if (m_loaded[m_cursor]->Name() == movieName)
            return Found(m_loaded[m_cursor]->FindNextElement(elementName), movieName, elementName);
    return Found(nullptr, movieName, elementName);
}

// A search that comes back empty is a missing element only when no loaded movie of
// that name has the element at all: the end of a walk over several same-named elements
// is not one.
tfShape* MovieStage::Found(tfShape* found, std::string_view movieName, std::string_view elementName) const
{
    if (found)
        return found;
    for (const auto& movie : m_loaded)
        if (movie->Name() == movieName && movie->FindElement(elementName))
            return nullptr;
    LookupLog::Missed("element", std::string(movieName) + " | " + std::string(elementName));
    return nullptr;
}

void MovieStage::ResetFindMarks()
{
    for (const auto& movie : m_loaded)
        movie->ResetFindMarks();
    m_cursor = 0;
}

bool MovieStage::IsShown(std::string_view name) const
{
    return std::any_of(m_shown.begin(), m_shown.end(),
                       [name](const tfMovie* movie) { return movie->Name() == name; });
}
