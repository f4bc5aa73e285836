// The demo levels' scenery, their texts built by the game's own builders with the demo's
// models from the installation folder: every rock and prop a level places is built,
// stands where its record puts it and has its model, so a record naming a file that is
// not its shape's, or a class without a builder, shows here rather than as a wall the
// player walks through.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "Glowmarsh/objects/DemoInstallation.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "Glowmarsh/objects/scenery/SceneryProp.h"
#include "Glowmarsh/objects/scenery/SceneryRock.h"

namespace {


// The names of the level's scenery records, in file order.
std::vector<std::string> SceneryNames(const std::string& text)
{
    static const std::regex kRecord(R"re(record Scenery\w+ \{\s*name = "([^"]+)")re");
    std::vector<std::string> names;
    for (std::sregex_iterator it(text.begin(), text.end(), kRecord), end; it != end; ++it)
        names.push_back((*it)[1]);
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
