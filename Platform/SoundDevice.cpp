#include "Platform/SoundDevice.h"

#include <AL/efx.h>

#include <cstdio>

std::unique_ptr<SoundDevice> SoundDevice::Open(int mixRateHz, int sources)
{
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        std::fprintf(stderr, "Sound: no output device, the game runs silent\n");
        return nullptr;
    }
    // No effect slots are used: without auxiliary sends every voice of the context is
    // smaller. OpenAL Soft 1.19 still makes 256 voices at once (7.8 MB) whatever number
    // of sources is asked for here; neither its `sources`, `slots` nor `sends` settings
    // (alsoft.conf, ALSOFT_CONF) change that number, so no configuration is passed.
    const ALCint attributes[] = {ALC_FREQUENCY, mixRateHz, ALC_MONO_SOURCES, sources,
                                 ALC_STEREO_SOURCES, sources, ALC_MAX_AUXILIARY_SENDS, 0, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        std::fprintf(stderr, "Sound: the output device refused a mixer, the game runs silent\n");
        if (context != nullptr)
            alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<SoundDevice>(new SoundDevice(device, context));
}

SoundDevice::~SoundDevice()
{
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(m_context);
    alcCloseDevice(m_device);
}
