#pragma once
#include <memory>

class GameObject;
struct LevelBuildContext;
struct PieceRecord;

// The builders of the open-area pieces: name, difficulty, manager, state, the variant
// (0 read as 1 where the class says so; the cap reads none), Load, the position plus
// the caller's offset, the heading, then the end-caps flag.
std::unique_ptr<GameObject> BuildOapCap(const PieceRecord& record, const LevelBuildContext& context);
std::unique_ptr<GameObject> BuildOapCurve(const PieceRecord& record, const LevelBuildContext& context);
std::unique_ptr<GameObject> BuildOapEdging(const PieceRecord& record, const LevelBuildContext& context);
std::unique_ptr<GameObject> BuildOapEntry(const PieceRecord& record, const LevelBuildContext& context);
std::unique_ptr<GameObject> BuildOapMain(const PieceRecord& record, const LevelBuildContext& context);
std::unique_ptr<GameObject> BuildOapWiden(const PieceRecord& record, const LevelBuildContext& context);
