#include "torvStatic/Movie/tfCompiledMovie.h"

#include "Platform/GameFile.h"
#include "Platform/MessageBox.h"
#include "torvStatic/Movie/tfShape.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using Tag = tfMovieTag;
using Property = tfPropertySetter::Property;

constexpr std::string_view kEmptyFile = "Error: File does not contain data @ LoadCompiledMovie()::tfMovie";
constexpr int32_t kEoo = 125;

struct KindCode {
    int32_t code;
    Tag tag;
};

constexpr KindCode kKinds[] = {
    {100, Tag::TORVFLASH}, {101, Tag::MOVIE},        {109, Tag::ANIMATION}, {112, Tag::ANIMKEYFRAME},
    {114, Tag::LINE2D},    {126, Tag::RECTANGLE2D},  {144, Tag::ELLIPSE2D}, {145, Tag::TEXT2D},
    {148, Tag::RASTEXT2D}, {153, Tag::SOUNDEVENT},   {157, Tag::BUTTON},    {159, Tag::STATEUP},
    {160, Tag::STATEHOVER}, {161, Tag::STATEDOWN},   {162, Tag::CHECKBOX},  {163, Tag::SPIN},
    {168, Tag::INCBUTTON}, {169, Tag::DECBUTTON},    {171, Tag::PROGRESS},  {175, Tag::SCROLLBAR},
    {176, Tag::SCROLLBUTTON}, {177, Tag::EDITBOX},   {179, Tag::MULTILINETEXT},
};

Tag TagOfCode(int32_t code)
{
    for (const KindCode& kind : kKinds)
        if (kind.code == code)
            return kind.tag;
    return Tag::None;
}

enum class OpCodePayload { Byte, Int, Float, Text32, Text64, Text128 };

// Where the compiled form stores a value otherwise than the markup writes it.
enum class OpCodeCheck {
    AsStored,
    OneIsOn,        // 1 when the byte is 1, else 0
    ZeroIsOn,       // 1 when the byte is 0, else 0
    UpToFillStyle,  // passed over beyond FILL_MULTITEXTURE
    UpToAlignment,  // passed over beyond AL_BOTTOMRIGHT
    OneOrTwo,       // passed over unless 1 or 2
};

struct OpCodeRow {
    int32_t code;
    OpCodePayload payload;
    Property property;
    OpCodeCheck check = OpCodeCheck::AsStored;
    uint32_t kinds = ~0u;  // of the kinds that have the property, those the code sets it on
};

// Property op codes, with their payloads and how each payload is read. Codes missing here
// and from kKinds (below 100, above 185, 156, 170) carry no payload.
class OpCodeTable {
public:
    using Payload = OpCodePayload;
    using Check = OpCodeCheck;
    using Row = OpCodeRow;

    // The first row of the code, which gives its payload; null when the code is no property.
    static const Row* Find(int32_t code);
    // The row of the code for an element of `kind`; null when the code sets nothing there.
    static const Row* Find(int32_t code, Tag kind);
    static size_t PayloadSize(Payload payload);
    // The row's value from its payload field; false when the row passes it over.
    static bool Read(const Row& row, std::span<const uint8_t> field, tfPropertySetter::Value& value);

private:
    using P = Payload;
    using C = Check;
    static constexpr Row kRows[] = {
        {102, P::Text64, Property::Name},
        {103, P::Byte, Property::HitTest, C::OneIsOn},
        {104, P::Float, Property::PosX},
        {105, P::Float, Property::PosY},
        {106, P::Float, Property::PosZ},
        {107, P::Float, Property::Width},
        {108, P::Float, Property::Height},
        {110, P::Int, Property::FrameCount},
        {111, P::Byte, Property::PlayMode},
        {113, P::Int, Property::Frame},
        {115, P::Byte, Property::LineStyle},  // any byte, where the markup knows 0 and 1
        {116, P::Float, Property::LineThickness},
        {117, P::Float, Property::LineRed},
        {118, P::Float, Property::LineGreen},
        {119, P::Float, Property::LineBlue},
        {120, P::Float, Property::LineAlpha},
        {121, P::Float, Property::X1},
        {122, P::Float, Property::Y1},
        {123, P::Float, Property::X2},
        {124, P::Float, Property::Y2},
        {127, P::Byte, Property::FillStyle, C::UpToFillStyle},
        {128, P::Float, Property::FillRed},
        {129, P::Float, Property::FillGreen},
        {130, P::Float, Property::FillBlue},
        {131, P::Float, Property::FillAlpha},
        {132, P::Byte, Property::Alignment, C::UpToAlignment},
        {133, P::Text64, Property::TextureName},
        {134, P::Float, Property::U1},
        {135, P::Float, Property::V1},
        {136, P::Float, Property::U2},
        {137, P::Float, Property::V2},
        {138, P::Float, Property::U3},
        {139, P::Float, Property::V3},
        {140, P::Float, Property::U4},
        {141, P::Float, Property::V4},
        {142, P::Float, Property::UOffset},
        {143, P::Float, Property::VOffset},
        {146, P::Text64, Property::Font},
        {147, P::Text128, Property::Text},
        {149, P::Float, Property::FontSize},
        {150, P::Int, Property::FontWeight},
        // The compiled form stores these two the other way round from the markup: 0 is on.
        {151, P::Byte, Property::FontItalic, C::ZeroIsOn},
        {152, P::Byte, Property::FontUnderline, C::ZeroIsOn},
        {154, P::Text64, Property::SoundFile},
        {155, P::Byte, Property::SoundType},
        {158, P::Byte, Property::State},
        {164, P::Float, Property::Initial},
        {165, P::Float, Property::Minimum},
        {166, P::Float, Property::Maximum},
        {167, P::Float, Property::Step},
        {172, P::Float, Property::Percent},
        // A progress bar takes only the two orientations; a scroll bar stores whatever it is given.
        {173, P::Int, Property::Orientation, C::OneOrTwo, TagBit(Tag::PROGRESS)},
        {173, P::Int, Property::Orientation, C::AsStored, TagBit(Tag::SCROLLBAR)},
        {174, P::Byte, Property::ScaledUVs, C::OneIsOn},
        {178, P::Int, Property::TextLength},
        {180, P::Text64, Property::File},
        // Under MOVIE the turn is kept, where the markup passes it over.
        {181, P::Float, Property::Pitch},
        {182, P::Float, Property::Roll},
        {183, P::Float, Property::Yaw},
        {184, P::Text32, Property::Prompt},
        {185, P::Byte, Property::RollOver, C::OneIsOn},
    };
};

const OpCodeTable::Row* OpCodeTable::Find(int32_t code)
{
    for (const Row& row : kRows)
        if (row.code == code)
            return &row;
    return nullptr;
}

const OpCodeTable::Row* OpCodeTable::Find(int32_t code, Tag kind)
{
    for (const Row& row : kRows)
        if (row.code == code && IsAnyTag(kind, row.kinds) && tfPropertySetter::Takes(kind, row.property))
            return &row;
    return nullptr;
}

size_t OpCodeTable::PayloadSize(Payload payload)
{
    switch (payload) {
    case P::Byte: return 1;
    case P::Int: case P::Float: return 4;
    case P::Text32: return 32;
    case P::Text64: return 64;
    case P::Text128: return 128;
    }
    return 0;
}

uint32_t LittleEndian(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// `field` holds the payload, zeros after it: at least four bytes.
bool OpCodeTable::Read(const Row& row, std::span<const uint8_t> field, tfPropertySetter::Value& value)
{
    const size_t size = PayloadSize(row.payload);
    value.integer = row.payload == P::Byte ? field[0] : static_cast<int32_t>(LittleEndian(field.data()));
    std::memcpy(&value.number, field.data(), sizeof(float));
    if (size > 4)
        value.text = std::string_view(reinterpret_cast<const char*>(field.data()),
                                      strnlen(reinterpret_cast<const char*>(field.data()), size));
    switch (row.check) {
    case C::AsStored: return true;
    case C::OneIsOn: value.integer = value.integer == 1 ? 1 : 0; return true;
    case C::ZeroIsOn: value.integer = value.integer == 0 ? 1 : 0; return true;
    case C::UpToFillStyle: return value.integer <= tfShape::FILL_MULTITEXTURE;
    case C::UpToAlignment: return value.integer <= tfShape::AL_BOTTOMRIGHT;
    case C::OneOrTwo: return value.integer == 1 || value.integer == 2;
    }
    return false;
}

}  // namespace

bool tfCompiledMovie::LoadFile(std::string_view path)
{
    std::vector<uint8_t> bytes;
    if (!ReadGameFile(path, bytes))
        return false;
    if (bytes.empty()) {
        MessageBox::Show("", kEmptyFile, MessageBox::Icon::None);
        return false;
    }
    Build(bytes);
    return true;
}

// Every op code is acted on, the last one included: a file ending in the EOO that
// links the root animation still gives a movie that draws.
void tfCompiledMovie::Build(std::span<const uint8_t> bytes)
{
    size_t position = 0;
    while (bytes.size() - position >= 4) {
        const auto code = static_cast<int32_t>(LittleEndian(bytes.data() + position));
        position += 4;
        Act(code, bytes, position);
    }
    m_builder.DropUnlinked();
}

void tfCompiledMovie::Act(int32_t code, std::span<const uint8_t> bytes, size_t& position)
{
    if (code == kEoo)
        Eoo();
    else if (TagOfCode(code) != Tag::None)
        PushKind(code);
    else
        ReadProperty(code, bytes, position);
}

// The payload is always consumed, whether the element on top takes the property or not;
// what the file lacks of it reads as zeros.
void tfCompiledMovie::ReadProperty(int32_t code, std::span<const uint8_t> bytes, size_t& position)
{
    const OpCodeTable::Row* first = OpCodeTable::Find(code);
    if (!first)
        return;
    std::array<uint8_t, 129> field{};
    const size_t available = std::min(OpCodeTable::PayloadSize(first->payload), bytes.size() - position);
    std::memcpy(field.data(), bytes.data() + position, available);
    position += available;
    const Tag kind = TagOfCode(KindAt(m_depth - 1));
    const OpCodeTable::Row* row = OpCodeTable::Find(code, kind);
    tfPropertySetter::Value value;
    if (row && OpCodeTable::Read(*row, field, value))
        m_builder.ApplyProperty(row->property, kind, m_depth - 1, value);
}

void tfCompiledMovie::PushKind(int32_t code)
{
    if (m_depth >= kStackSize)
        return;  // deeper nesting is not supported
    m_builder.CreateElementAt(TagOfCode(code), m_depth);
    m_stack[static_cast<size_t>(m_depth++)] = code;
}

int32_t tfCompiledMovie::KindAt(int depth) const
{
    return depth >= 0 && depth < m_depth ? m_stack[static_cast<size_t>(depth)] : 0;
}

// With (..., G, P, E) on the stack, E's element goes into P's or G's container; a stack
// too shallow for them simply has no container there.
void tfCompiledMovie::Eoo()
{
    const Tag kind = TagOfCode(KindAt(m_depth - 1));
    if (kind == Tag::None || kind == Tag::TORVFLASH || kind == Tag::MOVIE)
        return;
    const Tag parent = TagOfCode(KindAt(m_depth - 2));
    const Tag grand = TagOfCode(KindAt(m_depth - 3));
    m_builder.LinkElement(kind, m_builder.CurrentOf(kind, m_depth - 1), parent, m_depth - 2, grand, m_depth - 3);
    --m_depth;
}
