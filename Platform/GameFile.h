#pragma once
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The stdio calls the game and the launcher make on their files, taking the game's
// Windows-style names (see PathResolver). Files are opened close-on-exec, so a program
// started by the launcher never inherits them.

// fopen on the resolved path; mode as for fopen ("rb", "wb", "at", ...). Null on failure.
FILE* OpenGameFile(std::string_view gamePath, const char* mode);
// The names in the folder as the disk spells them, in no order; empty when it cannot be
// listed.
std::vector<std::string> GameFolderNames(std::string_view folderGamePath);
// Deletes a file (or an empty folder). False when nothing was deleted.
bool RemoveGameFile(std::string_view gamePath);
// True when a file or folder of that name exists.
bool GameFileExists(std::string_view gamePath);
// The whole file. False, with bytes empty, when it is missing or cannot be read.
bool ReadGameFile(std::string_view gamePath, std::vector<uint8_t>& bytes);
// Replaces the file whole with `bytes`: they go to a sibling file first, which is then
// renamed over the name, so a reader (the other program) or a crash sees the old file
// or the new one, never a mix. An existing file keeps its permissions; one that exists
// but cannot be read is left alone, and so is one protected from writing (no write
// permission for anyone, or none for this program). False when nothing was replaced;
// errno then tells why (ENOSPC for a full disk, EFBIG past a file-size limit, EACCES for
// a protected file...), the error of the step that failed.
bool ReplaceGameFile(std::string_view gamePath, std::span<const uint8_t> bytes);
// Deletes the sibling files ReplaceGameFile left behind for `gamePath` when a program
// was killed while writing ("<name>.new-<pid>-<n>" whose process is gone). A writer
// still at work keeps its file. Returns how many were deleted.
int RemoveStaleReplacements(std::string_view gamePath);
// The same for every file of the folder: what was left of any file's replacement
// whose writer was killed. Returns how many were deleted.
int RemoveStaleReplacementsIn(std::string_view folderGamePath);
// From now on a write past the process's file-size limit (RLIMIT_FSIZE: a shell's
// "ulimit -f", a container's limit) fails with EFBIG, as a full disk fails a write,
// instead of ending the whole process with SIGXFSZ before it can say anything or tidy
// up. For the whole process; the programs it starts get the default back
// (SpawnAttributes).
void TreatFileSizeLimitAsWriteError();
// Creates the folder and any missing folder above it. True when the folder exists afterwards.
bool MakeGameDirectory(std::string_view gamePath);
// Tries whether the file could be removed now (unlinked), by moving it to
// "<name>.removal-probe-<pid>" beside it and back: permission bits say nothing for root,
// and a folder on a read-only disk, or a file marked immutable, refuses only a real try.
// 0 when it could (or there is no such file), else the system's error as unlink would
// give it (EACCES for a folder this program may not change, EROFS, EPERM for another's
// file in a sticky folder or an immutable file, EISDIR for a folder, ...). A disk so full
// that the folder cannot take one name more may answer ENOSPC. When the move back fails,
// its error is answered and the file waits under the probe name (a newer file that took
// its name meanwhile is never replaced) for RestoreRemovalProbesIn. Only the folder's one
// writer (the holder of its FileLock) may try: the next writer puts back whatever it
// finds under a probe name.
int TryGameFileRemoval(std::string_view gamePath);
// A file TryGameFileRemoval left under its probe name that could not be put back.
struct LeftRemovalProbe {
    std::string file;   // its own name in the folder ("score.tmp")
    std::string probe;  // the name it stays under ("score.tmp.removal-probe-<pid>")
    int error = 0;      // why: EEXIST when a newer file has its name
};
struct RemovalProbes {
    int restored = 0;
    std::vector<LeftRemovalProbe> left;
};
// Puts back the files TryGameFileRemoval moved aside in the folder when a program was
// killed between its two moves ("<file>.removal-probe-<pid>"): each is renamed to
// "<file>" again, whatever process id it names, for the caller is the folder's one writer
// (the holder of its FileLock) and no check is at work. When a newer "<file>" took the
// name meanwhile, or the rename fails, the probe stays as it is (nothing is deleted), a line on stderr
// names both, and it is listed for the caller to keep.
RemovalProbes RestoreRemovalProbesIn(std::string_view folderGamePath);
// Cuts the file to `length` bytes. False when it could not be.
bool TruncateGameFile(std::string_view gamePath, uint64_t length);
// Asks the system to put what was written to the file (or, for a folder, its names) on
// the disk before it returns, so that a power cut cannot undo it. False when it failed.
bool SyncGameFile(std::string_view gamePath);
