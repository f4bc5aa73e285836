#pragma once
// The installation folder the fuzz bodies lay their inputs out in, as the programs find
// their files: made on first use (in memory, /dev/shm, where the system has it), with
// Data/Profiles, Data/Levels and Data/config, and kept as the current directory for the
// rest of the process. Message boxes only print
// there (TORV_BOX_ANSWER=no unless the caller chose otherwise), so nothing waits for a
// player.
#include <cstdint>
#include <span>
#include <string>

class FuzzFolder {
public:
    FuzzFolder() = delete;

    // Writes the bytes to `relative` ('/'-separated, under the folder), replacing what
    // was there and making its folders first.
    static void Put(const std::string& relative, std::span<const uint8_t> bytes);
    static void Remove(const std::string& relative);
    // Removes the copies a record file keeps of its damaged self beside it
    // (`relative`.damaged-N): left in place, every damaged input of a run adds one, each
    // later append compares the file with all of them, and after the last free number
    // the append gives up before it writes.
    static void RemoveDamagedCopies(const std::string& relative);
    // Lays the demo content the build makes with our tools (models, textures, sounds,
    // UI movies, the levels, stories and camera files) into the folder, each file linked
    // (but the largest models), once per process: what the level classes' builders, a request's level and a
    // story's pages load. Put replaces a link; it never writes into the demo content.
    static void UseDemoContent();
};
