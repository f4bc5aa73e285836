// Every UI movie of the demo content as the build installs it. An animation pairs the
// elements of two key frames by name, so two elements of one key frame under the same
// name are drawn as one element gliding between both places: every row of a table then
// shows every row's label on top of each other.
#include "BuildPaths.h"
#include "torvStatic/Movie/TagDocument.h"

#include <gtest/gtest.h>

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

}  // namespace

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
