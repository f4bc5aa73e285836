/*
 * Declares the builders that make a mini-game object from its level record. The caller picks the
 * builder that fits the record and owns the returned object, which is already loaded and placed.
 * Several classes share PuzzleRecord, so the record's type alone does not tell which builder to
 * call.
 */
#pragma once
#include <memory>

#include "Glowmarsh/level/LevelBuilder.h"

// The level records of the mini-games, turned into their objects in each class's order.
std::unique_ptr<GameObject> BuildSequenceGame(const PuzzleRecord& record, const LevelBuildContext& context);
std::unique_ptr<GameObject> BuildHelpKiosk(const HelpKioskRecord& record, const LevelBuildContext& context);
std::unique_ptr<GameObject> BuildPairingGame(const PuzzleRecord& record, const LevelBuildContext& context);
std::unique_ptr<GameObject> BuildHammerPuzzle(const PuzzleRecord& record, const LevelBuildContext& context);
std::unique_ptr<GameObject> BuildBatAttack(const BatAttackRecord& record, const LevelBuildContext& context);
std::unique_ptr<GameObject> BuildRotatingWalkway(const RotatingWalkwayRecord& record,
                                                 const LevelBuildContext& context);
std::unique_ptr<GameObject> BuildBrickBreakdown(const PuzzleRecord& record, const LevelBuildContext& context);
std::unique_ptr<GameObject> BuildMovePuzzle(const PuzzleRecord& record, const LevelBuildContext& context);
