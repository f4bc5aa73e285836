#pragma once

// Samples, streams and music. Placeholder until the sound issue: the game runs silent.
class SoundManager {
public:
    bool Init(int /*mixRateHz*/, int /*channels*/) { return true; }
    void Update() {}
    void ReleaseAll() {}
    void Close() {}
};
