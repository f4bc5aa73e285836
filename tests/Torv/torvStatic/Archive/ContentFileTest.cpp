// The loose-file-first road the model and movie loaders take.
#include "HandMadeArchive.h"
#include "support/InTempFolder.h"
#include "torvStatic/Archive/ContentFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// Runs one table of path and archive pairs through ContentFile::Load against a temporary install,
// checking both the result and the bytes left in the vector. The file both.c3d exists loose and
// archived with different text, so the content itself shows which source answered.
TEST(ContentFile, LooseFileWinsOverTheArchive)
{
    InTempFolder install;
    const handmade::Bytes archive = handmade::Archive({handmade::Stored("Data\\Models\\both.c3d", "archived both"),
                                                       handmade::Stored("Data\\Models\\packed.c3d", "archived only")});
    install.Folder().Write("Data.ccf", std::string(archive.begin(), archive.end()));
    install.Folder().Write("Data/Models/both.c3d", "loose both");
    install.Folder().Write("Data/Models/loose.c3d", "loose only");

    struct Case {
        const char* path;
        const char* archive;
        bool ok;
        const char* content;
    } const cases[] = {
        {"Data\\Models\\both.c3d", ".\\Data.ccf", true, "loose both"},
        {"data\\models\\LOOSE.c3d", ".\\Data.ccf", true, "loose only"},
        {"Data\\Models\\packed.c3d", ".\\Data.ccf", true, "archived only"},
        {"Data\\Models\\packed.c3d", "Data.ccf", true, "archived only"},
        {"Data\\Models\\none.c3d", ".\\Data.ccf", false, ""},
        {"Data\\Models\\packed.c3d", ".\\Missing.ccf", false, ""},
        {"", ".\\Data.ccf", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " / " + c.archive);
        // The vector starts with three stale bytes, so the failing rows, which expect empty
        // content, also require Load to clear what the caller passed in rather than leave it
        // untouched.
        std::vector<uint8_t> bytes = {1, 2, 3};
        EXPECT_EQ(ContentFile::Load(c.path, c.archive, bytes), c.ok);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.content);
    }
}
