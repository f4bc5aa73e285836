// Sound files: the bytes as an Ogg, a WAV and a music module under Data\Sound, each
// loaded through the sound manager the way the game's objects load them (2D and 3D
// samples, a stream, module music), played, updated and released, after which the
// manager must hold nothing.
#include "fuzz/FuzzBodies.h"
#include "fuzz/FuzzFolder.h"
#include "fuzz/FuzzMovie.h"
#include "torvStatic/Sound/SoundManager.h"

#include <string>

namespace {

// The sound objects' types: 2D sample, 3D sample, stream, module music.
constexpr int32_t kSoundTypes[] = {1, 2, 3, 4};

}  // namespace

void FuzzSound(std::span<const uint8_t> bytes)
{
    const std::string files[] = {"Fuzz.ogg", "Fuzz.wav", "Fuzz.xm"};
    for (const std::string& file : files)
        FuzzFolder::Put("Data/Sound/" + file, bytes);
    SoundManager sounds;
    for (const std::string& file : files)
        for (const int32_t type : kSoundTypes) {
            const int32_t id = sounds.CreateNamedSound(file, type);
            if (sounds.LoadCurrent("Data\\Sound\\" + file)) {
                sounds.PlaySound(id);
                sounds.Update();
                static_cast<void>(sounds.IsSoundPlaying(id));
                sounds.StopSound(id);
            }
        }
    sounds.ReleaseAll();
    RequireFuzz(sounds.SoundCount() == 0, "sounds left after releasing all");
}
