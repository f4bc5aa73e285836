/*
 * Turns an entry's bytes, or tokens picked by the caller, into a Huffman-coded bit stream. The
 * input first becomes ops, each a symbol of one table or a few raw bits, gathered in blocks. Pack
 * then derives each block's code lengths from its ops and writes tables and ops in turn. History,
 * recent distances, predictors and the last tables carry over between entries, so the entries of a
 * continued stream must be encoded in order on one object.
 */
#include "tools/ccftool/CcfEncoder.h"

#include <algorithm>
#include <cassert>

namespace {

// The format's code tables, as its description lists them.
constexpr uint32_t kLengthBase[28] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  10,  12,  14,  16,  20,
                                      24, 28, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224};
constexpr unsigned kLengthBits[28] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2,
                                      2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5};
// The last slot reaches 983040 + 65535 = 1048575, so every distance - 1 within the 1 MiB window
// has a slot.
constexpr uint32_t kDistanceBase[48] = {
    0,      1,      2,      3,      4,      6,      8,      12,     16,     24,     32,     48,
    64,     96,     128,    192,    256,    384,    512,    768,    1024,   1536,   2048,   3072,
    4096,   6144,   8192,   12288,  16384,  24576,  32768,  49152,  65536,  98304,  131072, 196608,
    262144, 327680, 393216, 458752, 524288, 589824, 655360, 720896, 786432, 851968, 917504, 983040};
constexpr unsigned kDistanceBits[48] = {0,  0,  0,  0,  1,  1,  2,  2,  3,  3,  4,  4,  5,  5,  6,  6,
                                        7,  7,  8,  8,  9,  9,  10, 10, 11, 11, 12, 12, 13, 13, 14, 14,
                                        15, 15, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16};
constexpr uint32_t kShortBase[8] = {0, 4, 8, 16, 32, 64, 128, 192};
constexpr unsigned kShortBits[8] = {2, 2, 3, 4, 5, 6, 6, 6};

// Main symbols 0-255 are literals, 256 repeats the last copy, 257-260 pick a recent distance,
// 261-268 start a two-byte copy, 269 announces new tables and 270-297 start an ordinary copy.
constexpr size_t kMainSymbols = 298;
constexpr size_t kDistanceSymbols = 48;
constexpr size_t kRepeatSymbols = 28;
constexpr size_t kAudioSymbols = 257;
constexpr uint32_t kNewTables = 269;
constexpr uint32_t kAudioNewTables = 256;

// Finds the slot whose range holds value. With the length tables, 27 gives slot 14 (24-27) and
// leaves 3 for the two extra bits. N means that no slot fits; AddMatch bounds its values first, so
// it uses the result unchecked.
template <size_t N>
size_t SlotOf(const uint32_t (&base)[N], const unsigned (&bits)[N], uint32_t value)
{
    for (size_t slot = 0; slot < N; ++slot)
        if (value >= base[slot] && value - base[slot] < (uint32_t{1} << bits[slot]))
            return slot;
    return N;
}

// Symbols 0-15 are a change modulo 16; 16-18 are runs, whose length goes into the extra bits.
struct LengthCode {
    uint32_t symbol;
    uint32_t extra;
    unsigned bits;
};

// The code lengths of one table as the format sends them: each as a change to the
// previous table's length at its place, runs of zeros and repeats of the length before.
std::vector<LengthCode> RunCodes(const std::vector<uint8_t>& lengths, const uint8_t* previous)
{
    std::vector<LengthCode> codes;
    const size_t n = lengths.size();
    for (size_t i = 0; i < n;) {
        size_t run = 1;
        if (lengths[i] == 0) {
            while (i + run < n && run < 138 && lengths[i + run] == 0)
                ++run;
            if (run >= 11) {
                // Seven extra bits on top of 11 reach 138, so 200 zeros become two codes: 138 with
                // extra 127, then 62 with extra 51.
                codes.push_back({18, static_cast<uint32_t>(run - 11), 7});
                i += run;
                continue;
            }
            if (run >= 3) {
                run = std::min<size_t>(run, 10);
                codes.push_back({17, static_cast<uint32_t>(run - 3), 3});
                i += run;
                continue;
            }
        } else if (i > 0 && lengths[i] == lengths[i - 1]) {
            while (i + run < n && run < 6 && lengths[i + run] == lengths[i - 1])
                ++run;
            if (run >= 3) {
                // Code 16 repeats the length just sent, so the first of several equal lengths goes
                // out as a change. Five 7s after a 4 give one change and one code 16 for the other
                // four.
                codes.push_back({16, static_cast<uint32_t>(run - 3), 2});
                i += run;
                continue;
            }
        }
        // Wrapping loses nothing, as lengths stay within 0-15: going from 5 to 3 is sent as 14.
        codes.push_back({static_cast<uint32_t>((lengths[i] - previous[i]) & 15), 0, 0});
        ++i;
    }
    return codes;
}

std::vector<uint32_t> RunFrequencies(const std::vector<LengthCode>& codes)
{
    std::vector<uint32_t> frequencies(19, 0);
    for (const LengthCode& code : codes)
        ++frequencies[code.symbol];
    return frequencies;
}

// Leaves out the 19 run-code lengths, which take the same 76 bits for either candidate in
// EmitTables.
uint64_t RunCost(const std::vector<LengthCode>& codes)
{
    const std::vector<uint32_t> frequencies = RunFrequencies(codes);
    const std::vector<uint8_t> lengths = CcfHuffmanCode::LengthsFor(frequencies);
    uint64_t bits = 0;
    for (const LengthCode& code : codes)
        bits += lengths[code.symbol] + code.bits;
    return bits;
}

}  // namespace

CcfEncoder::CcfEncoder()
{
    Reset();
}

void CcfEncoder::Reset()
{
    m_history.clear();
    m_finder.Reset();
    m_started = false;
    m_tables = Tables{};
    m_previousLengths.fill(0);
    m_recent.fill(0);
    m_recentPos = 0;
    m_lastLength = 0;
    m_lastDistance = 0;
    m_predictors.fill(CcfAudioPredictor{});
    m_channelDelta = 0;
    m_channel = 0;
}

std::vector<uint8_t> CcfEncoder::Encode(std::span<const uint8_t> data, bool continues,
                                        const CcfEncodeOptions& options)
{
    if (!continues)
        Reset();
    // Taken before AudioToBlocks moves m_channel: EmitSwitch needs the channel whose turn it was
    // when the previous entry ended.
    m_switchChannel = m_channel;
    const size_t start = m_history.size();
    // Audio entries join the history too, so a later LZ entry can copy from them.
    m_history.insert(m_history.end(), data.begin(), data.end());
    std::vector<Block> blocks;
    if (options.audioChannels > 0) {
        AudioToBlocks(data, std::min(options.audioChannels, 4u), options.blockSymbols, blocks);
    } else {
        std::vector<CcfToken> tokens;
        m_finder.Tokenize(m_history, start, m_history.size(), m_recent, m_recentPos, tokens);
        TokensToBlocks(tokens, options.blockSymbols, blocks);
    }
    return Pack(blocks, continues);
}

std::optional<std::vector<uint8_t>> CcfEncoder::EncodeTokens(std::span<const CcfToken> tokens, bool continues,
                                                             const CcfEncodeOptions& options)
{
    // Checked before Reset and before the history grows, so a refusal here leaves the stream as it
    // was. Distance 0 would make the copy loop read past the end of m_history, and one beyond the
    // window has no slot.
    for (const CcfToken& token : tokens)
        if (token.length != 0 && (token.distance == 0 || token.distance > CcfMatchFinder::kWindow))
            return std::nullopt;
    if (!continues)
        Reset();
    m_switchChannel = m_channel;
    for (const CcfToken& token : tokens) {
        if (token.length == 0) {
            m_history.push_back(token.literal);
            continue;
        }
        // Byte by byte, so that a copy may overlap itself; before the stream's start lie zeros.
        for (uint32_t i = 0; i < token.length; ++i) {
            const size_t position = m_history.size();
            m_history.push_back(position >= token.distance ? m_history[position - token.distance] : 0);
        }
    }
    std::vector<Block> blocks;
    if (!TokensToBlocks(tokens, options.blockSymbols, blocks))
        return std::nullopt;
    return Pack(blocks, continues);
}

// Takes the first form that can carry the copy; if none can, it returns false with ops and state
// untouched. Far distances shift the codable lengths: an ordinary copy at distance 10000 spans 4
// to 259 bytes. Length 30 at distance 1000, when that is not a recent one, becomes symbol 284 with
// extra 3, then distance slot 19 with extra 231.
bool CcfEncoder::AddMatch(uint32_t length, uint32_t distance, std::vector<Op>& ops)
{
    if (length == 0 || distance == 0 || distance > CcfMatchFinder::kWindow)
        return false;
    // The search runs from the newest distance back, so one stored twice gets its lowest symbol.
    // Unfilled places hold 0, which distance cannot be here.
    size_t recent = 0;
    for (size_t k = 1; k <= 4 && recent == 0; ++k)
        if (m_recent[(m_recentPos - k) & 3] == distance)
            recent = k;
    const uint32_t repeatSteps = (distance >= 257) + (distance >= 8192) + (distance >= 262144);
    const uint32_t steps = (distance >= 8192) + (distance >= 262144);

    if (distance == m_lastDistance && length == m_lastLength) {
        ops.push_back({Table::Main, 0, 256});
    } else if (recent != 0 && length >= 2 + repeatSteps && length - 2 - repeatSteps <= 255) {
        // Repeats have their own length range: at a recent distance of 100 it ends at 257, so
        // length 258 falls through to the ordinary form.
        const uint32_t value = length - 2 - repeatSteps;
        const size_t slot = SlotOf(kLengthBase, kLengthBits, value);
        ops.push_back({Table::Main, 0, static_cast<uint32_t>(256 + recent)});
        ops.push_back({Table::Repeat, 0, static_cast<uint32_t>(slot)});
        ops.push_back({Table::Raw, static_cast<uint8_t>(kLengthBits[slot]), value - kLengthBase[slot]});
    } else if (length == 2 && distance <= 256) {
        // Only caller-chosen tokens get here, since Tokenize yields no copy under 3 bytes.
        // Distance 200 gives symbol 268 and the value 7 in six raw bits.
        const size_t slot = SlotOf(kShortBase, kShortBits, distance - 1);
        ops.push_back({Table::Main, 0, static_cast<uint32_t>(261 + slot)});
        ops.push_back({Table::Raw, static_cast<uint8_t>(kShortBits[slot]), distance - 1 - kShortBase[slot]});
    } else if (length >= 3 + steps && length - 3 - steps <= 255) {
        const uint32_t value = length - 3 - steps;
        const size_t slot = SlotOf(kLengthBase, kLengthBits, value);
        const size_t distanceSlot = SlotOf(kDistanceBase, kDistanceBits, distance - 1);
        ops.push_back({Table::Main, 0, static_cast<uint32_t>(270 + slot)});
        ops.push_back({Table::Raw, static_cast<uint8_t>(kLengthBits[slot]), value - kLengthBase[slot]});
        ops.push_back({Table::Distance, 0, static_cast<uint32_t>(distanceSlot)});
        ops.push_back({Table::Raw, static_cast<uint8_t>(kDistanceBits[distanceSlot]),
                       distance - 1 - kDistanceBase[distanceSlot]});
    } else {
        return false;
    }
    // Repeats are recorded too, just as Tokenize does on its own copy of these distances. If the
    // two differed, the finder would favour repeats that cannot be coded as such.
    m_recent[m_recentPos] = distance;
    m_recentPos = (m_recentPos + 1) & 3;
    m_lastDistance = distance;
    m_lastLength = length;
    return true;
}

void CcfEncoder::CloseBlock(Block& block, std::vector<Block>& blocks) const
{
    blocks.push_back(std::move(block));
    block = Block{blocks.back().channels, {}, {}};
}

bool CcfEncoder::TokensToBlocks(std::span<const CcfToken> tokens, size_t blockSymbols, std::vector<Block>& blocks)
{
    Block block;
    size_t symbols = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const CcfToken& token = tokens[i];
        if (token.length == 0)
            block.ops.push_back({Table::Main, 0, token.literal});
        else if (!AddMatch(token.length, token.distance, block.ops))
            return false;
        // Counts tokens, not ops. Only a block with tokens after it ends in a switch symbol,
        // because Pack sends new tables after each block but the last.
        if (++symbols >= blockSymbols && i + 1 < tokens.size()) {
            block.ops.push_back({Table::Main, 0, kNewTables});
            CloseBlock(block, blocks);
            symbols = 0;
        }
    }
    // Pushed even when empty, since Pack reads blocks.front().
    blocks.push_back(std::move(block));
    return true;
}

// Samples go to the channels in turn, starting where the previous audio entry stopped, and each
// residual is coded with its own channel's table.
void CcfEncoder::AudioToBlocks(std::span<const uint8_t> data, unsigned channels, size_t blockSymbols,
                               std::vector<Block>& blocks)
{
    // An op a sample (and the switch closing a block): each block's ops are laid out
    // once rather than grown a sample at a time.
    const auto reserveFor = [&](Block& next, size_t from) {
        next.ops.reserve(std::min(data.size() - from, blockSymbols) + 1);
    };
    Block block{channels, {}, {}};
    reserveFor(block, 0);
    // The reader starts a channel count it cannot hold over at channel 0.
    if (m_channel >= channels)
        m_channel = 0;
    for (size_t i = 0; i < data.size(); ++i) {
        const uint8_t residual = m_predictors[m_channel].Encode(data[i], m_channelDelta);
        block.ops.push_back({static_cast<Table>(static_cast<unsigned>(Table::Audio0) + m_channel), 0, residual});
        m_channel = (m_channel + 1) % channels;
        if (block.ops.size() >= blockSymbols && i + 1 < data.size()) {
            // The switch stands where the next sample would, so it uses the table of the channel
            // whose turn it is. After three samples in two channels from channel 0, that is
            // channel 1.
            block.ops.push_back(
                {static_cast<Table>(static_cast<unsigned>(Table::Audio0) + m_channel), 0, kAudioNewTables});
            CloseBlock(block, blocks);
            reserveFor(block, i + 1);
        }
    }
    blocks.push_back(std::move(block));
}

// Returns the lengths of the block's tables end to end, in the order in which Apply cuts them
// apart: 374 for LZ, 257 a channel for audio. Raw ops belong to no table and are not counted.
std::vector<uint8_t> CcfEncoder::LengthsFor(const Block& block)
{
    if (block.channels == 0) {
        std::vector<uint32_t> main(kMainSymbols, 0), distance(kDistanceSymbols, 0), repeat(kRepeatSymbols, 0);
        for (const Op& op : block.ops) {
            if (op.table == Table::Main)
                ++main[op.value];
            else if (op.table == Table::Distance)
                ++distance[op.value];
            else if (op.table == Table::Repeat)
                ++repeat[op.value];
        }
        ++main[kNewTables];  // always codable, so a following solid entry can send new tables
        std::vector<uint8_t> lengths = CcfHuffmanCode::LengthsFor(main);
        for (const auto& table : {distance, repeat}) {
            const std::vector<uint8_t> part = CcfHuffmanCode::LengthsFor(table);
            lengths.insert(lengths.end(), part.begin(), part.end());
        }
        return lengths;
    }
    std::vector<std::vector<uint32_t>> frequencies(block.channels, std::vector<uint32_t>(kAudioSymbols, 0));
    for (const Op& op : block.ops)
        ++frequencies[static_cast<unsigned>(op.table) - static_cast<unsigned>(Table::Audio0)][op.value];
    std::vector<uint8_t> lengths;
    for (std::vector<uint32_t>& channel : frequencies) {
        // Each channel needs the switch symbol, as an entry may end at whichever channel's turn it
        // is.
        ++channel[kAudioNewTables];
        const std::vector<uint8_t> part = CcfHuffmanCode::LengthsFor(channel);
        lengths.insert(lengths.end(), part.begin(), part.end());
    }
    return lengths;
}

// Asks only whether each symbol has a code in the tables in force, not how short that code is.
bool CcfEncoder::CanReuse(const Block& block) const
{
    if (!m_started || m_tables.channels != block.channels || m_tables.codes.empty())
        return false;
    for (const Op& op : block.ops) {
        if (op.table == Table::Raw)
            continue;
        const size_t table = block.channels == 0 ? static_cast<size_t>(op.table)
                                                 : static_cast<size_t>(op.table) - static_cast<size_t>(Table::Audio0);
        if (!m_tables.codes[table].Has(op.value))
            return false;
    }
    return true;
}

std::vector<uint8_t> CcfEncoder::Pack(std::vector<Block>& blocks, bool continues)
{
    for (Block& block : blocks)
        block.lengths = LengthsFor(block);
    CcfBitWriter out;
    if (continues && m_started) {
        // With reuse the ops follow directly and no table bits are spent. Otherwise the switch has
        // to precede the tables, as it is written with the codes that EmitTables replaces.
        if (!CanReuse(blocks.front())) {
            EmitSwitch(out);
            EmitTables(out, blocks.front().lengths, blocks.front().channels);
        }
    } else {
        EmitTables(out, blocks.front().lengths, blocks.front().channels);
    }
    m_started = true;
    for (size_t i = 0; i < blocks.size(); ++i) {
        // EmitOps codes with whatever m_tables holds, so the next block's tables must wait until
        // these ops are out. The ops already end with the switch symbol, hence no EmitSwitch here.
        EmitOps(out, blocks[i].ops);
        if (i + 1 < blocks.size())
            EmitTables(out, blocks[i + 1].lengths, blocks[i + 1].channels);
    }
    return out.Finish();
}

// Uses m_switchChannel because the old tables may have more channels than the new entry. If stereo
// stopped at channel 1, a mono entry restarts m_channel at 0, yet the switch still needs channel
// 1's code.
void CcfEncoder::EmitSwitch(CcfBitWriter& out)
{
    const bool audio = m_tables.channels != 0;
    const CcfHuffmanCode& code = m_tables.codes[audio ? m_switchChannel : 0];
    const uint32_t symbol = audio ? kAudioNewTables : kNewTables;
    assert(code.Has(symbol));
    out.Put(code.Code(symbol), code.Length(symbol));
}

void CcfEncoder::EmitTables(CcfBitWriter& out, const std::vector<uint8_t>& lengths, unsigned channels)
{
    const std::array<uint8_t, 1028> none{};
    const std::vector<LengthCode> delta = RunCodes(lengths, m_previousLengths.data());
    const std::vector<LengthCode> fresh = RunCodes(lengths, none.data());
    // Both lists contain the same runs, which depend on the new lengths alone; only the single
    // changes differ. A tie goes to the changes against the previous lengths.
    const bool keep = RunCost(delta) <= RunCost(fresh);
    const std::vector<LengthCode>& codes = keep ? delta : fresh;

    out.Put(channels != 0 ? 1 : 0, 1);
    out.Put(keep ? 1 : 0, 1);
    if (channels != 0)
        out.Put(channels - 1, 2);
    const std::vector<uint8_t> runLengths = CcfHuffmanCode::LengthsFor(RunFrequencies(codes));
    for (const uint8_t length : runLengths)
        out.Put(length, 4);
    const CcfHuffmanCode runCode(runLengths);
    for (const LengthCode& code : codes) {
        out.Put(runCode.Code(code.symbol), runCode.Length(code.symbol));
        out.Put(code.extra, code.bits);
    }
    Apply(lengths, channels, keep);
}

// Makes the tables just sent the ones in force. With keep, places past the new lengths hold their
// older values: 374 LZ lengths after four audio channels leave places 374-1027 alone, and later
// changes are counted from them.
void CcfEncoder::Apply(const std::vector<uint8_t>& lengths, unsigned channels, bool keep)
{
    if (!keep)
        m_previousLengths.fill(0);
    std::copy(lengths.begin(), lengths.end(), m_previousLengths.begin());
    m_tables.channels = channels;
    m_tables.lengths = lengths;
    m_tables.codes.clear();
    const std::span<const uint8_t> all(lengths);
    if (channels == 0) {
        // The order must match the Table enum, whose values CanReuse and EmitOps use as indexes.
        m_tables.codes.emplace_back(all.subspan(0, kMainSymbols));
        m_tables.codes.emplace_back(all.subspan(kMainSymbols, kDistanceSymbols));
        m_tables.codes.emplace_back(all.subspan(kMainSymbols + kDistanceSymbols, kRepeatSymbols));
    } else {
        for (unsigned channel = 0; channel < channels; ++channel)
            m_tables.codes.emplace_back(all.subspan(channel * kAudioSymbols, kAudioSymbols));
    }
}

void CcfEncoder::EmitOps(CcfBitWriter& out, const std::vector<Op>& ops) const
{
    for (const Op& op : ops) {
        if (op.table == Table::Raw) {
            out.Put(op.value, op.rawBits);
            continue;
        }
        const size_t table = m_tables.channels == 0
            ? static_cast<size_t>(op.table)
            : static_cast<size_t>(op.table) - static_cast<size_t>(Table::Audio0);
        const CcfHuffmanCode& code = m_tables.codes[table];
        assert(code.Has(op.value));
        out.Put(code.Code(op.value), code.Length(op.value));
    }
}
