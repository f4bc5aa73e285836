#pragma once
#include <AL/al.h>

namespace SoundFormat {

// The OpenAL format of interleaved 16-bit frames of one or two channels.
inline ALenum Of(int channels)
{
    return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

}  // namespace SoundFormat
