// The level file: the bytes loaded as a level twice (texts shown at an offset, then
// hidden) with a builder for every type id and a real object manager, and dumped to the
// level text and compiled back, which must give the same bytes.
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Glowmarsh/FakeServices.h"
#include "Glowmarsh/core/GameObject.h"
#include "Glowmarsh/core/GameObjectManager.h"
#include "Glowmarsh/level/Level.h"
#include "Glowmarsh/level/LevelBuilderRegistry.h"
#include "Glowmarsh/level/LevelPlacement.h"
#include "Glowmarsh/level/RecordingLoadScreen.h"
#include "Glowmarsh/objects/LevelClassTable.h"
#include "fuzz/FuzzBodies.h"
#include "tools/levelmap/LevelText.h"

namespace {

class Built final : public GameObject {
public:
    void Update(const EngineServices&) override {}
};

std::unique_ptr<GameObject> Build(const LevelRecord& record, const LevelBuildContext& context)
{
    auto object = std::make_unique<Built>();
    std::visit(
        [&object](const auto& body) {
            if constexpr (requires { body.head.name; })
                object->SetName(body.head.name);
            else
                object->SetName(body.name);
        },
        record.body);
    if (const auto position = LevelPlacement::Position(record, context.offset))
        object->SetPosition(*position);
    return object;
}

const LevelBuilderRegistry& Builders()
{
    static const LevelBuilderRegistry registry = [] {
        // The classes registered once, as the game's start does.
        RegisterLevelClasses();
        LevelBuilderRegistry all;
        for (const LevelClass& type : LevelClassTable::All())
            all.Register(type.typeId, &Build);
        return all;
    }();
    return registry;
}

}  // namespace

void FuzzLevel(std::span<const uint8_t> bytes)
{
    FakeServices fake;
    GameObjectManager manager;
    Level level;
    level.SetLoadScreen(std::make_unique<RecordingLoadScreen>());
    level.SetBuilders(Builders());
    level.SetUpLoadScreen(fake.Services(), &manager);
    level.ParseMap(bytes, fake.Services(), true, Vector3(1000.0f, 0.0f, 1000.0f));
    level.ParseMap(bytes, fake.Services(), false, Vector3());
    manager.RemoveAll(fake.Services());

    std::vector<uint8_t> again;
    std::string error;
    if (!LevelText::Compile(LevelText::Dump(bytes), again, error)
        || !std::equal(again.begin(), again.end(), bytes.begin(), bytes.end()))
        std::abort();  // the dump lost or changed a byte
}
