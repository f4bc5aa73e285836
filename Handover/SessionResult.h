#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// The game's level result, Data\Profiles\score.tmp: four little-endian int32, 16 bytes.
// The game writes it when a level is won (zeros after other sessions); the launcher
// reads it and deletes it.
struct SessionResult {
    static constexpr const char* kFile = "Data\\Profiles\\score.tmp";
    // Its own name in the folder, as a listing of Data\Profiles names it.
    static constexpr const char* kFileName = "score.tmp";
    static constexpr size_t kSize = 16;

    int32_t levelScore = 0;
    int32_t timeLimitMs = 0;
    int32_t timeLeftMs = 0;
    int32_t wumpetsSaved = 0;

    enum class ReadStatus {
        Ok,
        Missing,
        Incomplete,  // too short: caught mid-write, or cut short for good
        Unreadable,  // there, but its bytes cannot be read (no rights, a folder, an I/O error)
    };

    // False for fewer than 16 bytes: a result is taken whole or not at all.
    static bool Parse(std::span<const uint8_t> bytes, SessionResult& out);
    std::vector<uint8_t> Encode() const;

    // Replaces score.tmp whole (written aside, then renamed), so the launcher, which
    // polls for it, never reads half a result.
    bool Write() const;
    // Incomplete or Unreadable: the file is there but not whole; a later read may find
    // it whole.
    static ReadStatus Read(SessionResult& out);
};

// kFileName is the last part of kFile.
static_assert(std::string_view(SessionResult::kFile).substr(std::string_view(SessionResult::kFile).rfind('\\') + 1) ==
              SessionResult::kFileName);
