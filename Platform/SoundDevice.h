#pragma once
#include <AL/alc.h>

#include <memory>

// The OpenAL output device and the context the mixer plays on, current while it lives
// (OpenAL's current context is process-wide: one device is open at a time).
class SoundDevice final {
public:
    // The default device with a context mixing at mixRateHz for this many sources of each
    // kind; null, with the reason on stderr, when there is none or it refuses a context.
    static std::unique_ptr<SoundDevice> Open(int mixRateHz, int sources);
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

private:
    SoundDevice(ALCdevice* device, ALCcontext* context) : m_device(device), m_context(context) {}

    ALCdevice* m_device;
    ALCcontext* m_context;
};
