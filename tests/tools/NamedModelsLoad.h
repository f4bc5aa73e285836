#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/InstallationFolder.h"
#include "tools/mkc3d/C3dWriter.h"
#include "torvStatic/Models/ModelFiles.h"
#include "torvStatic/Models/StaticModel.h"
#include "torvStatic/Textures/Texman.h"

// Each of `names` as a shape table of the model maker gives it (`named(name)`, empty
// for a name it does not know): it exists, has more than three faces, and written as a
// .c3d file is read back by the engine with every face.
template <typename Named>
void ExpectEachNamedModelLoads(const std::vector<std::string>& names, Named&& named)
{
    InstallationFolder folder;
    Texman textures;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const auto model = named(name);
        ASSERT_TRUE(model.has_value());
        EXPECT_GT(model->faces.size(), 3u);
        folder.Write(name + ".c3d", WriteC3d(*model));
        StaticModel loaded;
        ASSERT_TRUE(LoadStaticModelFile(loaded, name + ".c3d", name, textures));
        ASSERT_NE(loaded.GetMesh(), nullptr);
        EXPECT_EQ(loaded.GetMesh()->faceCount, static_cast<int32_t>(model->faces.size()));
        loaded.Unload(textures);
    }
}
