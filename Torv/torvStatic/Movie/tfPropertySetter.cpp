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

namespace {

using Tag = tfMovieTag;
using Property = tfPropertySetter::Property;

// Which component of a property that has several: 0 for `first`, 1 for the one after it.
int ComponentOf(Property property, Property first)
{
    return static_cast<int>(property) - static_cast<int>(first);
}

// Spins, scroll and progress bars share their range properties; each class has its own setters.
template <typename Set>
void SetRanged(Tag kind, tfShape& element, const Set& set)
{
    if (kind == Tag::SPIN)
        set(static_cast<tfSpin&>(element));
    else if (kind == Tag::PROGRESS)
        set(static_cast<tfProgress&>(element));
    else
        set(static_cast<tfScrollBar&>(element));
}

// Progress and scroll bars share their percent and orientation.
template <typename Set>
void SetBar(Tag kind, tfShape& element, const Set& set)
{
    if (kind == Tag::PROGRESS)
        set(static_cast<tfProgress&>(element));
    else
        set(static_cast<tfScrollBar&>(element));
}

void SetFont(Tag kind, tfShape& element, std::string_view font, Texman& textures, tfFontTables& fonts)
{
    if (kind == Tag::TEXT2D)
        static_cast<tfShape2DText&>(element).SetFont(font, textures, &fonts);
    else if (kind == Tag::MULTILINETEXT)
        static_cast<tfMultiLineText&>(element).SetFont(font, textures, &fonts);
    else
        static_cast<tfShape2DRasText&>(element).SetFontName(font);
}

void SetText(Tag kind, tfShape& element, std::string_view text)
{
    if (kind == Tag::TEXT2D)
        static_cast<tfShape2DText&>(element).SetElementText(text);
    else if (kind == Tag::MULTILINETEXT)
        static_cast<tfMultiLineText&>(element).SetText(text);
    else
        static_cast<tfShape2DRasText&>(element).SetElementText(text);
}

void SetPlayMode(Tag kind, tfShape& element, int32_t mode)
{
    if (kind == Tag::SOUNDEVENT)
        static_cast<tfSoundEvent&>(element).SetPlayMode(mode);
    else
        static_cast<tfAnimation&>(element).SetPlayMode(mode);
}

void SetState(Tag kind, tfShape& element, int32_t state)
{
    if (kind == Tag::CHECKBOX)
        static_cast<tfCheckBox&>(element).SetState(state);
    else
        static_cast<tfButton&>(element).SetState(state);
}

}  // namespace

bool tfPropertySetter::Takes(Tag kind, Property property)
{
    return IsAnyTag(kind, KindsTaking(property));
}

uint32_t tfPropertySetter::KindsTaking(Property property)
{
    constexpr uint32_t named =
        TagBits(Tag::MOVIE, Tag::ANIMATION, Tag::BUTTON, Tag::DECBUTTON, Tag::INCBUTTON, Tag::SCROLLBUTTON,
                Tag::CHECKBOX, Tag::EDITBOX, Tag::ELLIPSE2D, Tag::LINE2D, Tag::MULTILINETEXT, Tag::PROGRESS,
                Tag::RASTEXT2D, Tag::RECTANGLE2D, Tag::SCROLLBAR, Tag::SOUNDEVENT, Tag::SPIN, Tag::TEXT2D);
    constexpr uint32_t boxes = TagBits(Tag::RECTANGLE2D, Tag::ELLIPSE2D);
    constexpr uint32_t shapes = boxes | TagBit(Tag::LINE2D);
    constexpr uint32_t texts = TagBits(Tag::TEXT2D, Tag::RASTEXT2D, Tag::MULTILINETEXT);
    constexpr uint32_t turned = boxes | texts | TagBit(Tag::MOVIE);
    constexpr uint32_t ranged = TagBits(Tag::SPIN, Tag::PROGRESS, Tag::SCROLLBAR);
    switch (property) {
    case Property::Name: return named;
    case Property::HitTest: return named & ~TagBit(Tag::RASTEXT2D);
    case Property::PosX: case Property::PosY: case Property::PosZ: return turned | TagBit(Tag::LINE2D);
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
    return 0;
}

void tfPropertySetter::Apply(Property property, Tag kind, tfShape& element, const Value& value)
{
    if (!Takes(kind, property))
        return;
    const float number = value.number;
    const auto small = static_cast<uint8_t>(value.integer);
    switch (property) {
    // What every element has.
    case Property::Name: element.SetName(value.text); return;
    case Property::HitTest: element.SetHitTest(small); return;
    case Property::PosX: case Property::PosY: case Property::PosZ:
        element.SetPositionComponent(ComponentOf(property, Property::PosX), number);
        return;
    case Property::Width: element.SetWidth(number); return;
    case Property::Height: element.SetHeight(number); return;
    case Property::Pitch: case Property::Roll: case Property::Yaw:
        element.SetRotationComponent(ComponentOf(property, Property::Pitch), number);
        return;
    case Property::Alignment: element.SetAlignment(small); return;
    case Property::LineStyle: element.SetLineStyle(value.integer); return;
    case Property::LineThickness: element.SetLineThickness(number); return;
    case Property::LineRed: case Property::LineGreen: case Property::LineBlue: case Property::LineAlpha:
        element.SetLineComponent(ComponentOf(property, Property::LineRed), number);
        return;
    case Property::X1: case Property::Y1: case Property::X2: case Property::Y2:
        element.SetLinePointComponent(ComponentOf(property, Property::X1), number);
        return;
    case Property::FillStyle: element.SetFillStyle(value.integer); return;
    case Property::FillRed: case Property::FillGreen: case Property::FillBlue: case Property::FillAlpha:
        element.SetFillComponent(ComponentOf(property, Property::FillRed), number);
        return;
    case Property::U1: case Property::U2: case Property::U3: case Property::U4: {
        const int corner = ComponentOf(property, Property::U1) / 2;
        element.SetUVCoord(corner, number, element.V(corner));
        return;
    }
    case Property::V1: case Property::V2: case Property::V3: case Property::V4: {
        const int corner = ComponentOf(property, Property::V1) / 2;
        element.SetUVCoord(corner, element.U(corner), number);
        return;
    }
    case Property::UOffset: case Property::VOffset:
        element.SetUVOffsetComponent(ComponentOf(property, Property::UOffset), number);
        return;
    // The texture, fonts, texts and sounds: what is read from files or made by the managers.
    case Property::TextureName: element.SetTexture(m_textures, value.text, value.text, 1); return;
    case Property::Font: SetFont(kind, element, value.text, m_textures, m_fonts); return;
    case Property::Text: SetText(kind, element, value.text); return;
    case Property::FontSize: static_cast<tfShape2DRasText&>(element).SetFontSize(number); return;
    case Property::FontWeight: static_cast<tfShape2DRasText&>(element).SetFontWeight(value.integer); return;
    case Property::FontItalic: static_cast<tfShape2DRasText&>(element).SetItalic(small); return;
    case Property::FontUnderline: static_cast<tfShape2DRasText&>(element).SetUnderline(small); return;
    case Property::SoundFile: static_cast<tfSoundEvent&>(element).LoadSound(m_sounds, value.text); return;
    case Property::SoundType: static_cast<tfSoundEvent&>(element).CreateSound(m_sounds, value.integer); return;
    // The rest: animations, sounds and controls.
    case Property::FrameCount:
        static_cast<tfAnimation&>(element).SetFrameCount(static_cast<unsigned>(value.integer));
        return;
    case Property::PlayMode: SetPlayMode(kind, element, value.integer); return;
    case Property::Frame: static_cast<tfAnimKeyFrame&>(element).SetFrame(value.integer); return;
    case Property::SoundVolume: static_cast<tfSoundEvent&>(element).SetVolume(number); return;
    case Property::State: SetState(kind, element, value.integer); return;
    case Property::Initial: SetRanged(kind, element, [number](auto& ranged) { ranged.SetValue(number); }); return;
    case Property::Minimum: SetRanged(kind, element, [number](auto& ranged) { ranged.SetMinimum(number); }); return;
    case Property::Maximum: SetRanged(kind, element, [number](auto& ranged) { ranged.SetMaximum(number); }); return;
    case Property::Step: SetRanged(kind, element, [number](auto& ranged) { ranged.SetStep(number); }); return;
    case Property::Percent: SetBar(kind, element, [number](auto& bar) { bar.SetPercent(number); }); return;
    case Property::Orientation: SetBar(kind, element, [small](auto& bar) { bar.SetOrientation(small); }); return;
    case Property::ScaledUVs: static_cast<tfProgress&>(element).SetScaledUVs(small); return;
    case Property::TextLength: static_cast<tfEditBox&>(element).SetTextLength(small); return;
    case Property::Prompt: static_cast<tfEditBox&>(element).SetPrompt(value.text); return;
    case Property::Type: static_cast<tfEditBox&>(element).SetType(small); return;
    case Property::File: static_cast<tfMultiLineText&>(element).SetFile(value.text); return;
    case Property::RollOver: static_cast<tfSpin&>(element).SetRollOver(small); return;
    }
}
