#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "Glowmarsh/ProbeObjects.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "Glowmarsh/objects/player/Hero.h"

// A level for the script objects' tests: the real hero standing on a flat probe floor,
// a probe named "Target" that records every message reaching it (its block is 11000's,
// so 11005 "Target" is routed to it), and the objects of a level text built by the
// game's own builders.
class TriggerScene {
public:
    static constexpr int32_t kTargetId = 11005;
    // Where the hero stands outside and inside a trigger built about (0, 0, 10).
    static inline const Vector3 kOut{0.0f, 0.0f, 0.0f};
    static inline const Vector3 kIn{0.0f, 0.0f, 10.0f};

    // One row of a trigger's table: where the hero stands, what happens at the row's
    // start (a message posted through the router, Pause pressed), how long the row
    // runs, and what the row's observation reads at its end.
    struct Step {
        const char* what;
        Vector3 hero;
        uint32_t ms = 100;
        int32_t postId = 0;
        const char* postText = "";
        bool pause = false;
        int expected = 0;
    };

    TriggerScene();

    // Builds the records into the level (of the header's difficulty); false when the
    // text does not compile.
    bool Load(std::string_view records, const Vector3& offset = {}, int difficulty = 1);
    // Stands the hero at `at`, the floor's height moved to hold him there.
    void PlaceHero(const Vector3& at);
    // The listed object of that name, cast to the class the test expects.
    template <typename T>
    T* Find(std::string_view name) const
    {
        return harness.Find<T>(name);
    }
    // How many messages of the id the target has taken.
    int Received(int32_t id = kTargetId) const;
    // Runs the rows in order and checks the observation after each.
    void RunTable(std::span<const Step> steps, const std::function<int()>& observe);

    ObjectHarness harness;
    Hero* hero = nullptr;
    ProbeObject* target = nullptr;

private:
    class Floor;
    Floor* m_floor = nullptr;
};
