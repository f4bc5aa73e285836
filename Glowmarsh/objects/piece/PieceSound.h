#pragma once
#include <cstdint>
#include <string_view>

struct EngineServices;
class SoundManager;

// One sample a level piece plays (a bang, a click): created under its name as a 2D
// sample, loaded from its file and set to play once or to loop; released at Unload.
// Without an audio device it loads and plays nothing, and the piece goes on.
class PieceSound final {
public:
    static constexpr uint8_t kPlayOnce = 1;
    static constexpr uint8_t kLoop = 2;

    void Load(const EngineServices& services, std::string_view name, std::string_view path, uint8_t mode);
    // The same as a stream (music, a fanfare): decoded while it plays.
    void LoadStream(const EngineServices& services, std::string_view name, std::string_view path, uint8_t mode);
    void Release(const EngineServices& services);
    // Plays it, then sets the volume of its channel (in percent).
    void Play(SoundManager& sounds, float volumePercent) const;
    void Stop(SoundManager& sounds) const;
    bool IsPlaying(SoundManager& sounds) const;
    int32_t Id() const { return m_id; }

private:
    int32_t m_id = 0;
};
