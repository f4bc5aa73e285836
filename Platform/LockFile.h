#pragma once
#include <string>

// The two system calls under every lock the programs take on a file (InstanceLock,
// FolderLock): the lock file opened close-on-exec, so a program the holder starts never
// holds it too, and flock tried without waiting. flock holds per open file description:
// two opens in one process exclude each other as two processes do, and a forked child
// shares its parent's.
namespace lock_file {

// Read-only is enough for flock, and opening an existing file without O_CREAT also works
// where a sticky folder refuses O_CREAT on another user's file. With `create`, a missing
// file is made. The descriptor, or -1 with errno set.
int Open(const std::string& path, bool create);

enum class Result { Locked, Busy, Failed };

// flock(fd, operation | LOCK_NB), retried when a signal interrupts it.
Result TryLock(int fd, int operation);

// Lets the lock go and closes the descriptor. Unlocked before it is closed: a forked
// child still sharing the descriptor would otherwise keep the lock alive.
void Unlock(int fd);

}  // namespace lock_file
