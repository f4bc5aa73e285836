// The level file: the bytes loaded as a level (texts shown, at an offset; then its
// header again with the texts hidden) through the game's own class table and builders,
// on a folder that holds the demo content they load (models, textures, sounds, camera
// files), with a real object manager; the messages the objects posted are delivered and
// the objects removed. The bytes are also dumped to the level text and compiled back,
// which must give the same bytes.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Glowmarsh/FakeServices.h"
#include "Glowmarsh/core/GameObjectManager.h"
#include "Glowmarsh/level/Level.h"
#include "Glowmarsh/level/LevelHeader.h"
#include "Glowmarsh/level/RecordingLoadScreen.h"
#include "Glowmarsh/objects/LevelClassTable.h"
#include "fuzz/FuzzBodies.h"
#include "fuzz/FuzzFolder.h"
#include "tools/levelmap/LevelText.h"

void FuzzLevel(std::span<const uint8_t> bytes)
{
    FuzzFolder::UseDemoContent();
    // The classes registered once, as the game's start does: every row of the table
    // builds its records here, whatever rows it holds.
    static const bool registered = [] {
        RegisterLevelClasses();
        return true;
    }();
    static_cast<void>(registered);

    FakeServices fake;
    {
        GameObjectManager manager;
        Level level;
        level.SetLoadScreen(std::make_unique<RecordingLoadScreen>());
        level.SetUpLoadScreen(fake.Services(), &manager);
        level.ParseMap(bytes, fake.Services(), true, Vector3(1000.0f, 0.0f, 1000.0f));
        // The header once more with the texts hidden, as the death scene is read; its
        // records were built above already, and building them twice would halve a run.
        level.ParseMap(bytes.first(std::min(bytes.size(), LevelHeader::kBytes)), fake.Services(), false, Vector3());
        fake.AdvanceMs(40);
        manager.ProcessMessages(fake.gameClock);
        manager.RemoveAll(fake.Services());
    }
    fake.movies.UnloadAll(fake.textures, fake.sounds);
    fake.models.ReleaseAll(fake.textures);
    fake.textures.ReleaseAll();

    std::vector<uint8_t> again;
    std::string error;
    if (!LevelText::Compile(LevelText::Dump(bytes), again, error)
        || !std::equal(again.begin(), again.end(), bytes.begin(), bytes.end()))
        std::abort();  // the dump lost or changed a byte
}
