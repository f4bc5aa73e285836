#pragma once
#include "torvStatic/Archive/RarAudioDecoder.h"
#include "torvStatic/Archive/RarCodeTables.h"
#include "torvStatic/Archive/RarLzDecoder.h"
#include "torvStatic/Archive/RarWindow.h"

#include <cstddef>
#include <cstdint>

class RarBitInput;

// Where a decoded entry goes: a buffer of the entry's unpacked size. Entries of a solid
// archive that come before the wanted one are decoded without a destination.
struct RarOutput {
    uint8_t* data = nullptr;
    size_t capacity = 0;
    size_t size = 0;
};

// The archive's compressed method: blocks of LZ77 over a 1 MiB window (RarLzDecoder) or
// of audio (RarAudioDecoder), each opened by its Huffman tables (RarCodeTables). This
// class runs the blocks of an entry and brings their bytes to the entry's output, through
// the window or decoding straight into it. All state lives here between the entries of
// one extraction, so that a solid archive's entries share it.
class Rar20Unpacker final {
public:
    enum class Result {
        Complete,        // the entry's byte count was reached (its CRC still decides)
        BufferOverrun,   // the output would have passed the unpacked size
        Corrupt,         // the stream ran past its data or sent an impossible table
    };

    // The window is borrowed and must be allocated before the first Unpack.
    explicit Rar20Unpacker(RarWindow& window) : m_history(window) {}
    Rar20Unpacker(const Rar20Unpacker&) = delete;
    Rar20Unpacker& operator=(const Rar20Unpacker&) = delete;

    // Decodes one entry whose packed bytes the input was started on. continuesSolid:
    // the entry carries on the stream of the one before (window, tables, predictors).
    Result Unpack(RarBitInput& input, bool continuesSolid, uint64_t unpackedSize, RarOutput* output);

    static constexpr uint32_t kWindowSize = RarWindow::kSize;

private:
    static constexpr uint32_t kWindowMask = kWindowSize - 1;

    void ResetStream();
    // Reads a block's tables and tells the audio decoder of them.
    bool ReadTables(RarBitInput& input);
    bool Flush();
    uint32_t LastRunStart() const;  // the last position a run may decode at
    void DecodeTrailingSymbol(RarBitInput& input, bool& corrupt);
    // One step of the main loop; false when the stream turned out corrupt.
    bool DecodeAudioSymbol(RarBitInput& input, int64_t& remaining);
    bool DecodeMainSymbol(RarBitInput& input, int64_t& remaining);

    RarWindow& m_history;
    // Where the current entry decodes to: m_history's bytes, or the output's when the entry
    // starts a stream and is wanted whole. Then the output is the history (every byte the
    // stream wrote lies in it, at its own offset), no window is touched and nothing copied.
    uint8_t* m_window = nullptr;
    bool m_toOutput = false;
    uint32_t m_outputEnd = 0;       // with m_toOutput: the output's size, where decoding must stop
    bool m_streamStarted = false;   // the window holds the stream decoded so far
    uint32_t m_windowPos = 0;       // in the output, with m_toOutput
    uint32_t m_writePos = 0;
    RarOutput* m_output = nullptr;
    bool m_overrun = false;

    RarCodeTables m_tables;
    RarLzDecoder m_lz;
    RarAudioDecoder m_audio;
};
