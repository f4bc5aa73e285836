#pragma once
#include <cstdint>
#include <memory>
#include <variant>

#include "Glowmarsh/core/GameObject.h"
#include "Glowmarsh/level/LevelBuildContext.h"
#include "Glowmarsh/level/LevelRecords.h"

// Turns a record into its configured object: constructs it, calls its setters and its
// Load in the class's order, places and turns it. The Level hands what it returns to
// the manager under the record's type id; null means the record makes no object (a
// trigger of a kind its class does not take).
using LevelBuilder = std::unique_ptr<GameObject> (*)(const LevelRecord& record, const LevelBuildContext& context);

// A class's builder with the body layout it reads. A class writes its builder for its
// own body struct:
//     std::unique_ptr<GameObject> BuildHero(const HeadRecord& record, const LevelBuildContext& context);
// and its row in LevelClassTable names it as BuilderOf<&BuildHero>(), which knows the
// layout from the parameter's type; the table refuses to compile a row whose layout
// differs. A class that serves several rows (a family whose members differ only in
// data) takes the record's type id first and picks its row by it:
//     std::unique_ptr<GameObject> BuildSlopeTile(int32_t typeId, const PieceRecord& record,
//                                                const LevelBuildContext& context);
struct BoundBuilder {
    LevelBuilder build = nullptr;              // null while the class is not built
    RecordLayout layout = RecordLayout::None;  // None exactly when there is no builder
};

namespace LevelBuilderDetail {

template <typename Body>
using TypedBuilder = std::unique_ptr<GameObject> (*)(const Body&, const LevelBuildContext&);
template <typename Body>
using FamilyBuilder = std::unique_ptr<GameObject> (*)(int32_t typeId, const Body&, const LevelBuildContext&);

template <typename Body, TypedBuilder<Body> Build>
std::unique_ptr<GameObject> FromRecord(const LevelRecord& record, const LevelBuildContext& context)
{
    const Body* body = std::get_if<Body>(&record.body);
    return body ? Build(*body, context) : nullptr;
}

template <typename Body, FamilyBuilder<Body> Build>
std::unique_ptr<GameObject> FromFamilyRecord(const LevelRecord& record, const LevelBuildContext& context)
{
    const Body* body = std::get_if<Body>(&record.body);
    return body ? Build(record.typeId, *body, context) : nullptr;
}

template <auto Build>
struct BodyOf;
template <typename Body, TypedBuilder<Body> Build>
struct BodyOf<Build> {
    using Type = Body;
    static constexpr LevelBuilder kFromRecord = &FromRecord<Body, Build>;
};
template <typename Body, FamilyBuilder<Body> Build>
struct BodyOf<Build> {
    using Type = Body;
    static constexpr LevelBuilder kFromRecord = &FromFamilyRecord<Body, Build>;
};

}  // namespace LevelBuilderDetail

template <auto Build>
constexpr BoundBuilder BuilderOf()
{
    using Of = LevelBuilderDetail::BodyOf<Build>;
    static_assert(LayoutOf<typename Of::Type>() != RecordLayout::None,
                  "a builder takes one of the level file's record bodies");
    return {Of::kFromRecord, LayoutOf<typename Of::Type>()};
}
