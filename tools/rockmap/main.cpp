// rockmap: the rock walls' push maps for review.
//   rockmap FOLDER [CLASS]
// writes FOLDER/<class>_v<variant>_h<heading>.png for every rock class, small and large
// (or the one named, "SceneryRockSmlSS", "SceneryRockLrgSS" and the like), every
// collision variant and the four headings; see PushMap.h for what the colours say.
#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "Base/Content/SceneryContent.h"
#include "Base/Scenery/RockOutlines.h"
#include "tools/common/PngWriter.h"
#include "tools/rockmap/PushMap.h"

namespace {

constexpr int kPixelsPerUnit = 20;

int Usage()
{
    std::fprintf(stderr, "usage: rockmap FOLDER [CLASS]   (CLASS: one of the rock classes)\n");
    return 2;
}

bool WriteMaps(const std::string& folder, const SceneryContent::Rock& rock)
{
    const RockOutline& outline = RockOutlines::Of(rock);
    const float halfTile = SceneryContent::HalfTile(rock.size);
    for (int32_t variant = 1; variant <= rock.lastVariant; ++variant)
        for (const int heading : {0, 90, 180, 270}) {
            const PushMap::Picture picture =
                PushMap::Draw(outline, halfTile, variant, static_cast<float>(heading), kPixelsPerUnit);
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
    for (const std::array<SceneryContent::Rock, 8>* list : SceneryContent::kRockLists)
        for (const SceneryContent::Rock& rock : *list) {
            if (argc == 3 && rock.className != std::string_view(argv[2]))
                continue;
            any = true;
            if (!WriteMaps(folder, rock))
                return 1;
        }
    return any ? 0 : Usage();
}
