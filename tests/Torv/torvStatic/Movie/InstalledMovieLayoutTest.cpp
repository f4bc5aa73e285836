// Every movie the demo build installs, loose, compiled or in the content archive, read
// by the movie code the game uses and played through frame by frame: no text is cut
// (off the screen, or by its own clip box) and none lies under another element, over a
// text or half over a picture or panel. The texts are measured with the font each one
// names. Movies the game shows together (the head-up display and what is drawn over
// it) are also checked as one screen. A movie added to the build is found here without
// a word in this file.
#include "BuildPaths.h"
#include "torvStatic/Archive/FileArchiveSource.h"
#include "torvStatic/Archive/RarArchiveReader.h"
#include "torvStatic/Movie/tfAnimKeyFrame.h"
#include "torvStatic/Movie/tfAnimation.h"
#include "torvStatic/Movie/tfMovie.h"
#include "torvStatic/Movie/tfMultiLineText.h"
#include "torvStatic/Movie/tfShape2DLine.h"
#include "torvStatic/Movie/tfShape2DText.h"
#include "torvStatic/Sound/SoundManager.h"
#include "torvStatic/Textures/Texman.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr float kScreenWidth = 800, kScreenHeight = 600;
// Below this alpha an element is taken as not yet (or no longer) seen.
constexpr float kSeen = 0.05f;
// Boxes that overlap by less than this in either direction only touch.
constexpr float kTouch = 1.0f;

// Texts the game fills while it runs, with the longest line the demo writes there;
// any other text left empty in its movie is measured with a short number, the least
// the game writes into one.
struct GameText {
    const char* element;
    const char* longest;
};
constexpr GameText kGameTexts[] = {
    {"MAP_HEADING", "The Obstacle Gallery"},
    {"MAP_OBJ_TEXT1", "- Get past every obstacle in the gallery"},
    {"MAP_OBJ_TEXT2", "- Climb the rock slope to the balloon, dodging the rolling rocks"},
    {"MAP_OBJ_TEXT3", "- Mind the broken entry at the crossroads"},
    {"MAP_OBJ_TEXTB", "- Reach the end without a scratch"},
};
constexpr const char* kShortNumber = "0000";

// Screens made of several movies: the head-up display stays up under each of these.
constexpr const char* kHeadUpDisplay[] = {
    "UI/InGameGUI/ZEP_INGAMEGUI_BOTTOMBAR", "UI/InGameGUI/ZEP_INGAMEGUI_HEART", "UI/InGameGUI/ZEP_INGAMEGUI_TIME",
    "UI/InGameGUI/ZEP_INGAMEGUI_PU1",       "UI/InGameGUI/ZEP_INGAMEGUI_PU2",   "UI/InGameGUI/ZEP_INGAMEGUI_POINTS",
    "UI/InGameGUI/ZEP_INGAMEGUI_RADAR",
};
constexpr const char* kOverHeadUpDisplay[] = {"UI/Map/ZEP_MAP_TEXT", "UI/InGameGUI/ZEP_INGAMEGUI_MESSAGE"};

struct Box {
    float left = 0, bottom = 0, right = 0, top = 0;

    bool Overlaps(const Box& o) const
    {
        return std::min(right, o.right) - std::max(left, o.left) >= kTouch &&
               std::min(top, o.top) - std::max(bottom, o.bottom) >= kTouch;
    }
    bool Contains(const Box& o) const
    {
        return o.left >= left - kTouch && o.right <= right + kTouch && o.bottom >= bottom - kTouch &&
               o.top <= top + kTouch;
    }
    Box Clipped(const Box& o) const
    {
        return {std::max(left, o.left), std::max(bottom, o.bottom), std::min(right, o.right), std::min(top, o.top)};
    }
    bool Empty() const { return right - left < kTouch || top - bottom < kTouch; }
};
constexpr Box kScreen{0, 0, kScreenWidth, kScreenHeight};

// An element as it is drawn at one moment, in drawing order.
struct Painted {
    std::string movie, name;
    bool text = false;
    std::string cut;  // why its text is cut, if it is
    Box box;
};

std::string Describe(const Box& b)
{
    std::ostringstream out;
    out << "(" << std::lround(b.left) << "," << std::lround(b.bottom) << ")-(" << std::lround(b.right) << ","
        << std::lround(b.top) << ")";
    return out.str();
}

float Lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

bool SameName(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

tfShape* PartnerOf(const tfShape& element, const tfAnimKeyFrame& next)
{
    for (const auto& candidate : next.Elements())
        if (SameName(candidate->Name(), element.Name()))
            return candidate.get();
    return nullptr;
}

// What a one-line text shows: its own text, or what the game writes into it.
std::string ShownText(const tfShape2DText& text)
{
    if (!text.Text().empty())
        return text.Text();
    for (const GameText& filled : kGameTexts)
        if (SameName(text.Name(), filled.element))
            return filled.longest;
    return kShortNumber;
}

Box Aligned(uint8_t alignment, float x, float y, float w, float h)
{
    Box box;
    tfShape::AlignedCorner(alignment, x, y, w, h, box.left, box.bottom);
    box.right = box.left + w;
    box.top = box.bottom + h;
    return box;
}

// Where a multi-line text's lines reach, laid out as it draws them, when it has any.
std::string MultiLineCut(tfMultiLineText& text, const Box& clip)
{
    if (text.Lines().empty())
        return {};
    const float heightA = static_cast<float>(text.Glyphs().Of('A').h);
    const float first = text.FirstBaseline();
    const float last = first - static_cast<float>(text.Lines().size() - 1) * 5.0f * heightA / 9.0f;
    if (first + 5.0f * heightA / 7.0f > clip.top + kTouch || last < clip.bottom - kTouch)
        return "its lines reach " + std::to_string(std::lround(last)) + " to " +
               std::to_string(std::lround(first + 5.0f * heightA / 7.0f)) + " past its clip box " + Describe(clip);
    return {};
}

// One element at blend `t` between its key frame and its partner in the next.
void AddPainted(tfShape& element, tfShape& partner, float t, const std::string& movie, std::vector<Painted>& out)
{
    Painted painted;
    painted.movie = movie;
    painted.name = element.Name();
    const float x = Lerp(element.X(), partner.X(), t), y = Lerp(element.Y(), partner.Y(), t);
    const float lineAlpha = Lerp(element.LineColour()[3], partner.LineColour()[3], t);
    const float fillAlpha = Lerp(element.FillColour()[3], partner.FillColour()[3], t);
    if (tfShape2DText* text = element.AsText()) {
        if (lineAlpha < kSeen)
            return;
        const std::string shown = ShownText(*text);
        if (text->Glyphs().Of('A').h <= 0)
            painted.cut = "its font " + text->FontName() + " is missing";
        painted.text = true;
        painted.name += " \"" + shown + "\"";
        painted.box = Aligned(element.Alignment(), x, y, text->Glyphs().MeasureText(shown), text->Glyphs().TextHeight(shown));
        if (!kScreen.Contains(painted.box))
            painted.cut = "it runs off the screen";
        out.push_back(painted);
        return;
    }
    const float w = Lerp(element.Width(), partner.Width(), t), h = Lerp(element.Height(), partner.Height(), t);
    if (tfMultiLineText* text = element.AsMultiLineText()) {
        if (lineAlpha < kSeen)
            return;
        painted.text = true;
        painted.box = {x - w / 2, y - h / 2, x + w / 2, y + h / 2};  // the clip box it draws in
        painted.cut = MultiLineCut(*text, painted.box);
        out.push_back(painted);
        return;
    }
    if (dynamic_cast<tfShape2DLine*>(&element)) {
        if (element.LineStyle() == tfShape::LINE_NONE || lineAlpha < kSeen)
            return;
        float points[4];
        for (int i = 0; i < 4; ++i)
            points[i] = Lerp(element.Blended(3 + i), partner.Blended(3 + i), t);
        painted.box = {std::min(points[0], points[2]), std::min(points[1], points[3]), std::max(points[0], points[2]),
                       std::max(points[1], points[3])};
        out.push_back(painted);
        return;
    }
    const bool filled = element.FillStyle() != tfShape::FILL_NONE && fillAlpha >= kSeen;
    const bool outlined = element.LineStyle() != tfShape::LINE_NONE && lineAlpha >= kSeen;
    if (!filled && !outlined)
        return;
    painted.box = Aligned(element.Alignment(), x, y, w, h);
    out.push_back(painted);
}

// The elements an animation draws at its frame `frame` (1 on its first), in order.
void Collect(tfAnimation& animation, float frame, const std::string& movie, std::vector<Painted>& out)
{
    const auto& keyFrames = animation.KeyFrames();
    if (keyFrames.empty())
        return;
    if (animation.PlayMode() == tfAnimation::ANIM_PLAY_LOOP && animation.FrameCount() > 0)
        frame = std::fmod(frame - 1, static_cast<float>(animation.FrameCount())) + 1;
    size_t from = keyFrames.size();
    for (size_t k = 0; k < keyFrames.size(); ++k)
        if (static_cast<float>(keyFrames[k]->Frame()) <= frame)
            from = k;
    if (from == keyFrames.size())
        return;
    tfAnimKeyFrame& start = *keyFrames[from];
    tfAnimKeyFrame* next = from + 1 < keyFrames.size() ? keyFrames[from + 1].get() : nullptr;
    const float span = next ? static_cast<float>(next->Frame() - start.Frame()) : 0.0f;
    const float t = span > 0 ? (frame - static_cast<float>(start.Frame())) / span : 0.0f;
    for (const auto& element : start.Elements()) {
        tfShape* partner = next ? PartnerOf(*element, *next) : element.get();
        if (!partner)
            continue;  // drawn only with a partner to blend towards
        if (tfAnimation* inner = element->AsAnimation())
            Collect(*inner, frame - static_cast<float>(start.Frame()) + 1, movie, out);
        else
            AddPainted(*element, *partner, t, movie, out);
    }
}

// What is wrong with one moment of a screen: one line a fault, kept under the pair it
// concerns, so a fault that lasts many frames is told once, as first seen.
using Faults = std::map<std::string, std::string>;
void FindFaults(const std::vector<Painted>& screen, Faults& faults)
{
    for (size_t i = 0; i < screen.size(); ++i) {
        const Painted& text = screen[i];
        if (!text.text)
            continue;
        const std::string key = text.movie + ": " + text.name;
        const std::string who = key + " " + Describe(text.box);
        if (!text.cut.empty())
            faults.emplace(key, who + " is cut: " + text.cut);
        const Box seen = text.box.Clipped(kScreen);
        for (size_t j = 0; j < screen.size(); ++j) {
            const Painted& other = screen[j];
            if (j == i || !seen.Overlaps(other.box.Clipped(kScreen)))
                continue;
            const std::string whom = other.movie + ": " + other.name;
            const std::string pair = key + " / " + whom;
            const std::string where = whom + " " + Describe(other.box);
            // A veil over the whole screen (a fade) darkens the text with everything else.
            if (j > i && !other.box.Contains(kScreen))
                faults.emplace(pair, who + " lies under " + where);
            else if (j < i && other.text)
                faults.emplace(pair, who + " lies over the text " + where);
            else if (j < i && !other.box.Contains(text.box))
                faults.emplace(pair, who + " lies over part of " + where);
        }
    }
}

// Runs into the installation folder for as long as it lives, as the game runs there.
class InInstallation {
public:
    InInstallation() : m_previous(fs::current_path()) { fs::current_path(GLOWMARSH_INSTALL_DIR); }
    ~InInstallation() { fs::current_path(m_previous); }
    InInstallation(const InInstallation&) = delete;
    InInstallation& operator=(const InInstallation&) = delete;

private:
    fs::path m_previous;
};

// Every movie of the installation by its file name under Data/ without extension
// ("UI/Map/ZEP_MAP_TEXT"): markup, compiled markup and the content archive's.
std::set<std::string> InstalledMovies()
{
    std::set<std::string> movies;
    const fs::path data = fs::path(GLOWMARSH_INSTALL_DIR) / "Data";
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".tfm" || extension == ".tfmc"))
            movies.insert(fs::relative(entry.path(), data).replace_extension().generic_string());
    }
    FileArchiveSource archive(".\\Data.ccf");
    std::vector<RarEntryInfo> entries;
    if (archive.IsOpen() && RarArchiveReader(archive).List(entries))
        for (const RarEntryInfo& entry : entries) {
            std::string name = entry.name;
            std::replace(name.begin(), name.end(), '\\', '/');
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tfm") == 0 && name.rfind("Data/", 0) == 0)
                movies.insert(name.substr(5, name.size() - 9));
        }
    return movies;
}

class InstalledMovieLayout : public testing::Test {
protected:
    ~InstalledMovieLayout() override
    {
        for (auto& [name, movie] : m_movies)
            movie->ReleaseResources(m_textures, m_sounds);
    }

    tfMovie& Movie(const std::string& name)
    {
        std::unique_ptr<tfMovie>& movie = m_movies[name];
        if (!movie) {
            movie = std::make_unique<tfMovie>();
            std::string path = "Data\\" + name + ".tfm";
            std::replace(path.begin(), path.end(), '/', '\\');
            movie->Load(path, m_textures, m_sounds);
        }
        return *movie;
    }

    // The faults of a screen of movies shown together, started together and played to
    // the end of the longest.
    Faults ScreenFaults(const std::vector<std::string>& names)
    {
        unsigned frames = 1;
        for (const std::string& name : names)
            if (tfAnimation* root = Movie(name).Root())
                frames = std::max(frames, root->FrameCount());
        Faults faults;
        for (unsigned frame = 1; frame <= frames; ++frame) {
            std::vector<Painted> screen;
            for (const std::string& name : names)
                if (tfAnimation* root = Movie(name).Root())
                    Collect(*root, static_cast<float>(frame), name, screen);
            FindFaults(screen, faults);
        }
        return faults;
    }

    InInstallation m_inInstallation;
    Texman m_textures;
    SoundManager m_sounds;
    std::map<std::string, std::unique_ptr<tfMovie>> m_movies;
};

std::string Lines(const Faults& faults)
{
    std::string all;
    for (const auto& [pair, fault] : faults)
        all += "\n  " + fault;
    return all;
}

TEST_F(InstalledMovieLayout, EveryMovieShowsItsTextsWholeAndUncovered)
{
    const std::set<std::string> movies = InstalledMovies();
    ASSERT_GT(movies.size(), 50u) << "the demo content is not built";
    Faults faults;
    for (const std::string& name : movies) {
        tfMovie& movie = Movie(name);
        EXPECT_NE(movie.Root(), nullptr) << name << " gives no movie";
        faults.merge(ScreenFaults({name}));
    }
    EXPECT_TRUE(faults.empty()) << Lines(faults);
}

TEST_F(InstalledMovieLayout, WhatTheGameDrawsOverTheHeadUpDisplayLeavesItClear)
{
    const std::set<std::string> movies = InstalledMovies();
    std::vector<std::string> hud;
    for (const char* name : kHeadUpDisplay)
        if (movies.count(name))
            hud.push_back(name);
    ASSERT_FALSE(hud.empty()) << "the demo content is not built";
    for (const char* overlay : kOverHeadUpDisplay) {
        SCOPED_TRACE(overlay);
        ASSERT_TRUE(movies.count(overlay));
        std::vector<std::string> screen = hud;
        screen.push_back(overlay);
        const Faults faults = ScreenFaults(screen);
        EXPECT_TRUE(faults.empty()) << Lines(faults);
    }
}

}  // namespace
