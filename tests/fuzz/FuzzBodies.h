/*
 * Declares the entry points of the fuzz formats, all with the one signature that FuzzBody in
 * FuzzFormats.h asks for, so that each can stand in the format table as a plain function pointer.
 * A declaration here is not enough to make a body reachable by name: it also needs a row in that
 * table.
 */
#pragma once
// The bodies of the fuzz formats, one per file (bodies/<Format>FuzzBody.cpp); the table
// in FuzzFormats.cpp names them.
#include <cstdint>
#include <span>

// The span only borrows the input's bytes and may be empty, so a body copies what it wants to keep
// after it returns.
void FuzzArchive(std::span<const uint8_t> bytes);
void FuzzLevel(std::span<const uint8_t> bytes);
void FuzzPhnTrack(std::span<const uint8_t> bytes);
void FuzzMovieMarkup(std::span<const uint8_t> bytes);
void FuzzCompiledMovie(std::span<const uint8_t> bytes);
void FuzzFont(std::span<const uint8_t> bytes);
void FuzzModel(std::span<const uint8_t> bytes);
void FuzzImage(std::span<const uint8_t> bytes);
void FuzzStoryPlaylist(std::span<const uint8_t> bytes);
void FuzzSettings(std::span<const uint8_t> bytes);
void FuzzSessionRequest(std::span<const uint8_t> bytes);
void FuzzSessionResult(std::span<const uint8_t> bytes);
void FuzzPlayers(std::span<const uint8_t> bytes);
void FuzzScores(std::span<const uint8_t> bytes);
void FuzzMissionDatabase(std::span<const uint8_t> bytes);
void FuzzCameraFile(std::span<const uint8_t> bytes);
void FuzzSound(std::span<const uint8_t> bytes);
void FuzzReportFrame(std::span<const uint8_t> bytes);
void FuzzServiceAnswer(std::span<const uint8_t> bytes);
void FuzzTextFile(std::span<const uint8_t> bytes);
void FuzzSkinPicture(std::span<const uint8_t> bytes);
void FuzzTutorialTwin(std::span<const uint8_t> bytes);
void FuzzSequenceFile(std::span<const uint8_t> bytes);
void FuzzTakeOver(std::span<const uint8_t> bytes);
void FuzzJournal(std::span<const uint8_t> bytes);
