// rockmap: the rock walls' push maps for review.
//   rockmap FOLDER [CLASS]
// writes FOLDER/<class>_v<variant>_h<heading>.png for every large rock class (or the
// one named, "SceneryRockLrgSS" and the like), every collision variant and the four
// headings; see PushMap.h for what the colours say.
#include <cstdio>
#include <string>
#include <string_view>

#include "Base/Content/SceneryContent.h"
#include "Base/Scenery/LargeRockOutlines.h"
#include "tools/common/PngWriter.h"
#include "tools/rockmap/PushMap.h"

namespace {

constexpr int kPixelsPerUnit = 20;

int Usage()
{
    std::fprintf(stderr, "usage: rockmap FOLDER [CLASS]   (CLASS: one of the large rock classes)\n");
    return 2;
}

bool WriteMaps(const std::string& folder, const SceneryContent::Rock& rock)
{
    const RockOutline& outline = LargeRockOutlines::Of(rock.shape);
    for (int32_t variant = 1; variant <= rock.lastVariant; ++variant)
        for (const int heading : {0, 90, 180, 270}) {
            const PushMap::Picture picture =
                PushMap::Draw(outline, variant, static_cast<float>(heading), kPixelsPerUnit);
            const std::string path = folder + "/" + std::string(rock.className) + "_v" + std::to_string(variant) +
                                     "_h" + std::to_string(heading) + ".png";
            std::string error;
            if (!PngWriter::Save(picture.rgba, picture.size, picture.size, path, error)) {
                std::fprintf(stderr, "rockmap: [%s] %s\n", path.c_str(), error.c_str());
                return false;
            }
        }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3)
        return Usage();
    const std::string folder = argv[1];
    bool any = false;
    for (const SceneryContent::Rock& rock : SceneryContent::kLargeRocks) {
        if (argc == 3 && rock.className != std::string_view(argv[2]))
            continue;
        any = true;
        if (!WriteMaps(folder, rock))
            return 1;
    }
    return any ? 0 : Usage();
}
