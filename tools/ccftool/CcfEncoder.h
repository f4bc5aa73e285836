#pragma once
#include "tools/ccftool/CcfAudioPredictor.h"
#include "tools/ccftool/CcfBitWriter.h"
#include "tools/ccftool/CcfHuffmanCode.h"
#include "tools/ccftool/CcfMatchFinder.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct CcfEncodeOptions {
    unsigned audioChannels = 0;   // 1-4: the audio mode with that many channels; 0: LZ
    size_t blockSymbols = 65536;  // symbols coded with one set of tables before new ones are sent
};

// Writes the content archive's compressed method (the one its readers call version 2.0):
// LZ77 tokens or audio residuals, Huffman-coded, tables sent fresh or as changes to the
// previous ones. The encoder keeps the stream's state from entry to entry, so the
// entries of a solid archive can follow one another.
class CcfEncoder final {
public:
    CcfEncoder();

    // Packs data as the next entry. continues: the entry carries on the stream of the
    // one before (a solid archive's later entries); otherwise a fresh stream starts.
    std::vector<uint8_t> Encode(std::span<const uint8_t> data, bool continues, const CcfEncodeOptions& options);
    // The same with the LZ tokens chosen by the caller; nothing when a token cannot be
    // coded (a copy too short or too long for its distance, or of length 0).
    std::optional<std::vector<uint8_t>> EncodeTokens(std::span<const CcfToken> tokens, bool continues,
                                                     const CcfEncodeOptions& options);

    // The bytes the stream has produced so far (what a reader's window would hold).
    const std::vector<uint8_t>& History() const { return m_history; }

private:
    enum class Table : uint8_t { Main, Distance, Repeat, Audio0, Audio1, Audio2, Audio3, Raw };
    struct Op {
        Table table;
        uint8_t rawBits;
        uint32_t value;
    };
    struct Block {
        unsigned channels = 0;  // 0: LZ
        std::vector<Op> ops;
        std::vector<uint8_t> lengths;  // the table lengths this block is coded with
    };
    struct Tables {
        unsigned channels = 0;
        std::vector<uint8_t> lengths;
        std::vector<CcfHuffmanCode> codes;  // LZ: main, distance, repeat; audio: one per channel
    };

    void Reset();
    std::vector<uint8_t> Pack(std::vector<Block>& blocks, bool continues);
    bool TokensToBlocks(std::span<const CcfToken> tokens, size_t blockSymbols, std::vector<Block>& blocks);
    bool AddMatch(uint32_t length, uint32_t distance, std::vector<Op>& ops);
    void AudioToBlocks(std::span<const uint8_t> data, unsigned channels, size_t blockSymbols,
                       std::vector<Block>& blocks);
    void CloseBlock(Block& block, std::vector<Block>& blocks) const;
    static std::vector<uint8_t> LengthsFor(const Block& block);
    bool CanReuse(const Block& block) const;
    void EmitSwitch(CcfBitWriter& out);
    void EmitTables(CcfBitWriter& out, const std::vector<uint8_t>& lengths, unsigned channels);
    void EmitOps(CcfBitWriter& out, const std::vector<Op>& ops) const;
    void Apply(const std::vector<uint8_t>& lengths, unsigned channels, bool keep);

    std::vector<uint8_t> m_history;
    CcfMatchFinder m_finder;
    bool m_started = false;
    Tables m_tables;
    std::array<uint8_t, 1028> m_previousLengths{};
    std::array<uint32_t, 4> m_recent{};
    uint32_t m_recentPos = 0;
    uint32_t m_lastLength = 0;
    uint32_t m_lastDistance = 0;
    std::array<CcfAudioPredictor, 4> m_predictors{};
    int32_t m_channelDelta = 0;
    unsigned m_channel = 0;
    unsigned m_switchChannel = 0;  // the channel whose table codes a switch at the entry's start
};
