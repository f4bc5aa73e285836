// The game's tests start like the game: its level classes are registered before the
// first test, as the program's start registers them before the first level.
#include <gtest/gtest.h>

#include "Glowmarsh/objects/LevelClassTable.h"

namespace {

class LevelClassesEnvironment final : public ::testing::Environment {
public:
    void SetUp() override { RegisterLevelClasses(); }
};

// GoogleTest owns the environment from here on.
::testing::Environment* const kLevelClasses = ::testing::AddGlobalTestEnvironment(new LevelClassesEnvironment);

}  // namespace
