// The fan drawn in a real GL context, seen from straight above, with see-through
// blades and shield: the housing shows through them whether or not the hero's shadow
// lies on the fan, which then draws the housing in its blended pass as the shadow's mask.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Base/Content/DeviceContent.h"
#include "Glowmarsh/objects/MadeModels.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "Glowmarsh/objects/devices/JumpPlatformFan.h"
#include "Glowmarsh/objects/paths/PathFiles.h"
#include "Glowmarsh/objects/paths/TopView.h"
#include "Torv/torvStatic/View/GlTestWindow.h"
#include "support/InstallationFolder.h"
#include "tools/mkc3d/DeviceShapes.h"

namespace {

class FanDrawing : public ::testing::Test {
protected:
    static constexpr float kViewHalfWidth = 2.0f;
    static constexpr float kViewHalfHeight = 1.5f;

    void SetUp() override
    {
        if (!gl.Ready())
            GTEST_SKIP() << "no display for a GL context";
        const std::string housing(DeviceContent::kPlatformFan.file);
        folder.Write("Data/Models/Cavern/" + housing + ".c3d", MadeModel(DeviceShapes::Named, housing));
        ASSERT_TRUE(WriteShadowPicture(folder));
        std::filesystem::create_directories(folder / "Data/Models/Cavern/Images");
        const std::vector<uint8_t> clear(8 * 8 * 4, 0);
        for (const char* picture : {"Fan.png", "SafetyShield.png"})
            ASSERT_TRUE(WriteRgbaPng((folder / "Data/Models/Cavern/Images" / picture).string(), 8, 8, clear));
        const std::string records = "record JumpPlatformFan {\n    name = \"Fan\"\n    state = 2810\n}\n";
        ASSERT_TRUE(harness.LoadLevel(ObjectHarness::LevelText("", records)));
        fan = harness.Find<JumpPlatformFan>("Fan");
        ASSERT_NE(fan, nullptr);
        harness.Frames(2);
    }

    // Both passes of one frame over a blue background; the pixel at world (x, z).
    std::array<uint8_t, 3> DrawnAt(float x, float z) const
    {
        gl.Reset();
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        TopView::LookDown(kViewHalfWidth, kViewHalfHeight);
        EXPECT_TRUE(fan->ParitySet());
        fan->Render(harness.Services(), FakeServices::UnusedFrustum());
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        fan->Render(harness.Services(), FakeServices::UnusedFrustum());
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_STENCIL_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        return gl.Pixel(TopView::ColumnOf(x, kViewHalfWidth, gl.Width()),
                        TopView::RowOf(z, kViewHalfHeight, gl.Height()));
    }

    const GlTestWindow& gl = GlTestWindow::Shared();
    InstallationFolder folder;
    ObjectHarness harness;
    JumpPlatformFan* fan = nullptr;
};

}  // namespace

// Half a unit from the axis, between the hub and the posts, the housing's floor lies
// under the blades and the shield. A hero beside the fan casts its shadow there (well
// away from that spot); the floor must still show through the blades, not the void.
TEST_F(FanDrawing, TheHousingShowsThroughTheBladesWithTheHerosShadowOnTheFan)
{
    Vector3 away(10.0f, 1.0f, 0.0f);
    fan->Collide(away, harness.fake.sounds);
    ASSERT_FALSE(fan->ShadowOn());
    const std::array<uint8_t, 3> plain = DrawnAt(-0.5f, 0.0f);
    EXPECT_FALSE(plain[0] == 0 && plain[1] == 0 && plain[2] == 255) << "the housing's floor, not the background";

    Vector3 beside(2.2f, 1.0f, 0.0f);
    fan->Collide(beside, harness.fake.sounds);
    ASSERT_TRUE(fan->ShadowOn());
    const std::array<uint8_t, 3> shaded = DrawnAt(-0.5f, 0.0f);
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_LE(std::abs(shaded[channel] - plain[channel]), 8)
            << "channel " << channel << ": the same floor with the shadow on the fan";
}
