// The in-level map drawn in a real GL context: the map pass only inside its frame,
// the fades over it.
#include "Glowmarsh/core/GameObjectManager.h"
#include "Glowmarsh/flow/MapScreen.h"
#include "Glowmarsh/FakeServices.h"
#include "Glowmarsh/ProbeObjects.h"
#include "Torv/torvStatic/View/GlTestWindow.h"
#include "support/TempFolder.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Its map outline fills whatever viewport the map pass gives it, in white.
class MapFiller final : public ProbeObject {
public:
    MapFiller() : ProbeObject("Filler", MessageBlock(0, 0, 0)) {}

    void DrawOnMap(Texman&, InputDevice&, CameraList&) override
    {
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        glBegin(GL_QUADS);
        glVertex2f(-1.0f, -1.0f);
        glVertex2f(1.0f, -1.0f);
        glVertex2f(1.0f, 1.0f);
        glVertex2f(-1.0f, 1.0f);
        glEnd();
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
    }
};

TEST(MapScreen, MapIsDrawnInsideItsFrameUnderTheFadesThatLoaded)
{
    const GlTestWindow& gl = GlTestWindow::Shared();
    if (!gl.Ready())
        GTEST_SKIP() << "no display for a GL context";
    TempFolder folder;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    // Only the bottom fade exists: the other three edges stay plain.
    std::filesystem::create_directories("Data/UI/Map/Images");
    RgbImage black{4, 4, std::vector<uint8_t>(4 * 4 * 3, 0)};
    ASSERT_TRUE(WritePng("Data/UI/Map/Images/Fade_Bottom.png", black));

    FakeServices fake;
    MapScreen map;
    map.LoadFades(fake.Services());
    EXPECT_NE(map.FadeGlName(0), 0u);
    EXPECT_EQ(map.FadeGlName(1), 0u);

    GameObjectManager manager;
    std::unique_ptr<GameObject> filler = std::make_unique<MapFiller>();
    ASSERT_NE(manager.AddObject("Filler", filler, 920), 0);
    gl.Reset();
    map.Draw(fake.Services(), manager, nullptr, gl.Width(), gl.Height(), false);
    const std::array<uint8_t, 3> white{255, 255, 255};
    EXPECT_NE(gl.Pixel(32, 24), white) << "drawn while the map is shut";

    manager.SetMapEnabled(true);
    gl.Reset();
    map.Draw(fake.Services(), manager, nullptr, gl.Width(), gl.Height(), false);
    // On 64 x 48 the frame (150, 130)-(650, 470) of 800 x 600 is x 12..51, y 10..36
    // from the bottom; the bottom fade covers y 8.6..13.8 from the bottom.
    struct Probe {
        int x, yFromBottom;
        bool white;
        const char* where;
    };
    const Probe probes[] = {{32, 24, true, "the middle of the map"},
                            {32, 12, false, "under the bottom fade"},
                            {5, 24, false, "left of the frame"},
                            {32, 42, false, "above the frame"},
                            {50, 24, true, "under the right fade, which did not load"}};
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.where);

        EXPECT_EQ(gl.Pixel(probe.x, gl.Height() - 1 - probe.yFromBottom) == white, probe.white);
    }

    map.Release(fake.Services());
    EXPECT_EQ(map.FadeGlName(0), 0u);
    manager.RemoveAll(fake.Services());
    std::filesystem::current_path(previous);
}

}  // namespace
