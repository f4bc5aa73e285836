/*
 * Routes one named property value to the element that should receive it. Apply asks Takes whether
 * the element's kind accepts the property, and Takes tests the kind against the set that
 * KindsTaking returns. If it does, Apply picks the property's setter out of kSetters, a table
 * built at compile time from kRows, and calls it with a Target holding everything a setter may
 * need. The setters downcast the element without checking it, so the kind sets in KindsTaking and
 * the casts in the setters must be changed together.
 */
#include "torvStatic/Movie/tfPropertySetter.h"

#include "torvStatic/Movie/tfAnimKeyFrame.h"
#include "torvStatic/Movie/tfAnimation.h"
#include "torvStatic/Movie/tfButton.h"
#include "torvStatic/Movie/tfCheckBox.h"
#include "torvStatic/Movie/tfEditBox.h"
#include "torvStatic/Movie/tfMultiLineText.h"
#include "torvStatic/Movie/tfProgress.h"
#include "torvStatic/Movie/tfScrollBar.h"
#include "torvStatic/Movie/tfShape.h"
#include "torvStatic/Movie/tfShape2DRasText.h"
#include "torvStatic/Movie/tfShape2DText.h"
#include "torvStatic/Movie/tfSoundEvent.h"
#include "torvStatic/Movie/tfSpin.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

using Tag = tfMovieTag;
using Property = tfPropertySetter::Property;

// The element a property goes to, with its kind and value, and what textures, fonts and
// sounds are made with.
struct Target {
    // Kept so that one setter can serve several properties: ComponentOf turns it into a component
    // index.
    Property property;
    // The casts are chosen from this tag alone, so it has to name the class the element really is.
    Tag kind;
    tfShape& element;
    // A setter reads the one member its property uses, the number, the integer or the text, and
    // leaves the others alone.
    const tfPropertySetter::Value& value;
    Texman& textures;
    SoundManager& sounds;
    // The text elements take this as a pointer, so that elements naming the same font can share
    // its tables.
    tfFontTables& fonts;

    float Number() const { return value.number; }
    // Keeps only the low eight bits, for flags and small codes: 2 stays 2, while 256 would become
    // 0.
    uint8_t Small() const { return static_cast<uint8_t>(value.integer); }
};

using Setter = void (*)(const Target&);

// Which component of a property that has several: 0 for `first`, 1 for the one after it.
int ComponentOf(Property property, Property first)
{
    // Works only while the enum lists the components of a property one after another and in the
    // order the element numbers them. PosX, PosY and PosZ give 0, 1 and 2; putting another
    // property between them would send a value to the wrong component.
    return static_cast<int>(property) - static_cast<int>(first);
}

void SetPosition(const Target& t)
{
    // One setter serves all three position rows, since the property itself tells which coordinate
    // is meant.
    t.element.SetPositionComponent(ComponentOf(t.property, Property::PosX), t.Number());
}

void SetRotation(const Target& t)
{
    t.element.SetRotationComponent(ComponentOf(t.property, Property::Pitch), t.Number());
}

void SetLineColour(const Target& t)
{
    // Red, green, blue and alpha become components 0 to 3. Texts take these properties as well as
    // shapes, though they take no line style or thickness.
    t.element.SetLineComponent(ComponentOf(t.property, Property::LineRed), t.Number());
}

void SetLinePoint(const Target& t)
{
    t.element.SetLinePointComponent(ComponentOf(t.property, Property::X1), t.Number());
}

void SetFillColour(const Target& t)
{
    t.element.SetFillComponent(ComponentOf(t.property, Property::FillRed), t.Number());
}

// A corner's u and v come one after the other (U1, V1, U2, ...): each keeps the other.
void SetU(const Target& t)
{
    // Since u and v alternate in the enum, two steps make one corner: U3 lies four after U1, and 4
    // / 2 gives corner 2. The corner's present v is read back and passed in again because
    // SetUVCoord sets both.
    const int corner = ComponentOf(t.property, Property::U1) / 2;
    t.element.SetUVCoord(corner, t.Number(), t.element.V(corner));
}

void SetV(const Target& t)
{
    // Counted from V1 rather than U1, so the distances are even here too: V4 lies six after V1,
    // which gives corner 3.
    const int corner = ComponentOf(t.property, Property::V1) / 2;
    t.element.SetUVCoord(corner, t.element.U(corner), t.Number());
}

void SetUVOffset(const Target& t)
{
    t.element.SetUVOffsetComponent(ComponentOf(t.property, Property::UOffset), t.Number());
}

// Spins, scroll and progress bars share their range properties; each class has its own setters.
template <typename Set>
void SetRanged(const Target& t, const Set& set)
{
    // The set argument is a generic lambda, compiled once for each of the three classes, so all
    // three need a setter of the name it calls. The last branch takes whatever is not a spin or a
    // progress bar; a kind added to the ranged set in KindsTaking needs its own branch here unless
    // it is built as a tfScrollBar.
    if (t.kind == Tag::SPIN)
        set(static_cast<tfSpin&>(t.element));
    else if (t.kind == Tag::PROGRESS)
        set(static_cast<tfProgress&>(t.element));
    else
        set(static_cast<tfScrollBar&>(t.element));
}

// Progress and scroll bars share their percent and orientation.
template <typename Set>
void SetBar(const Target& t, const Set& set)
{
    // Spins have no branch because KindsTaking gives Percent and Orientation to progress and
    // scroll bars only.
    if (t.kind == Tag::PROGRESS)
        set(static_cast<tfProgress&>(t.element));
    else
        set(static_cast<tfScrollBar&>(t.element));
}

void SetFont(const Target& t)
{
    // TEXT2D and MULTILINETEXT load their font through the texture manager and the shared tables.
    // What remains is RASTEXT2D, which is given only the font's name.
    if (t.kind == Tag::TEXT2D)
        static_cast<tfShape2DText&>(t.element).SetFont(t.value.text, t.textures, &t.fonts);
    else if (t.kind == Tag::MULTILINETEXT)
        static_cast<tfMultiLineText&>(t.element).SetFont(t.value.text, t.textures, &t.fonts);
    else
        static_cast<tfShape2DRasText&>(t.element).SetFontName(t.value.text);
}

void SetText(const Target& t)
{
    if (t.kind == Tag::TEXT2D)
        static_cast<tfShape2DText&>(t.element).SetElementText(t.value.text);
    else if (t.kind == Tag::MULTILINETEXT)
        static_cast<tfMultiLineText&>(t.element).SetText(t.value.text);
    else
        static_cast<tfShape2DRasText&>(t.element).SetElementText(t.value.text);
}

void SetPlayMode(const Target& t)
{
    // Whatever is not a sound event is an animation here, as KindsTaking lets no third kind
    // through.
    if (t.kind == Tag::SOUNDEVENT)
        static_cast<tfSoundEvent&>(t.element).SetPlayMode(t.value.integer);
    else
        static_cast<tfAnimation&>(t.element).SetPlayMode(t.value.integer);
}

void SetState(const Target& t)
{
    // The four button kinds (BUTTON, DECBUTTON, INCBUTTON and SCROLLBUTTON) all reach the last
    // branch, so each must be built as a tfButton.
    if (t.kind == Tag::CHECKBOX)
        static_cast<tfCheckBox&>(t.element).SetState(t.value.integer);
    else
        static_cast<tfButton&>(t.element).SetState(t.value.integer);
}

// Pairs a property with a plain function pointer. The lambdas in kRows convert to one because they
// capture nothing, which also lets the table be a compile-time constant.
struct Row {
    Property property;
    Setter set;
};

// Each property's setter. A setter is called only for the kinds that take its property
// (KindsTaking), so its cast is to the class those kinds are built as.
constexpr Row kRows[] = {
    // What every element has.
    {Property::Name, [](const Target& t) { t.element.SetName(t.value.text); }},
    {Property::HitTest, [](const Target& t) { t.element.SetHitTest(t.Small()); }},
    {Property::PosX, SetPosition}, {Property::PosY, SetPosition}, {Property::PosZ, SetPosition},
    {Property::Width, [](const Target& t) { t.element.SetWidth(t.Number()); }},
    {Property::Height, [](const Target& t) { t.element.SetHeight(t.Number()); }},
    {Property::Pitch, SetRotation}, {Property::Roll, SetRotation}, {Property::Yaw, SetRotation},
    {Property::Alignment, [](const Target& t) { t.element.SetAlignment(t.Small()); }},
    {Property::LineStyle, [](const Target& t) { t.element.SetLineStyle(t.value.integer); }},
    {Property::LineThickness, [](const Target& t) { t.element.SetLineThickness(t.Number()); }},
    {Property::LineRed, SetLineColour}, {Property::LineGreen, SetLineColour},
    {Property::LineBlue, SetLineColour}, {Property::LineAlpha, SetLineColour},
    {Property::X1, SetLinePoint}, {Property::Y1, SetLinePoint},
    {Property::X2, SetLinePoint}, {Property::Y2, SetLinePoint},
    {Property::FillStyle, [](const Target& t) { t.element.SetFillStyle(t.value.integer); }},
    {Property::FillRed, SetFillColour}, {Property::FillGreen, SetFillColour},
    {Property::FillBlue, SetFillColour}, {Property::FillAlpha, SetFillColour},
    {Property::U1, SetU}, {Property::U2, SetU}, {Property::U3, SetU}, {Property::U4, SetU},
    {Property::V1, SetV}, {Property::V2, SetV}, {Property::V3, SetV}, {Property::V4, SetV},
    {Property::UOffset, SetUVOffset}, {Property::VOffset, SetUVOffset},
    // The texture, fonts, texts and sounds: what is read from files or made by the managers.
    {Property::TextureName, [](const Target& t) { t.element.SetTexture(t.textures, t.value.text, t.value.text, 1); }},
    {Property::Font, SetFont},
    {Property::Text, SetText},
    {Property::FontSize, [](const Target& t) { static_cast<tfShape2DRasText&>(t.element).SetFontSize(t.Number()); }},
    {Property::FontWeight,
     [](const Target& t) { static_cast<tfShape2DRasText&>(t.element).SetFontWeight(t.value.integer); }},
    {Property::FontItalic, [](const Target& t) { static_cast<tfShape2DRasText&>(t.element).SetItalic(t.Small()); }},
    {Property::FontUnderline,
     [](const Target& t) { static_cast<tfShape2DRasText&>(t.element).SetUnderline(t.Small()); }},
    {Property::SoundFile,
     [](const Target& t) { static_cast<tfSoundEvent&>(t.element).LoadSound(t.sounds, t.value.text); }},
    {Property::SoundType,
     [](const Target& t) { static_cast<tfSoundEvent&>(t.element).CreateSound(t.sounds, t.value.integer); }},
    // The rest: animations, sounds and controls.
    {Property::FrameCount,
     [](const Target& t) {
         static_cast<tfAnimation&>(t.element).SetFrameCount(static_cast<unsigned>(t.value.integer));
     }},
    {Property::PlayMode, SetPlayMode},
    {Property::Frame, [](const Target& t) { static_cast<tfAnimKeyFrame&>(t.element).SetFrame(t.value.integer); }},
    {Property::SoundVolume, [](const Target& t) { static_cast<tfSoundEvent&>(t.element).SetVolume(t.Number()); }},
    {Property::State, SetState},
    {Property::Initial, [](const Target& t) { SetRanged(t, [&t](auto& ranged) { ranged.SetValue(t.Number()); }); }},
    {Property::Minimum, [](const Target& t) { SetRanged(t, [&t](auto& ranged) { ranged.SetMinimum(t.Number()); }); }},
    {Property::Maximum, [](const Target& t) { SetRanged(t, [&t](auto& ranged) { ranged.SetMaximum(t.Number()); }); }},
    {Property::Step, [](const Target& t) { SetRanged(t, [&t](auto& ranged) { ranged.SetStep(t.Number()); }); }},
    {Property::Percent, [](const Target& t) { SetBar(t, [&t](auto& bar) { bar.SetPercent(t.Number()); }); }},
    {Property::Orientation, [](const Target& t) { SetBar(t, [&t](auto& bar) { bar.SetOrientation(t.Small()); }); }},
    {Property::ScaledUVs, [](const Target& t) { static_cast<tfProgress&>(t.element).SetScaledUVs(t.Small()); }},
    {Property::TextLength, [](const Target& t) { static_cast<tfEditBox&>(t.element).SetTextLength(t.Small()); }},
    {Property::Prompt, [](const Target& t) { static_cast<tfEditBox&>(t.element).SetPrompt(t.value.text); }},
    {Property::Type, [](const Target& t) { static_cast<tfEditBox&>(t.element).SetType(t.Small()); }},
    {Property::File, [](const Target& t) { static_cast<tfMultiLineText&>(t.element).SetFile(t.value.text); }},
    {Property::RollOver, [](const Target& t) { static_cast<tfSpin&>(t.element).SetRollOver(t.Small()); }},
};

// Counts the properties on the assumption that the enum runs from 0 without gaps. If a property is
// added after SoundVolume, this line must name the new one, or the table will have no slot for it.
constexpr size_t kProperties = static_cast<size_t>(Property::SoundVolume) + 1;  // the last property

// The rows by property, for Apply to index.
constexpr std::array<Setter, kProperties> ByProperty()
{
    // Starts with every slot null, so a property that no row fills can be seen by the assertion
    // below.
    std::array<Setter, kProperties> setters{};
    // The order of the rows does not matter. A second row for a property would overwrite the
    // first; as the row count must equal the property count, some other slot would then stay null
    // and the build would stop.
    for (const Row& row : kRows)
        setters[static_cast<size_t>(row.property)] = row.set;
    return setters;
}

constexpr std::array<Setter, kProperties> kSetters = ByProperty();
// As many rows as properties, and none left without a setter: each property has one row.
static_assert(std::size(kRows) == kProperties && std::ranges::none_of(kSetters, [](Setter set) { return !set; }),
              "every property needs exactly one row in kRows");

}  // namespace

bool tfPropertySetter::Takes(Tag kind, Property property)
{
    // Lets a caller ask beforehand whether Apply would act on the property or ignore it.
    return IsAnyTag(kind, KindsTaking(property));
}

// Returns a set of kinds with one bit for each tag, so sets are joined with | and a kind is taken
// out with & ~.
uint32_t tfPropertySetter::KindsTaking(Property property)
{
    // ANIMKEYFRAME is absent: a key frame takes its Frame number and nothing else.
    constexpr uint32_t named =
        TagBits(Tag::MOVIE, Tag::ANIMATION, Tag::BUTTON, Tag::DECBUTTON, Tag::INCBUTTON, Tag::SCROLLBUTTON,
                Tag::CHECKBOX, Tag::EDITBOX, Tag::ELLIPSE2D, Tag::LINE2D, Tag::MULTILINETEXT, Tag::PROGRESS,
                Tag::RASTEXT2D, Tag::RECTANGLE2D, Tag::SCROLLBAR, Tag::SOUNDEVENT, Tag::SPIN, Tag::TEXT2D);
    constexpr uint32_t boxes = TagBits(Tag::RECTANGLE2D, Tag::ELLIPSE2D);
    constexpr uint32_t shapes = boxes | TagBit(Tag::LINE2D);
    constexpr uint32_t texts = TagBits(Tag::TEXT2D, Tag::RASTEXT2D, Tag::MULTILINETEXT);
    // The kinds that can be rotated. A line is left out, and the position case adds it back, so it
    // can be moved but not turned.
    constexpr uint32_t turned = boxes | texts | TagBit(Tag::MOVIE);
    constexpr uint32_t ranged = TagBits(Tag::SPIN, Tag::PROGRESS, Tag::SCROLLBAR);
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a property missing here.
    switch (property) {
    case Property::Name: return named;
    case Property::HitTest: return named & ~TagBit(Tag::RASTEXT2D);
    case Property::PosX: case Property::PosY: case Property::PosZ: return turned | TagBit(Tag::LINE2D);
    // TEXT2D and RASTEXT2D take no width or height; among the texts only MULTILINETEXT does, as it
    // wraps its lines to the element's width.
    case Property::Width: case Property::Height: return boxes | TagBits(Tag::MOVIE, Tag::MULTILINETEXT);
    case Property::Alignment: return boxes | TagBits(Tag::MOVIE, Tag::TEXT2D, Tag::MULTILINETEXT);
    case Property::Pitch: case Property::Roll: case Property::Yaw: return turned;
    case Property::FrameCount: return TagBit(Tag::ANIMATION);
    case Property::PlayMode: return TagBits(Tag::ANIMATION, Tag::SOUNDEVENT);
    case Property::Frame: return TagBit(Tag::ANIMKEYFRAME);
    case Property::LineStyle: case Property::LineThickness: return shapes;
    case Property::LineRed: case Property::LineGreen: case Property::LineBlue: case Property::LineAlpha:
        return shapes | texts;
    case Property::X1: case Property::Y1: case Property::X2: case Property::Y2: return TagBit(Tag::LINE2D);
    case Property::Font: case Property::Text: return texts;
    case Property::FontSize: case Property::FontWeight: case Property::FontItalic: case Property::FontUnderline:
        return TagBit(Tag::RASTEXT2D);
    case Property::SoundFile: case Property::SoundType: case Property::SoundVolume: return TagBit(Tag::SOUNDEVENT);
    case Property::State:
        return TagBits(Tag::BUTTON, Tag::DECBUTTON, Tag::INCBUTTON, Tag::SCROLLBUTTON, Tag::CHECKBOX);
    case Property::Initial: case Property::Minimum: case Property::Maximum: case Property::Step: return ranged;
    case Property::Percent: case Property::Orientation: return TagBits(Tag::PROGRESS, Tag::SCROLLBAR);
    case Property::ScaledUVs: return TagBit(Tag::PROGRESS);
    case Property::TextLength: case Property::Prompt: case Property::Type: return TagBit(Tag::EDITBOX);
    case Property::File: return TagBit(Tag::MULTILINETEXT);
    case Property::RollOver: return TagBit(Tag::SPIN);
    case Property::FillStyle: case Property::FillRed: case Property::FillGreen: case Property::FillBlue:
    case Property::FillAlpha: case Property::TextureName: case Property::U1: case Property::V1: case Property::U2:
    case Property::V2: case Property::U3: case Property::V3: case Property::U4: case Property::V4:
    case Property::UOffset: case Property::VOffset:
        return boxes;
    }
    // Reached only for a value that no case names. The empty set contains no kind.
    return 0;
}

// The kind must match the element's real class, because the setters cast on the strength of it.
// The element and the value are only borrowed for the length of the call.
void tfPropertySetter::Apply(Property property, Tag kind, tfShape& element, const Value& value)
{
    // A property the kind does not take is dropped silently. The test must come before the call,
    // since it is what keeps a setter from casting an element to a class it is not.
    if (!Takes(kind, property))
        return;
    // The braces fill Target by position, so this list has to follow the order of its fields.
    kSetters[static_cast<size_t>(property)]({property, kind, element, value, m_textures, m_sounds, m_fonts});
}
