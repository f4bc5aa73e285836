#pragma once
#include <cstdint>
#include <memory>

class GameObject;
struct LevelBuildContext;
struct PieceRecord;

// The builders of the path tiles: the record's conversions, then the setters in the
// loader's order, Load, the position (plus the caller's offset) and the heading.
std::unique_ptr<GameObject> BuildPathStraight(const PieceRecord& record, const LevelBuildContext& context);
std::unique_ptr<GameObject> BuildPathCurve(const PieceRecord& record, const LevelBuildContext& context);
std::unique_ptr<GameObject> BuildPathTIntersection(const PieceRecord& record, const LevelBuildContext& context);
std::unique_ptr<GameObject> BuildPathFourIntersection(const PieceRecord& record, const LevelBuildContext& context);
std::unique_ptr<GameObject> BuildPathDeadEnd(const PieceRecord& record, const LevelBuildContext& context);
// The broken entry is placed at its record's position without the caller's offset.
std::unique_ptr<GameObject> BuildPathBrokenEntry(const PieceRecord& record, const LevelBuildContext& context);
// The sloping tiles, one builder for the whole family: the type id picks the row of
// SlopeTables (null for a type that has none); variant as read, end caps, the heading
// (which turns their gems).
std::unique_ptr<GameObject> BuildSlopeTile(int32_t typeId, const PieceRecord& record,
                                           const LevelBuildContext& context);
// The level start and end read no variant.
std::unique_ptr<GameObject> BuildPathLevelStart(const PieceRecord& record, const LevelBuildContext& context);
std::unique_ptr<GameObject> BuildPathLevelEnd(const PieceRecord& record, const LevelBuildContext& context);
// The breaking plank reads no variant; its state may be the broken one.
std::unique_ptr<GameObject> BuildPathPlankBreak(const PieceRecord& record, const LevelBuildContext& context);
