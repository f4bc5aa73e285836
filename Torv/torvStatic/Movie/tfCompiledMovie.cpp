#include "torvStatic/Movie/tfCompiledMovie.h"

#include "Platform/GameFile.h"
#include "Platform/MessageBox.h"
#include "torvStatic/Movie/tfAnimKeyFrame.h"
#include "torvStatic/Movie/tfAnimation.h"
#include "torvStatic/Movie/tfButton.h"
#include "torvStatic/Movie/tfCheckBox.h"
#include "torvStatic/Movie/tfEditBox.h"
#include "torvStatic/Movie/tfMovie.h"
#include "torvStatic/Movie/tfMultiLineText.h"
#include "torvStatic/Movie/tfProgress.h"
#include "torvStatic/Movie/tfScrollBar.h"
#include "torvStatic/Movie/tfShape2DRasText.h"
#include "torvStatic/Movie/tfShape2DText.h"
#include "torvStatic/Movie/tfSoundEvent.h"
#include "torvStatic/Movie/tfSpin.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using Tag = tfMovieTag;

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

constexpr uint32_t kNamed =
    TagBits(Tag::MOVIE, Tag::ANIMATION, Tag::LINE2D, Tag::RECTANGLE2D, Tag::ELLIPSE2D, Tag::TEXT2D, Tag::RASTEXT2D,
         Tag::SOUNDEVENT, Tag::BUTTON, Tag::CHECKBOX, Tag::SPIN, Tag::INCBUTTON, Tag::DECBUTTON, Tag::PROGRESS,
         Tag::SCROLLBAR, Tag::SCROLLBUTTON, Tag::EDITBOX, Tag::MULTILINETEXT);
constexpr uint32_t kPlaced = TagBits(Tag::MOVIE, Tag::LINE2D, Tag::RECTANGLE2D, Tag::ELLIPSE2D, Tag::TEXT2D,
                                  Tag::RASTEXT2D, Tag::MULTILINETEXT);
constexpr uint32_t kSized = TagBits(Tag::MOVIE, Tag::RECTANGLE2D, Tag::ELLIPSE2D, Tag::MULTILINETEXT);
constexpr uint32_t kShapes = TagBits(Tag::LINE2D, Tag::RECTANGLE2D, Tag::ELLIPSE2D);
constexpr uint32_t kBoxes = TagBits(Tag::RECTANGLE2D, Tag::ELLIPSE2D);
constexpr uint32_t kInked =
    TagBits(Tag::LINE2D, Tag::RECTANGLE2D, Tag::ELLIPSE2D, Tag::TEXT2D, Tag::RASTEXT2D, Tag::MULTILINETEXT);
constexpr uint32_t kTexts = TagBits(Tag::TEXT2D, Tag::RASTEXT2D, Tag::MULTILINETEXT);
constexpr uint32_t kButtons = TagBits(Tag::BUTTON, Tag::INCBUTTON, Tag::DECBUTTON, Tag::SCROLLBUTTON);
constexpr uint32_t kRanged = TagBits(Tag::SPIN, Tag::PROGRESS, Tag::SCROLLBAR);
constexpr uint32_t kTurned = TagBits(Tag::MOVIE, Tag::RECTANGLE2D, Tag::ELLIPSE2D, Tag::TEXT2D, Tag::RASTEXT2D,
                                  Tag::MULTILINETEXT);

enum PayloadKind { kNone, kByte, kInt, kFloat, kText32, kText64, kText128 };

struct PropertyCode {
    int32_t first, last;
    int payload;  // a PayloadKind
    uint32_t kinds;
};

// Property op codes with their payloads and the kinds that take them. Codes missing
// here and from kKinds (below 100, above 185, 156, 170) carry no payload.
constexpr PropertyCode kProperties[] = {
    {102, 102, kText64, kNamed},
    {103, 103, kByte, kNamed & ~TagBit(Tag::RASTEXT2D)},
    {104, 106, kFloat, kPlaced},
    {107, 108, kFloat, kSized},
    {110, 110, kInt, TagBit(Tag::ANIMATION)},
    {111, 111, kByte, TagBits(Tag::ANIMATION, Tag::SOUNDEVENT)},
    {113, 113, kInt, TagBit(Tag::ANIMKEYFRAME)},
    {115, 115, kByte, kShapes},
    {116, 116, kFloat, kShapes},
    {117, 120, kFloat, kInked},
    {121, 124, kFloat, TagBit(Tag::LINE2D)},
    {127, 127, kByte, kBoxes},
    {128, 131, kFloat, kBoxes},
    {132, 132, kByte, TagBits(Tag::MOVIE, Tag::RECTANGLE2D, Tag::ELLIPSE2D, Tag::TEXT2D, Tag::MULTILINETEXT)},
    {133, 133, kText64, kBoxes},
    {134, 143, kFloat, kBoxes},
    {146, 146, kText64, kTexts},
    {147, 147, kText128, kTexts},
    {149, 149, kFloat, TagBit(Tag::RASTEXT2D)},
    {150, 150, kInt, TagBit(Tag::RASTEXT2D)},
    {151, 152, kByte, TagBit(Tag::RASTEXT2D)},
    {154, 154, kText64, TagBit(Tag::SOUNDEVENT)},
    {155, 155, kByte, TagBit(Tag::SOUNDEVENT)},
    {158, 158, kByte, kButtons | TagBit(Tag::CHECKBOX)},
    {164, 167, kFloat, kRanged},
    {172, 172, kFloat, TagBits(Tag::PROGRESS, Tag::SCROLLBAR)},
    {173, 173, kInt, TagBits(Tag::PROGRESS, Tag::SCROLLBAR)},
    {174, 174, kByte, TagBit(Tag::PROGRESS)},
    {178, 178, kInt, TagBit(Tag::EDITBOX)},
    {180, 180, kText64, TagBit(Tag::MULTILINETEXT)},
    {181, 183, kFloat, kTurned},
    {184, 184, kText32, TagBit(Tag::EDITBOX)},
    {185, 185, kByte, TagBit(Tag::SPIN)},
};

const PropertyCode* PropertyOf(int32_t code)
{
    for (const PropertyCode& property : kProperties)
        if (code >= property.first && code <= property.last)
            return &property;
    return nullptr;
}

size_t PayloadSize(int payload)
{
    switch (payload) {
    case kByte: return 1;
    case kInt: case kFloat: return 4;
    case kText32: return 32;
    case kText64: return 64;
    case kText128: return 128;
    default: return 0;
    }
}

uint32_t LittleEndian(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

template <typename Ranged>
void ApplyRange(Ranged& element, int32_t code, float number)
{
    switch (code) {
    case 164: element.SetValue(number); return;
    case 165: element.SetMinimum(number); return;
    case 166: element.SetMaximum(number); return;
    default: element.SetStep(number); return;
    }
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
    if (code == kEoo) {
        Eoo();
        return;
    }
    if (TagOfCode(code) != Tag::None) {
        PushKind(code);
        return;
    }
    const PropertyCode* property = PropertyOf(code);
    if (!property)
        return;
    // The payload is always consumed; what the file lacks of it reads as zeros.
    std::array<uint8_t, 129> field{};
    const size_t size = PayloadSize(property->payload);
    const size_t available = std::min(size, bytes.size() - position);
    std::memcpy(field.data(), bytes.data() + position, available);
    position += available;
    Value value;
    value.integer = property->payload == kByte ? field[0] : static_cast<int32_t>(LittleEndian(field.data()));
    std::memcpy(&value.number, field.data(), sizeof(float));
    if (size > 4)
        value.text = std::string_view(reinterpret_cast<const char*>(field.data()),
                                      strnlen(reinterpret_cast<const char*>(field.data()), size));
    const int32_t topCode = KindAt(m_depth - 1);
    const Tag kind = TagOfCode(topCode);
    if (kind == Tag::None || (property->kinds & TagBit(kind)) == 0)
        return;
    tfShape* element = kind == Tag::MOVIE ? &m_movie : m_builder.CurrentOf(kind, m_depth - 1);
    if (element)
        Apply(code, kind, *element, value);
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

void tfCompiledMovie::Apply(int32_t code, Tag kind, tfShape& element, const Value& value)
{
    const float number = value.number;
    const auto byte = static_cast<uint8_t>(value.integer);
    switch (code) {
    case 102: element.SetName(value.text); return;
    case 103: element.SetHitTest(byte == 1 ? 1 : 0); return;
    case 104: case 105: case 106: element.SetPositionComponent(code - 104, number); return;
    case 107: element.SetWidth(number); return;
    case 108: element.SetHeight(number); return;
    case 110: static_cast<tfAnimation&>(element).SetFrameCount(static_cast<unsigned>(value.integer)); return;
    case 111:
        if (kind == Tag::SOUNDEVENT)
            static_cast<tfSoundEvent&>(element).SetPlayMode(byte);
        else
            static_cast<tfAnimation&>(element).SetPlayMode(byte);
        return;
    case 113: static_cast<tfAnimKeyFrame&>(element).SetFrame(value.integer); return;
    case 115: element.SetLineStyle(byte); return;
    case 116: element.SetLineThickness(number); return;
    case 117: case 118: case 119: case 120: element.SetLineComponent(code - 117, number); return;
    case 121: case 122: case 123: case 124: element.Blended(3 + (code - 121)) = number; return;
    case 127:
        if (byte <= tfShape::FILL_MULTITEXTURE)
            element.SetFillStyle(byte);
        return;
    case 128: case 129: case 130: case 131: element.SetFillComponent(code - 128, number); return;
    case 132:
        if (byte <= tfShape::AL_BOTTOMRIGHT)
            element.SetAlignment(byte);
        return;
    case 133: element.SetTexture(m_textures, value.text, value.text, 1); return;
    case 142: element.Blended(30) = number; return;
    case 143: element.Blended(31) = number; return;
    case 181: case 182: case 183: element.Blended(10 + (code - 181)) = number; return;
    default: break;
    }
    if (code >= 134 && code <= 141) {
        const int corner = (code - 134) / 2;
        if ((code - 134) % 2 == 0)
            element.SetUVCoord(corner, number, element.V(corner));
        else
            element.SetUVCoord(corner, element.U(corner), number);
        return;
    }
    ApplyControl(code, kind, element, value);
}

void tfCompiledMovie::ApplyControl(int32_t code, Tag kind, tfShape& element, const Value& value)
{
    const float number = value.number;
    const auto byte = static_cast<uint8_t>(value.integer);
    switch (code) {
    case 146:
        if (kind == Tag::TEXT2D)
            static_cast<tfShape2DText&>(element).SetFont(value.text, m_textures, &m_fonts);
        else if (kind == Tag::MULTILINETEXT)
            static_cast<tfMultiLineText&>(element).SetFont(value.text, m_textures, &m_fonts);
        else
            static_cast<tfShape2DRasText&>(element).SetFontName(value.text);
        return;
    case 147:
        if (kind == Tag::TEXT2D)
            static_cast<tfShape2DText&>(element).SetElementText(value.text);
        else if (kind == Tag::MULTILINETEXT)
            static_cast<tfMultiLineText&>(element).SetText(value.text);
        else
            static_cast<tfShape2DRasText&>(element).SetElementText(value.text);
        return;
    case 149: static_cast<tfShape2DRasText&>(element).SetFontSize(number); return;
    case 150: static_cast<tfShape2DRasText&>(element).SetFontWeight(value.integer); return;
    // The compiled form stores these two the other way round from the markup: 0 is on.
    case 151: static_cast<tfShape2DRasText&>(element).SetItalic(byte == 0 ? 1 : 0); return;
    case 152: static_cast<tfShape2DRasText&>(element).SetUnderline(byte == 0 ? 1 : 0); return;
    case 154: static_cast<tfSoundEvent&>(element).LoadSound(m_sounds, value.text); return;
    case 155: static_cast<tfSoundEvent&>(element).CreateSound(m_sounds, byte); return;
    case 158:
        if (kind == Tag::CHECKBOX)
            static_cast<tfCheckBox&>(element).SetState(byte);
        else
            static_cast<tfButton&>(element).SetState(byte);
        return;
    case 164: case 165: case 166: case 167:
        if (kind == Tag::SPIN)
            ApplyRange(static_cast<tfSpin&>(element), code, number);
        else if (kind == Tag::PROGRESS)
            ApplyRange(static_cast<tfProgress&>(element), code, number);
        else
            ApplyRange(static_cast<tfScrollBar&>(element), code, number);
        return;
    case 172:
        if (kind == Tag::PROGRESS)
            static_cast<tfProgress&>(element).SetPercent(number);
        else
            static_cast<tfScrollBar&>(element).SetPercent(number);
        return;
    case 173:
        if (kind == Tag::PROGRESS && (value.integer == 1 || value.integer == 2))
            static_cast<tfProgress&>(element).SetOrientation(static_cast<uint8_t>(value.integer));
        else if (kind == Tag::PROGRESS)
            return;
        else
            static_cast<tfScrollBar&>(element).SetOrientation(static_cast<uint8_t>(value.integer));
        return;
    case 174: static_cast<tfProgress&>(element).SetScaledUVs(byte == 1 ? 1 : 0); return;
    case 178: static_cast<tfEditBox&>(element).SetTextLength(static_cast<uint8_t>(value.integer)); return;
    case 180: static_cast<tfMultiLineText&>(element).SetFile(value.text); return;
    case 184: static_cast<tfEditBox&>(element).SetPrompt(value.text); return;
    case 185: static_cast<tfSpin&>(element).SetRollOver(byte == 1 ? 1 : 0); return;
    default: return;
    }
}
