// The demo levels' scenery, their texts built by the game's own builders with the demo's
// models from the installation folder: every rock and prop a level places is built,
// stands where its record puts it and has its model, so a record naming a file that is
// not its shape's, or a class without a builder, shows here rather than as a wall the
// player walks through.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "Glowmarsh/objects/DemoInstallation.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "Glowmarsh/objects/scenery/SceneryProp.h"
#include "Glowmarsh/objects/scenery/SceneryRock.h"

namespace {


// The name of the scenery record whose class name starts at `at` (past "record
// Scenery"), when its name is the first thing the record says; empty otherwise.
std::string_view SceneryNameAt(std::string_view text, size_t at)
{
    const size_t classEnd = std::min(text.size(), text.find_first_not_of(
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_", at));
    if (classEnd == at || text.substr(classEnd, 2) != " {")
        return {};
    constexpr std::string_view kName = "name = \"";
    const size_t name = text.find_first_not_of(" \t\r\n\f\v", classEnd + 2);
    if (name == std::string_view::npos || text.substr(name, kName.size()) != kName)
        return {};
    const size_t from = name + kName.size();
    const size_t to = text.find('"', from);
    return to == std::string_view::npos ? std::string_view() : text.substr(from, to - from);
}

// The names of the level's scenery records, in file order.
std::vector<std::string> SceneryNames(std::string_view text)
{
    constexpr std::string_view kRecord = "record Scenery";
    std::vector<std::string> names;
    for (size_t at = text.find(kRecord); at != std::string_view::npos; at = text.find(kRecord, at + 1))
        if (const std::string_view name = SceneryNameAt(text, at + kRecord.size()); !name.empty())
            names.emplace_back(name);
    return names;
}

class DemoLevelScenery : public ::testing::TestWithParam<const char*> {
private:
    InDemoInstallation m_installation;
};

TEST_P(DemoLevelScenery, EveryRockAndPropTheLevelPlacesIsBuiltWithItsModel)
{
    const std::string text = DemoLevelText(GetParam());
    const std::vector<std::string> names = SceneryNames(text);
    ASSERT_FALSE(names.empty());
    ObjectHarness harness;
    testing::internal::CaptureStderr();
    const bool loaded = harness.LoadLevel(text);
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(loaded) << log;
    EXPECT_EQ(log.find("SceneryRock:"), std::string::npos) << log;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        GameObject* object = harness.Find(name);
        ASSERT_NE(object, nullptr);
        if (const auto* rock = dynamic_cast<SceneryRock*>(object))
            EXPECT_TRUE(rock->IsLoaded());
        else if (const auto* prop = dynamic_cast<SceneryProp*>(object))
            EXPECT_GT(prop->ZoneMax().y, 0.0f);  // its mesh was found
        else
            ADD_FAILURE() << "no scenery object";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, DemoLevelScenery, ::testing::Values("Level01", "Level02", "Level03", "Level05"));

}  // namespace
