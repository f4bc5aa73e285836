#include "Platform/CdAudio.h"

bool CdAudio::Play(int /*drive*/, int /*track*/) { return false; }
bool CdAudio::Stop(int /*drive*/) { return false; }
bool CdAudio::SetPaused(int /*drive*/, bool /*paused*/) { return false; }
bool CdAudio::SetVolume(int /*drive*/, int /*volume*/) { return false; }
bool CdAudio::SetPlayMode(int /*drive*/, int /*mode*/) { return false; }
