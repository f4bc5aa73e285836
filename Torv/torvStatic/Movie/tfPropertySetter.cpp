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
template <typename Ranged>
void SetRange(Ranged& element, Property property, float number)
{
    switch (property) {
    case Property::Initial: element.SetValue(number); return;
    case Property::Minimum: element.SetMinimum(number); return;
    case Property::Maximum: element.SetMaximum(number); return;
    default: element.SetStep(number); return;
    }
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
    if (Takes(kind, property) && !ApplyCommon(property, element, value) && !ApplyText(property, kind, element, value))
        ApplyControl(property, kind, element, value);
}

bool tfPropertySetter::ApplyCommon(Property property, tfShape& element, const Value& value)
{
    const float number = value.number;
    switch (property) {
    case Property::Name: element.SetName(value.text); return true;
    case Property::HitTest: element.SetHitTest(static_cast<uint8_t>(value.integer)); return true;
    case Property::PosX: case Property::PosY: case Property::PosZ:
        element.SetPositionComponent(ComponentOf(property, Property::PosX), number);
        return true;
    case Property::Width: element.SetWidth(number); return true;
    case Property::Height: element.SetHeight(number); return true;
    case Property::Pitch: case Property::Roll: case Property::Yaw:
        element.SetRotationComponent(ComponentOf(property, Property::Pitch), number);
        return true;
    case Property::Alignment: element.SetAlignment(static_cast<uint8_t>(value.integer)); return true;
    case Property::LineStyle: element.SetLineStyle(value.integer); return true;
    case Property::LineThickness: element.SetLineThickness(number); return true;
    case Property::LineRed: case Property::LineGreen: case Property::LineBlue: case Property::LineAlpha:
        element.SetLineComponent(ComponentOf(property, Property::LineRed), number);
        return true;
    case Property::X1: case Property::Y1: case Property::X2: case Property::Y2:
        element.SetLinePointComponent(ComponentOf(property, Property::X1), number);
        return true;
    case Property::FillStyle: element.SetFillStyle(value.integer); return true;
    case Property::FillRed: case Property::FillGreen: case Property::FillBlue: case Property::FillAlpha:
        element.SetFillComponent(ComponentOf(property, Property::FillRed), number);
        return true;
    case Property::U1: case Property::U2: case Property::U3: case Property::U4: {
        const int corner = ComponentOf(property, Property::U1) / 2;
        element.SetUVCoord(corner, number, element.V(corner));
        return true;
    }
    case Property::V1: case Property::V2: case Property::V3: case Property::V4: {
        const int corner = ComponentOf(property, Property::V1) / 2;
        element.SetUVCoord(corner, element.U(corner), number);
        return true;
    }
    case Property::UOffset: case Property::VOffset:
        element.SetUVOffsetComponent(ComponentOf(property, Property::UOffset), number);
        return true;
    default: return false;
    }
}

// The texture, fonts, texts and sounds: what is read from files or made by the managers.
bool tfPropertySetter::ApplyText(Property property, Tag kind, tfShape& element, const Value& value)
{
    switch (property) {
    case Property::TextureName: element.SetTexture(m_textures, value.text, value.text, 1); return true;
    case Property::Font:
        if (kind == Tag::TEXT2D)
            static_cast<tfShape2DText&>(element).SetFont(value.text, m_textures, &m_fonts);
        else if (kind == Tag::MULTILINETEXT)
            static_cast<tfMultiLineText&>(element).SetFont(value.text, m_textures, &m_fonts);
        else
            static_cast<tfShape2DRasText&>(element).SetFontName(value.text);
        return true;
    case Property::Text:
        if (kind == Tag::TEXT2D)
            static_cast<tfShape2DText&>(element).SetElementText(value.text);
        else if (kind == Tag::MULTILINETEXT)
            static_cast<tfMultiLineText&>(element).SetText(value.text);
        else
            static_cast<tfShape2DRasText&>(element).SetElementText(value.text);
        return true;
    case Property::FontSize: static_cast<tfShape2DRasText&>(element).SetFontSize(value.number); return true;
    case Property::FontWeight: static_cast<tfShape2DRasText&>(element).SetFontWeight(value.integer); return true;
    case Property::FontItalic:
        static_cast<tfShape2DRasText&>(element).SetItalic(static_cast<uint8_t>(value.integer));
        return true;
    case Property::FontUnderline:
        static_cast<tfShape2DRasText&>(element).SetUnderline(static_cast<uint8_t>(value.integer));
        return true;
    case Property::SoundFile: static_cast<tfSoundEvent&>(element).LoadSound(m_sounds, value.text); return true;
    case Property::SoundType: static_cast<tfSoundEvent&>(element).CreateSound(m_sounds, value.integer); return true;
    default: return false;
    }
}

void tfPropertySetter::ApplyControl(Property property, Tag kind, tfShape& element, const Value& value) const
{
    const float number = value.number;
    const auto small = static_cast<uint8_t>(value.integer);
    switch (property) {
    case Property::FrameCount:
        static_cast<tfAnimation&>(element).SetFrameCount(static_cast<unsigned>(value.integer));
        return;
    case Property::PlayMode:
        if (kind == Tag::SOUNDEVENT)
            static_cast<tfSoundEvent&>(element).SetPlayMode(value.integer);
        else
            static_cast<tfAnimation&>(element).SetPlayMode(value.integer);
        return;
    case Property::Frame: static_cast<tfAnimKeyFrame&>(element).SetFrame(value.integer); return;
    case Property::SoundVolume: static_cast<tfSoundEvent&>(element).SetVolume(number); return;
    case Property::State:
        if (kind == Tag::CHECKBOX)
            static_cast<tfCheckBox&>(element).SetState(value.integer);
        else
            static_cast<tfButton&>(element).SetState(value.integer);
        return;
    case Property::Initial: case Property::Minimum: case Property::Maximum: case Property::Step:
        if (kind == Tag::SPIN)
            SetRange(static_cast<tfSpin&>(element), property, number);
        else if (kind == Tag::PROGRESS)
            SetRange(static_cast<tfProgress&>(element), property, number);
        else
            SetRange(static_cast<tfScrollBar&>(element), property, number);
        return;
    case Property::Percent:
        if (kind == Tag::PROGRESS)
            static_cast<tfProgress&>(element).SetPercent(number);
        else
            static_cast<tfScrollBar&>(element).SetPercent(number);
        return;
    case Property::Orientation:
        if (kind == Tag::PROGRESS)
            static_cast<tfProgress&>(element).SetOrientation(small);
        else
            static_cast<tfScrollBar&>(element).SetOrientation(small);
        return;
    case Property::ScaledUVs: static_cast<tfProgress&>(element).SetScaledUVs(small); return;
    case Property::TextLength: static_cast<tfEditBox&>(element).SetTextLength(small); return;
    case Property::Prompt: static_cast<tfEditBox&>(element).SetPrompt(value.text); return;
    case Property::Type: static_cast<tfEditBox&>(element).SetType(small); return;
    case Property::File: static_cast<tfMultiLineText&>(element).SetFile(value.text); return;
    case Property::RollOver: static_cast<tfSpin&>(element).SetRollOver(small); return;
    default: return;
    }
}
