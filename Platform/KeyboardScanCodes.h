#pragma once
#include "Platform/PressLatch.h"

#include <array>
#include <cstdint>

// The keyboard as the game reads it: 256 state bytes indexed by DirectInput scan
// code, bit 7 set while the key is down.
//
// It follows SDL's key events as they enter the event queue (an event watch), so the
// state is current once the window's event pump has run, and keys pushed into the
// queue by tests count like real ones. Keys without a scan code in our table (media
// keys SDL names but DirectInput has no code for) are not seen. A key pressed and let
// go again since the last read still reads as down, once: the events of a quick tap
// often come in together between two frames.
class KeyboardScanCodes {
public:
    static constexpr int kKeyCount = 256;
    static constexpr uint8_t kDown = 0x80;
    using State = std::array<uint8_t, kKeyCount>;

    KeyboardScanCodes() = default;
    ~KeyboardScanCodes();
    KeyboardScanCodes(const KeyboardScanCodes&) = delete;
    KeyboardScanCodes& operator=(const KeyboardScanCodes&) = delete;

    // Starts following the key events; every key counts as up until it is pressed.
    void Start();
    void Stop();
    bool Started() const { return m_started; }

    // The keys down now and those pressed since the last read, which this read takes.
    void ReadState(State& out);

    // The DirectInput scan code of an SDL scancode, or -1 when the key has none.
    static int ScanCodeOf(int sdlScancode);

    // Fed by the event watch.
    void OnKeyEvent(int sdlScancode, bool down);

private:
    static constexpr int kSdlScancodes = 512;  // SDL_NUM_SCANCODES
    std::array<bool, kSdlScancodes> m_down{};
    PressLatch<kSdlScancodes> m_pressed;
    bool m_started = false;
};
