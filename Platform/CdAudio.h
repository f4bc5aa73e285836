#pragma once

// CD audio. No machine the game runs on offers a CD drive to play from, so every drive
// reports that no CD is there: a track never starts and the other requests do nothing.
class CdAudio {
public:
    CdAudio() = delete;

    static bool Play(int drive, int track);  // false: no CD
    static bool Stop(int drive);
    static bool SetPaused(int drive, bool paused);
    static bool SetVolume(int drive, int volume);
    static bool SetPlayMode(int drive, int mode);
};
