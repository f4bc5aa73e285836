#pragma once
#include <cstdint>

// Pulls one named entry out of the content archive into a fresh buffer. Names compare
// ignoring case, with '\', '/' and '_' alike; the first match in the archive wins.
//
// Returns 1 when the entry was found and came out intact: *buffer then holds *size
// bytes, allocated with malloc, which the caller frees with free. Returns 0 otherwise,
// with *buffer null and *size 0. The password is not used (the game passes "" or null).
// Every call is logged in "C:\temp\debug_rar.txt" when that log could be created.
int ExtractArchiveFile(uint8_t** buffer, uint32_t* size, const char* fileName, const char* archivePath,
                       const char* password);

// While one lives, extractions on its thread share one window, allocated at the first and
// freed when the last such scope ends: a level's files, extracted one after another, pay
// for the megabyte once. Outside any, an extraction's window goes with it, so the game
// holds none between loads.
class KeptArchiveWindow {
public:
    KeptArchiveWindow();
    ~KeptArchiveWindow();
    KeptArchiveWindow(const KeptArchiveWindow&) = delete;
    KeptArchiveWindow& operator=(const KeptArchiveWindow&) = delete;
};
