#include "torvStatic/Archive/Rar20Unpacker.h"

#include "torvStatic/Archive/RarBitBuffer.h"
#include "torvStatic/Archive/RarBitInput.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kFlushMargin = 270;
// Positions in an output stay far from wrapping: outputs larger than this go through the window.
constexpr uint64_t kLargestDirectOutput = uint64_t{1} << 31;

}  // namespace

void Rar20Unpacker::ResetStream()
{
    m_audio.Reset();
    m_lz.Reset();
    m_tables.Reset();
    m_windowPos = 0;
    m_writePos = 0;
}

Rar20Unpacker::Result Rar20Unpacker::Unpack(RarBitInput& input, bool continuesSolid, uint64_t unpackedSize,
                                            RarOutput* output)
{
    m_output = output;
    m_overrun = false;
    // An entry that starts a stream and fills its output exactly decodes straight into it:
    // what a match reads from before the output's start is what a fresh window holds there,
    // zeros. The window then no longer holds the stream: an entry that claimed to carry on
    // after it would start on a clear one.
    m_toOutput = !continuesSolid && output && output->size == 0 && output->capacity == unpackedSize
        && unpackedSize < kLargestDirectOutput;
    if (m_toOutput) {
        m_window = output->data;
        m_outputEnd = static_cast<uint32_t>(unpackedSize);
        m_streamStarted = false;
    } else {
        m_window = m_history.Data();
        if (!continuesSolid || !m_streamStarted) {
            // Every stream starts on a clear window, one that claims to carry on a stream this
            // unpacker never saw included: the window may have served another reader before.
            m_history.Clear();
            m_streamStarted = true;
        }
    }
    if (!continuesSolid) {
        ResetStream();
        if (!ReadTables(input))
            return Result::Corrupt;
    }

    bool corrupt = false;
    int64_t remaining = static_cast<int64_t>(unpackedSize);
    while (remaining > 0) {
        input.RefillPast(RarBitInput::kMainRefill);
        if (input.Overrun()) {
            corrupt = true;
            break;
        }
        const uint32_t ahead = (m_writePos - m_windowPos) & kWindowMask;
        if (!m_toOutput && ahead != 0 && ahead < kFlushMargin && !Flush())
            return Result::BufferOverrun;
        const bool ok = m_tables.AudioBlock() ? DecodeAudioSymbol(input, remaining) : DecodeMainSymbol(input, remaining);
        if (!ok) {
            corrupt = true;
            break;
        }
    }

    if (!corrupt)
        DecodeTrailingSymbol(input, corrupt);
    const bool flushed = Flush();
    if (m_toOutput) {
        m_windowPos = 0;
        m_writePos = 0;
    }
    if (!flushed)
        return Result::BufferOverrun;
    return corrupt ? Result::Corrupt : Result::Complete;
}

void Rar20Unpacker::DecodeTrailingSymbol(RarBitInput& input, bool& corrupt)
{
    // The tables after an entry's last symbol are the ones a following solid entry uses.
    if (input.ValidBytesLeft() < 5)
        return;
    if (m_tables.AudioBlock()) {
        if (m_tables.Audio(m_audio.CurrentChannel()).Decode(input) == 256)
            corrupt = !ReadTables(input);
    } else if (m_tables.Main().Decode(input) == 269) {
        corrupt = !ReadTables(input);
    }
}

bool Rar20Unpacker::DecodeAudioSymbol(RarBitInput& input, int64_t& remaining)
{
    // Audio costs a symbol per byte, so bytes are taken in a run for as long as none of
    // the main loop's checks (input refill, flush, window end, end of entry) can fire.
    const uint32_t ahead = (m_writePos - m_windowPos) & kWindowMask;
    const uint32_t beforeFlush = ahead == 0 ? kWindowSize - kFlushMargin : ahead - kFlushMargin + 1;
    const int64_t room = m_toOutput ? int64_t{m_outputEnd} - m_windowPos
                                    : std::min<int64_t>(kWindowSize - m_windowPos, beforeFlush);
    RarAudioDecoder::Run run{RarBitBuffer(input.Cursor()), input.RunEnd(RarBitInput::kMainRefill), m_window,
                             m_windowPos, std::min(remaining, room)};
    m_audio.Decode(m_tables, run);

    input.Cursor() = run.bits.Cursor();
    const uint32_t count = run.position - m_windowPos;
    if (!m_toOutput)
        m_history.CountWritten(count);
    remaining -= count;
    m_windowPos = m_toOutput ? run.position : run.position & kWindowMask;
    return !run.newTables || ReadTables(input);
}

uint32_t Rar20Unpacker::LastRunStart() const
{
    // In an output, every symbol from here on fits.
    if (m_toOutput)
        return m_outputEnd >= RarLzDecoder::kLongestMatch ? m_outputEnd - RarLzDecoder::kLongestMatch : 0;
    // The main loop flushes once the write position is less than the flush margin ahead,
    // and masks the window position once it reaches the window's end. A run goes on from
    // positions where neither can happen before its next symbol. (A match that crosses
    // the window's end leaves the position past it, which ends the run.)
    const uint32_t ahead = (m_writePos - m_windowPos) & kWindowMask;
    const uint32_t beforeFlush = ahead == 0 ? kWindowSize - kFlushMargin
                                            : (ahead >= kFlushMargin ? ahead - kFlushMargin : 0);
    return std::min(m_windowPos + beforeFlush, kWindowSize - 1);
}

bool Rar20Unpacker::DecodeMainSymbol(RarBitInput& input, int64_t& remaining)
{
    RarLzDecoder::Run run{RarBitBuffer(input.Cursor()), input.RunEnd(RarBitInput::kMainRefill), m_window,
                          m_windowPos, LastRunStart(), m_outputEnd, remaining};
    m_lz.Decode(m_tables, run, m_toOutput);

    input.Cursor() = run.bits.Cursor();
    if (!m_toOutput)
        m_history.CountWritten(run.position - m_windowPos);
    remaining = run.left;
    m_windowPos = m_toOutput ? run.position : run.position & kWindowMask;
    return !run.newTables || ReadTables(input);
}

bool Rar20Unpacker::Flush()
{
    if (m_toOutput) {
        // Decoded in place: only a stream that ran past the output's end is refused.
        if (m_windowPos > m_outputEnd) {
            m_overrun = true;
            return false;
        }
        m_output->size = m_windowPos;
        return true;
    }
    if (m_output && !m_overrun) {
        const uint32_t count = (m_windowPos - m_writePos) & kWindowMask;
        if (count > m_output->capacity - m_output->size) {
            m_overrun = true;
            m_writePos = m_windowPos;
            return false;
        }
        const uint32_t first = std::min(count, kWindowSize - m_writePos);
        std::memcpy(m_output->data + m_output->size, m_window + m_writePos, first);
        std::memcpy(m_output->data + m_output->size + first, m_window, count - first);
        m_output->size += count;
    }
    m_writePos = m_windowPos;
    return true;
}

bool Rar20Unpacker::ReadTables(RarBitInput& input)
{
    const bool read = m_tables.Read(input);
    if (m_tables.AudioBlock())
        m_audio.TablesChanged(m_tables.Channels());
    return read;
}
