// Images through the importer: a damaged PNG is refused with the usual failure (no
// image), within a deadline, however it reaches DevIL. Each load runs in a forked copy
// of the test, so that a load that never returns fails the test instead of hanging it.
#include "PngTestBytes.h"
#include "support/ChildProcess.h"
#include "support/InstallationFolder.h"
#include "torvStatic/Textures/ImageLibrary.h"
#include "torvStatic/Textures/TextureImporter.h"
#include "support/HangBound.h"

#include <gtest/gtest.h>

namespace {

enum Outcome { kNoImage = 0, kImage = 1 };

// The load's outcome, or -1 when it did not end within the hang bound: a load takes
// milliseconds, a hang never ends.
int LoadInChild(const std::string& path, int32_t imageType)
{
    ChildProcess child;
    if (!child.Fork([&path, imageType] {
            const ImageLibrary library;
            const uint32_t image = TextureImporter().LoadImage(path, imageType);
            return image != 0 ? kImage : kNoImage;
        }))
        return -2;
    const std::optional<int> status = child.WaitExit(HangBound::OneWaitMs());
    return status.value_or(-1);
}

}  // namespace

TEST(TextureImporter, DamagedPngIsRefusedWithinADeadline)
{
    InstallationFolder folder;
    folder.Write("Data/Images/Whole.png", pngbytes::Whole());
    folder.Write("Data/Images/Cut.png", pngbytes::kRunsPastTheEnd);
    folder.Write("Data/Images/Cut.PNG", pngbytes::kRunsPastTheEnd);
    folder.Write("Data/Images/Cut.tex", pngbytes::kRunsPastTheEnd);  // a name DevIL does not know
    struct Case {
        const char* path;
        int32_t imageType;
        int outcome;
    } const cases[] = {
        {"Data\\Images\\Whole.png", 0, kImage},
        {"Data\\Images\\Whole.png", 16, kImage},
        {"Data\\Images\\Cut.png", 0, kNoImage},
        {"Data\\Images\\Cut.png", 16, kNoImage},
        {"Data\\Images\\Cut.PNG", 0, kNoImage},
        {"Data\\Images\\Cut.tex", 0, kNoImage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " as type " + std::to_string(c.imageType));
        EXPECT_EQ(LoadInChild(c.path, c.imageType), c.outcome);
    }
}
