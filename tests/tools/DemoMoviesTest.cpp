// Every UI movie of the demo content as the build installs it, and the pictures they
// show. An animation pairs the
// elements of two key frames by name, so two elements of one key frame under the same
// name are drawn as one element gliding between both places: every row of a table then
// shows every row's label on top of each other.
#include "BuildPaths.h"
#include "PngPixels.h"
#include "torvStatic/Movie/TagDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kInstalled = fs::path(GLOWMARSH_INSTALL_DIR) / "Data";

// The name an element gives itself: the value of its NAME child.
const TagNode* NameOf(const TagDocument& document, const TagNode& element)
{
    for (const auto& node : document.Nodes())
        if (node->parent == &element && node->name == "NAME")
            return node.get();
    return nullptr;
}

// "<movie file>, key frame <n>: <name> x<count>" for each name a key frame holds twice.
std::vector<std::string> NamesTwiceInAKeyFrame(const fs::path& file)
{
    TagDocument document;
    if (!document.ReadFile(file.string()))
        return {file.string() + ": cannot be read"};
    std::map<const TagNode*, std::map<std::string, int>> namesByKeyFrame;
    for (const auto& node : document.Nodes())
        if (node->parent && node->parent->name == "ANIMKEYFRAME" && node->hasChildren)
            if (const TagNode* name = NameOf(document, *node))
                ++namesByKeyFrame[node->parent][name->value];
    std::vector<std::string> twice;
    for (const auto& [keyFrame, names] : namesByKeyFrame) {
        const TagNode* frame = nullptr;
        for (const auto& node : document.Nodes())
            if (node->parent == keyFrame && node->name == "FRAME")
                frame = node.get();
        for (const auto& [name, count] : names)
            if (count > 1)
                twice.push_back(file.filename().string() + ", key frame " + (frame ? frame->value : "?") + ": " +
                                name + " x" + std::to_string(count));
    }
    return twice;
}

// The values of every `tag` in the movie, in file order.
std::vector<std::string> ValuesOf(const fs::path& file, const std::string& tag)
{
    TagDocument document;
    std::vector<std::string> values;
    if (!document.ReadFile(file.string()))
        return values;
    for (const auto& node : document.Nodes())
        if (node->name == tag)
            values.push_back(node->value);
    return values;
}

// A game path as "Data\UI\...\x.png" under the installation folder.
fs::path Installed(std::string gamePath)
{
    for (char& c : gamePath)
        if (c == '\\')
            c = '/';
    return fs::path(GLOWMARSH_INSTALL_DIR) / gamePath;
}

// The one picture a movie fills a shape with; empty when it has none or several.
std::string OnlyPicture(const fs::path& movie)
{
    std::vector<std::string> pictures = ValuesOf(movie, "TEXTURENAME");
    std::sort(pictures.begin(), pictures.end());
    pictures.erase(std::unique(pictures.begin(), pictures.end()), pictures.end());
    return pictures.size() == 1 ? pictures[0] : std::string();
}

}  // namespace

// A picture a movie names and the build does not make leaves its shape blank.
TEST(DemoMovies, EveryPictureAMovieShowsIsInstalled)
{
    int pictures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kInstalled)) {
        if (entry.path().extension() != ".tfm")
            continue;
        for (const std::string& picture : ValuesOf(entry.path(), "TEXTURENAME")) {
            ++pictures;
            EXPECT_TRUE(fs::exists(Installed(picture))) << entry.path().filename() << " shows " << picture;
        }
    }
    EXPECT_GT(pictures, 0);
}

// The story's pages tell the story in a picture and words; the medals of the win screen
// and of the mission's medal screen are round medals on a ribbon, not squares: clear at
// the corners beside the disc, solid in its middle.
TEST(DemoMovies, StoryPagesAndMedalsShowTheirPictures)
{
    for (const char* page : {"Page1.tfm", "Page2.tfm"}) {
        SCOPED_TRACE(page);
        const fs::path movie = kInstalled / "Levels/Story" / page;
        const std::string picture = OnlyPicture(movie);
        ASSERT_FALSE(picture.empty());
        PngPixels pixels;
        ASSERT_TRUE(pixels.Load(Installed(picture).string(), PngPixels::Order::TopFirst));
        EXPECT_GE(pixels.width, 256);
        size_t words = 0;
        for (const std::string& text : ValuesOf(movie, "TEXT"))
            words += text.empty() ? 0 : 1;
        EXPECT_GE(words, 2u * 3u) << "a title and lines of story in both key frames";
    }
    for (const char* medal : {"Bronze", "Silver", "Gold", "Green"})
        for (const char* screen : {"ZEP_Medal_", "ZEP_Mission_"}) {
            const std::string name = std::string(screen) + medal + ".tfm";
            SCOPED_TRACE(name);
            const std::string picture = OnlyPicture(kInstalled / "UI/Common" / name);
            ASSERT_FALSE(picture.empty());
            PngPixels pixels;
            ASSERT_TRUE(pixels.Load(Installed(picture).string(), PngPixels::Order::TopFirst));
            const int w = pixels.width, h = pixels.height;
            EXPECT_EQ(pixels.At(1, h - 2)[3], 0) << "bottom-left corner";
            EXPECT_EQ(pixels.At(w - 2, h - 2)[3], 0) << "bottom-right corner";
            EXPECT_EQ(pixels.At(w / 2, h * 13 / 20)[3], 255) << "the disc's middle";
        }
}

TEST(DemoMovies, EachKeyFrameNamesEachElementOnce)
{
    ASSERT_TRUE(fs::exists(kInstalled / "UI")) << "the demo content is not built";
    int movies = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kInstalled / "UI")) {
        if (entry.path().extension() != ".tfm")
            continue;
        ++movies;
        for (const std::string& twice : NamesTwiceInAKeyFrame(entry.path()))
            ADD_FAILURE() << twice;
    }
    EXPECT_GT(movies, 10) << "the demo's screens and head-up display";
}
