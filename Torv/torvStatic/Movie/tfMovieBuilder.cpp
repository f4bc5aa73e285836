#include "torvStatic/Movie/tfMovieBuilder.h"

#include "torvStatic/Movie/tfMovie.h"

#include "Base/AsciiCase.h"
#include "torvStatic/Movie/TagDocument.h"
#include "torvStatic/Movie/tfAnimKeyFrame.h"
#include "torvStatic/Movie/tfAnimation.h"
#include "torvStatic/Movie/tfButton.h"
#include "torvStatic/Movie/tfCheckBox.h"
#include "torvStatic/Movie/tfEditBox.h"
#include "torvStatic/Movie/tfMultiLineText.h"
#include "torvStatic/Movie/tfProgress.h"
#include "torvStatic/Movie/tfScrollBar.h"
#include "torvStatic/Movie/tfSoundEvent.h"
#include "torvStatic/Movie/tfSpin.h"
#include "torvStatic/Movie/tfShape2DEllipse.h"
#include "torvStatic/Movie/tfShape2DLine.h"
#include "torvStatic/Movie/tfShape2DRasText.h"
#include "torvStatic/Movie/tfShape2DRectangle.h"
#include "torvStatic/Movie/tfShape2DText.h"

#include <cstdlib>

namespace {

using Tag = tfMovieTag;

struct TagName {
    const char* name;
    Tag tag;
    int table;  // element table, -1 for structural tags
};

constexpr TagName kTags[] = {
    {"TORVFLASH", Tag::TORVFLASH, -1},   {"MOVIE", Tag::MOVIE, -1},
    {"STATEUP", Tag::STATEUP, -1},       {"STATEHOVER", Tag::STATEHOVER, -1},
    {"STATEDOWN", Tag::STATEDOWN, -1},   {"ANIMATION", Tag::ANIMATION, 0},
    {"ANIMKEYFRAME", Tag::ANIMKEYFRAME, 1}, {"BUTTON", Tag::BUTTON, 2},
    {"DECBUTTON", Tag::DECBUTTON, 2},    {"INCBUTTON", Tag::INCBUTTON, 2},
    {"SCROLLBUTTON", Tag::SCROLLBUTTON, 2}, {"CHECKBOX", Tag::CHECKBOX, 3},
    {"EDITBOX", Tag::EDITBOX, 4},        {"MULTILINETEXT", Tag::MULTILINETEXT, 5},
    {"PROGRESS", Tag::PROGRESS, 6},      {"SCROLLBAR", Tag::SCROLLBAR, 7},
    {"ELLIPSE2D", Tag::ELLIPSE2D, 8},    {"LINE2D", Tag::LINE2D, 9},
    {"RASTEXT2D", Tag::RASTEXT2D, 10},   {"RECTANGLE2D", Tag::RECTANGLE2D, 11},
    {"SOUNDEVENT", Tag::SOUNDEVENT, 12}, {"SPIN", Tag::SPIN, 13},
    {"TEXT2D", Tag::TEXT2D, 14},
};

Tag TagOf(std::string_view name)
{
    for (const TagName& entry : kTags)
        if (EqualsIgnoreCase(name, entry.name))
            return entry.tag;
    return Tag::None;
}

int TableIndex(Tag tag)
{
    for (const TagName& entry : kTags)
        if (entry.tag == tag)
            return entry.table;
    return -1;
}

// Parents of the commonest properties, as the markup allows them.
constexpr uint32_t kNameParents =
    TagBits(Tag::MOVIE, Tag::ANIMATION, Tag::BUTTON, Tag::DECBUTTON, Tag::INCBUTTON, Tag::SCROLLBUTTON, Tag::CHECKBOX,
         Tag::EDITBOX, Tag::ELLIPSE2D, Tag::LINE2D, Tag::MULTILINETEXT, Tag::PROGRESS, Tag::RASTEXT2D,
         Tag::RECTANGLE2D, Tag::SCROLLBAR, Tag::SOUNDEVENT, Tag::SPIN, Tag::TEXT2D);
constexpr uint32_t kBoxes = TagBits(Tag::RECTANGLE2D, Tag::ELLIPSE2D);
constexpr uint32_t kLineStyled = TagBits(Tag::RECTANGLE2D, Tag::ELLIPSE2D, Tag::LINE2D);
constexpr uint32_t kLineColoured =
    TagBits(Tag::ELLIPSE2D, Tag::LINE2D, Tag::MULTILINETEXT, Tag::RASTEXT2D, Tag::RECTANGLE2D, Tag::TEXT2D);
constexpr uint32_t kPositioned =
    TagBits(Tag::ELLIPSE2D, Tag::MOVIE, Tag::MULTILINETEXT, Tag::RASTEXT2D, Tag::RECTANGLE2D, Tag::TEXT2D);
constexpr uint32_t kRotated =
    TagBits(Tag::ELLIPSE2D, Tag::MULTILINETEXT, Tag::RASTEXT2D, Tag::RECTANGLE2D, Tag::TEXT2D, Tag::MOVIE);
constexpr uint32_t kAligned = TagBits(Tag::ELLIPSE2D, Tag::MOVIE, Tag::MULTILINETEXT, Tag::RECTANGLE2D, Tag::TEXT2D);
constexpr uint32_t kSized = TagBits(Tag::ELLIPSE2D, Tag::MOVIE, Tag::MULTILINETEXT, Tag::RECTANGLE2D);

enum Keyword {
    kNAME, kHITTEST, kFRAMECOUNT, kFRAME, kFILLSTYLE, kLINESTYLE, kLINETHICKNESS, kFILLRED, kFILLGREEN,
    kFILLBLUE, kFILLALPHA, kLINERED, kLINEGREEN, kLINEBLUE, kLINEALPHA, kPOSX, kPOSY, kPOSZ, kX1, kY1, kX2, kY2,
    kPITCH, kROLL, kYAW, kALIGNMENT, kWIDTH, kHEIGHT, kTEXTURENAME, kUV1X, kUV1Y, kUV2X, kUV2Y, kUV3X, kUV3Y,
    kUV4X, kUV4Y, kUVOFFSETX, kUVOFFSETY, kFONT, kTEXT, kFILE, kFONTSIZE, kFONTWEIGHT, kFONTITALIC,
    kFONTUNDERLINE, kPLAYMODE, kSTATE, kPROMPT, kTYPE, kTEXTLENGTH, kSOUNDTYPE, kSOUNDFILE, kSOUNDVOLUME,
    kINITIAL, kMINIMUM, kMAXIMUM, kSTEP, kROLLOVER, kPERCENT, kORIENTATION, kSCALEDUVS
};

constexpr uint32_t kButtons = TagBits(Tag::BUTTON, Tag::DECBUTTON, Tag::INCBUTTON, Tag::SCROLLBUTTON);
constexpr uint32_t kRanged = TagBits(Tag::SPIN, Tag::PROGRESS, Tag::SCROLLBAR);

struct Property {
    const char* name;
    Keyword keyword;
    uint32_t parents;
};

constexpr Property kProperties[] = {
    {"NAME", kNAME, kNameParents},
    {"HITTEST", kHITTEST, kNameParents & ~TagBit(Tag::RASTEXT2D)},
    {"FRAMECOUNT", kFRAMECOUNT, TagBit(Tag::ANIMATION)},
    {"FRAME", kFRAME, TagBit(Tag::ANIMKEYFRAME)},
    {"FILLSTYLE", kFILLSTYLE, kBoxes},
    {"LINESTYLE", kLINESTYLE, kLineStyled},
    {"LINETHICKNESS", kLINETHICKNESS, kLineStyled},
    {"FILLCOLOURRED", kFILLRED, kBoxes},
    {"FILLCOLOURGREEN", kFILLGREEN, kBoxes},
    {"FILLCOLOURBLUE", kFILLBLUE, kBoxes},
    {"FILLCOLOURALPHA", kFILLALPHA, kBoxes},
    {"LINECOLOURRED", kLINERED, kLineColoured},
    {"LINECOLOURGREEN", kLINEGREEN, kLineColoured},
    {"LINECOLOURBLUE", kLINEBLUE, kLineColoured},
    {"LINECOLOURALPHA", kLINEALPHA, kLineColoured},
    {"POSX", kPOSX, kPositioned},
    {"POSY", kPOSY, kPositioned},
    {"POSZ", kPOSZ, kPositioned | TagBit(Tag::LINE2D)},
    {"X1", kX1, TagBit(Tag::LINE2D)},
    {"Y1", kY1, TagBit(Tag::LINE2D)},
    {"X2", kX2, TagBit(Tag::LINE2D)},
    {"Y2", kY2, TagBit(Tag::LINE2D)},
    {"PITCH", kPITCH, kRotated},
    {"ROLL", kROLL, kRotated},
    {"YAW", kYAW, kRotated},
    {"ALIGNMENT", kALIGNMENT, kAligned},
    {"WIDTH", kWIDTH, kSized},
    {"HEIGHT", kHEIGHT, kSized},
    {"TEXTURENAME", kTEXTURENAME, kBoxes},
    {"UVCOORD1X", kUV1X, kBoxes},
    {"UVCOORD1Y", kUV1Y, kBoxes},
    {"UVCOORD2X", kUV2X, kBoxes},
    {"UVCOORD2Y", kUV2Y, kBoxes},
    {"UVCOORD3X", kUV3X, kBoxes},
    {"UVCOORD3Y", kUV3Y, kBoxes},
    {"UVCOORD4X", kUV4X, kBoxes},
    {"UVCOORD4Y", kUV4Y, kBoxes},
    {"UVOFFSETX", kUVOFFSETX, kBoxes},
    {"UVOFFSETY", kUVOFFSETY, kBoxes},
    {"FONT", kFONT, TagBits(Tag::TEXT2D, Tag::MULTILINETEXT, Tag::RASTEXT2D)},
    {"TEXT", kTEXT, TagBits(Tag::TEXT2D, Tag::RASTEXT2D, Tag::MULTILINETEXT)},
    {"FILE", kFILE, TagBit(Tag::MULTILINETEXT)},
    {"FONTSIZE", kFONTSIZE, TagBit(Tag::RASTEXT2D)},
    {"FONTWEIGHT", kFONTWEIGHT, TagBit(Tag::RASTEXT2D)},
    {"FONTITALIC", kFONTITALIC, TagBit(Tag::RASTEXT2D)},
    {"FONTUNDERLINE", kFONTUNDERLINE, TagBit(Tag::RASTEXT2D)},
    {"PLAYMODE", kPLAYMODE, TagBits(Tag::ANIMATION, Tag::SOUNDEVENT)},
    {"STATE", kSTATE, kButtons | TagBit(Tag::CHECKBOX)},
    {"PROMPT", kPROMPT, TagBit(Tag::EDITBOX)},
    {"TYPE", kTYPE, TagBit(Tag::EDITBOX)},
    {"TEXTLENGTH", kTEXTLENGTH, TagBit(Tag::EDITBOX)},
    {"SOUNDTYPE", kSOUNDTYPE, TagBit(Tag::SOUNDEVENT)},
    {"SOUNDFILE", kSOUNDFILE, TagBit(Tag::SOUNDEVENT)},
    {"SOUNDVOLUME", kSOUNDVOLUME, TagBit(Tag::SOUNDEVENT)},
    {"INITIAL", kINITIAL, kRanged},
    {"MINIMUM", kMINIMUM, kRanged},
    {"MAXIMUM", kMAXIMUM, kRanged},
    {"STEP", kSTEP, kRanged},
    {"ROLLOVER", kROLLOVER, TagBit(Tag::SPIN)},
    {"PERCENT", kPERCENT, TagBits(Tag::PROGRESS, Tag::SCROLLBAR)},
    {"ORIENTATION", kORIENTATION, TagBits(Tag::PROGRESS, Tag::SCROLLBAR)},
    {"SCALEDUVS", kSCALEDUVS, TagBit(Tag::PROGRESS)},
};

const Property* PropertyOf(std::string_view name)
{
    for (const Property& property : kProperties)
        if (EqualsIgnoreCase(name, property.name))
            return &property;
    return nullptr;
}

// A keyword value's code, or -1 when the value is not one of the listed keywords.
int CodeOf(std::string_view value, std::initializer_list<std::pair<const char*, int>> codes)
{
    for (const auto& [keyword, code] : codes)
        if (EqualsIgnoreCase(value, keyword))
            return code;
    return -1;
}

int AlignmentCode(std::string_view value)
{
    return CodeOf(value, {{"AL_TOPLEFT", 0}, {"AL_TOPCENTER", 1}, {"AL_TOPRIGHT", 2}, {"AL_MIDDLELEFT", 3},
                          {"AL_MIDDLECENTER", 4}, {"AL_MIDDLERIGHT", 5}, {"AL_BOTTOMLEFT", 6},
                          {"AL_BOTTOMCENTER", 7}, {"AL_BOTTOMRIGHT", 8}});
}

uint8_t IsTrue(std::string_view value)
{
    return EqualsIgnoreCase(value, "TRUE") ? 1 : 0;
}

constexpr uint32_t kDrawnKinds = TagBits(Tag::ANIMATION, Tag::ELLIPSE2D, Tag::LINE2D, Tag::RASTEXT2D, Tag::RECTANGLE2D,
                                      Tag::SOUNDEVENT, Tag::TEXT2D);
constexpr uint32_t kKeyFrameMembers =
    kDrawnKinds | TagBits(Tag::BUTTON, Tag::CHECKBOX, Tag::EDITBOX, Tag::MULTILINETEXT, Tag::PROGRESS, Tag::SCROLLBAR,
                       Tag::SPIN);

}  // namespace

tfMovieBuilder::tfMovieBuilder(tfMovie& movie, Texman& textures, SoundManager& sounds)
    : m_movie(movie), m_textures(textures), m_sounds(sounds)
{
}

tfMovieBuilder::~tfMovieBuilder()
{
    DropUnlinked();
}

// One pass over the nodes; a BUMP node makes every key frame before it a second
// time, from the first ANIMKEYFRAME on, the first copy's frame number being 3.
void tfMovieBuilder::BuildFromDocument(TagDocument& document)
{
    m_document = &document;
    const auto& nodes = document.Nodes();
    size_t firstKeyFrame = nodes.size();
    for (m_cursor = 0; m_cursor < nodes.size(); ++m_cursor) {
        CreateElementFromNode();
        const std::string& name = nodes[m_cursor]->name;
        if (firstKeyFrame == nodes.size() && EqualsIgnoreCase(name, "ANIMKEYFRAME"))
            firstKeyFrame = m_cursor;
        if (!EqualsIgnoreCase(name, "BUMP"))
            continue;
        bool frameReplaced = false;
        for (m_cursor = firstKeyFrame < nodes.size() ? firstKeyFrame : m_cursor; m_cursor < nodes.size(); ++m_cursor) {
            if (!frameReplaced && EqualsIgnoreCase(nodes[m_cursor]->name, "FRAME")) {
                nodes[m_cursor]->value.assign(1, '3');  // the first copy of the first key frame sits at frame 3
                frameReplaced = true;
            }
            CreateElementFromNode();
        }
        break;
    }
    // What no EOO linked is neither drawn nor found: it goes with the document.
    DropUnlinked();
    m_openTags = {};
    m_document = nullptr;
}

void tfMovieBuilder::CreateElementFromNode()
{
    if (!m_document || m_cursor >= m_document->Nodes().size())
        return;
    const TagNode& node = *m_document->Nodes()[m_cursor];
    const int level = node.level;
    if (level < 1 || level > kMaxLevel)
        return;
    const Tag tag = TagOf(node.name);
    if (tag != Tag::None) {
        CreateElementAt(tag, level);
        m_openTags[level] = node.name;
        return;
    }
    if (EqualsIgnoreCase(node.name, "EOO")) {
        LinkOnEoo(level);
        return;
    }
    const Property* property = PropertyOf(node.name);
    if (!property || level < 2)
        return;
    const Tag parent = OpenTag(level - 1);
    if (!IsAnyTag(parent, property->parents))
        return;
    tfShape* element = parent == Tag::MOVIE ? &m_movie : CurrentOf(parent, level - 1);
    if (element)
        ApplyProperty(property->keyword, parent, *element, node.value);
}

std::unique_ptr<tfShape> tfMovieBuilder::CreateElement(Tag tag) const
{
    switch (tag) {
    case Tag::ANIMATION: return std::make_unique<tfAnimation>();
    case Tag::ANIMKEYFRAME: return std::make_unique<tfAnimKeyFrame>();
    case Tag::MULTILINETEXT: return std::make_unique<tfMultiLineText>(m_movie.Width(), m_movie.Height());
    case Tag::ELLIPSE2D: return std::make_unique<tfShape2DEllipse>();
    case Tag::LINE2D: return std::make_unique<tfShape2DLine>();
    case Tag::RASTEXT2D: return std::make_unique<tfShape2DRasText>();
    case Tag::RECTANGLE2D: return std::make_unique<tfShape2DRectangle>();
    case Tag::TEXT2D: return std::make_unique<tfShape2DText>();
    case Tag::BUTTON: case Tag::DECBUTTON: case Tag::INCBUTTON: case Tag::SCROLLBUTTON:
        return std::make_unique<tfButton>();
    case Tag::CHECKBOX: return std::make_unique<tfCheckBox>();
    case Tag::EDITBOX: return std::make_unique<tfEditBox>();
    case Tag::PROGRESS: return std::make_unique<tfProgress>();
    case Tag::SCROLLBAR: return std::make_unique<tfScrollBar>();
    case Tag::SOUNDEVENT: return std::make_unique<tfSoundEvent>();
    case Tag::SPIN: return std::make_unique<tfSpin>();
    default: return nullptr;
    }
}

tfMovieBuilder::Tag tfMovieBuilder::OpenTag(int level) const
{
    return level >= 1 && level <= kMaxLevel ? TagOf(m_openTags[level]) : Tag::None;
}

// Levels of the markup run from 1, depths of the compiled form from 0.
void tfMovieBuilder::CreateElementAt(Tag tag, int level)
{
    const int table = TableIndex(tag);
    if (table < 0 || level < 0 || level > kMaxLevel)
        return;
    std::unique_ptr<tfShape> element = CreateElement(tag);
    m_current[table][level] = element.get();
    if (element)
        m_unlinked.push_back(std::move(element));
}

tfShape* tfMovieBuilder::CurrentOf(Tag tag, int level) const
{
    const int table = TableIndex(tag);
    if (table < 0 || level < 0 || level > kMaxLevel)
        return nullptr;
    return m_current[table][level];
}

std::unique_ptr<tfShape> tfMovieBuilder::TakeUnlinked(tfShape* element)
{
    for (auto it = m_unlinked.rbegin(); it != m_unlinked.rend(); ++it) {
        if (it->get() == element) {
            std::unique_ptr<tfShape> taken = std::move(*it);
            m_unlinked.erase(std::next(it).base());
            return taken;
        }
    }
    return nullptr;
}

void tfMovieBuilder::Retire(std::unique_ptr<tfShape> replaced)
{
    if (replaced)
        m_retired.push_back(std::move(replaced));
}

void tfMovieBuilder::DropUnlinked()
{
    for (const auto& element : m_unlinked)
        element->ReleaseResources(m_textures, m_sounds);
    for (const auto& element : m_retired)
        element->ReleaseResources(m_textures, m_sounds);
    m_unlinked.clear();
    m_retired.clear();
    m_current = {};
}

// The EOO at `level` links the element whose tag is open one level up into the
// container two levels up.
void tfMovieBuilder::LinkOnEoo(int level)
{
    const Tag kind = OpenTag(level - 1);
    LinkElement(kind, CurrentOf(kind, level - 1), OpenTag(level - 2), level - 2, OpenTag(level - 3), level - 3);
}

void tfMovieBuilder::LinkElement(Tag kind, tfShape* element, Tag parent, int parentLevel, Tag grand, int grandLevel)
{
    if (!element)
        return;
    if (IsAnyTag(kind, kDrawnKinds) && LinkIntoState(element, parent, grand, grandLevel))
        return;
    if (LinkIntoControl(kind, element, parent, CurrentOf(parent, parentLevel)))
        return;
    if (IsAnyTag(kind, kKeyFrameMembers) && parent == Tag::ANIMKEYFRAME) {
        auto* keyFrame = static_cast<tfAnimKeyFrame*>(CurrentOf(parent, parentLevel));
        if (keyFrame)
            if (auto taken = TakeUnlinked(element))
                keyFrame->AddElement(std::move(taken));
    } else if (kind == Tag::ANIMATION && parent == Tag::MOVIE) {
        if (auto taken = TakeUnlinked(element))
            Retire(m_movie.SetRoot(std::unique_ptr<tfAnimation>(static_cast<tfAnimation*>(taken.release()))));
    } else if (kind == Tag::ANIMKEYFRAME && parent == Tag::ANIMATION) {
        auto* animation = static_cast<tfAnimation*>(CurrentOf(parent, parentLevel));
        if (animation)
            if (auto taken = TakeUnlinked(element))
                animation->AddKeyFrame(std::unique_ptr<tfAnimKeyFrame>(static_cast<tfAnimKeyFrame*>(taken.release())));
    }
}

// An element inside STATEUP, STATEHOVER or STATEDOWN of a button or check box.
bool tfMovieBuilder::LinkIntoState(tfShape* element, Tag state, Tag owner, int ownerLevel)
{
    const int list = state == Tag::STATEUP ? 1 : state == Tag::STATEHOVER ? 2 : state == Tag::STATEDOWN ? 3 : 0;
    tfShape* container = CurrentOf(owner, ownerLevel);
    if (list == 0 || !container)
        return false;
    if (IsAnyTag(owner, kButtons)) {
        if (auto taken = TakeUnlinked(element))
            static_cast<tfButton*>(container)->AddToState(list, std::move(taken));
        return true;
    }
    if (owner != Tag::CHECKBOX || list == 2)
        return false;
    if (auto taken = TakeUnlinked(element))
        static_cast<tfCheckBox*>(container)->AddToState(list, std::move(taken));
    return true;
}

// The parts of spins, scroll bars, progress bars and edit boxes.
bool tfMovieBuilder::LinkIntoControl(Tag kind, tfShape* element, Tag parent, tfShape* container)
{
    const bool isButton = kind == Tag::DECBUTTON || kind == Tag::INCBUTTON || kind == Tag::SCROLLBUTTON;
    const bool linked = (isButton && (parent == Tag::SPIN || parent == Tag::SCROLLBAR)) ||
                        (kind == Tag::RECTANGLE2D && (parent == Tag::PROGRESS || parent == Tag::SCROLLBAR)) ||
                        (kind == Tag::TEXT2D && parent == Tag::EDITBOX);
    if (!linked || !container || (kind == Tag::SCROLLBUTTON && parent != Tag::SCROLLBAR))
        return false;
    std::unique_ptr<tfShape> taken = TakeUnlinked(element);
    if (!taken)
        return true;
    auto button = [&taken] { return std::unique_ptr<tfButton>(static_cast<tfButton*>(taken.release())); };
    auto rectangle = [&taken] {
        return std::unique_ptr<tfShape2DRectangle>(static_cast<tfShape2DRectangle*>(taken.release()));
    };
    if (parent == Tag::SPIN) {
        auto& spin = static_cast<tfSpin&>(*container);
        Retire(kind == Tag::DECBUTTON ? spin.SetDecButton(button()) : spin.SetIncButton(button()));
    } else if (parent == Tag::SCROLLBAR) {
        auto& bar = static_cast<tfScrollBar&>(*container);
        if (kind == Tag::DECBUTTON)
            Retire(bar.SetDecButton(button()));
        else if (kind == Tag::INCBUTTON)
            Retire(bar.SetIncButton(button()));
        else if (kind == Tag::SCROLLBUTTON)
            Retire(bar.SetThumb(button()));
        else
            Retire(bar.SetTrack(rectangle()));
    } else if (parent == Tag::PROGRESS) {
        Retire(static_cast<tfProgress&>(*container).SetBar(rectangle()));
    } else {
        Retire(static_cast<tfEditBox&>(*container).SetTextElement(
            std::unique_ptr<tfShape2DText>(static_cast<tfShape2DText*>(taken.release()))));
    }
    return true;
}

void tfMovieBuilder::ApplyProperty(int keyword, Tag parent, tfShape& element, const std::string& value)
{
    if (keyword >= kSTATE) {
        ApplyControlProperty(keyword, parent, element, value);
        return;
    }
    const float number = static_cast<float>(std::atof(value.c_str()));
    const int integer = std::atoi(value.c_str());
    switch (keyword) {
    case kNAME: element.SetName(value); return;
    case kHITTEST: element.SetHitTest(IsTrue(value)); return;
    case kFRAMECOUNT: static_cast<tfAnimation&>(element).SetFrameCount(static_cast<unsigned>(integer)); return;
    case kFRAME: static_cast<tfAnimKeyFrame&>(element).SetFrame(integer); return;
    case kFILLSTYLE: {
        const int code = CodeOf(value, {{"FILL_NONE", 0}, {"FILL_SOLID", 1}, {"FILL_TEXTURE", 2},
                                        {"FILL_GRADIENT", 3}, {"FILL_MULTITEXTURE", 4}});
        if (code >= 0)
            element.SetFillStyle(code);
        return;
    }
    case kLINESTYLE: {
        const int code = CodeOf(value, {{"LINE_NONE", 0}, {"LINE_SOLID", 1}});
        if (code >= 0)
            element.SetLineStyle(code);
        return;
    }
    case kLINETHICKNESS: element.SetLineThickness(number); return;
    case kFILLRED: case kFILLGREEN: case kFILLBLUE: case kFILLALPHA:
        element.SetFillComponent(keyword - kFILLRED, number);
        return;
    case kLINERED: case kLINEGREEN: case kLINEBLUE: case kLINEALPHA:
        element.SetLineComponent(keyword - kLINERED, number);
        return;
    case kPOSX: case kPOSY: case kPOSZ: element.SetPositionComponent(keyword - kPOSX, number); return;
    case kX1: element.Blended(3) = number; return;
    case kY1: element.Blended(4) = number; return;
    case kX2: element.Blended(5) = number; return;
    case kY2: element.Blended(6) = number; return;
    case kPITCH: case kROLL: case kYAW:
        if (parent != Tag::MOVIE)
            element.Blended(10 + (keyword - kPITCH)) = number;
        return;
    case kALIGNMENT: {
        const int code = AlignmentCode(value);
        if (code >= 0)
            element.SetAlignment(static_cast<uint8_t>(code));
        return;
    }
    case kWIDTH: element.SetWidth(number); return;
    case kHEIGHT: element.SetHeight(number); return;
    case kTEXTURENAME: element.SetTexture(m_textures, value, value, 1); return;
    case kUV1X: case kUV2X: case kUV3X: case kUV4X: {
        const int corner = (keyword - kUV1X) / 2;
        element.SetUVCoord(corner, number, element.V(corner));
        return;
    }
    case kUV1Y: case kUV2Y: case kUV3Y: case kUV4Y: {
        const int corner = (keyword - kUV1Y) / 2;
        element.SetUVCoord(corner, element.U(corner), number);
        return;
    }
    case kUVOFFSETX: element.Blended(30) = number; return;
    case kUVOFFSETY: element.Blended(31) = number; return;
    case kFONT:
        if (parent == Tag::TEXT2D)
            static_cast<tfShape2DText&>(element).SetFont(value, m_textures, &m_fonts);
        else if (parent == Tag::MULTILINETEXT)
            static_cast<tfMultiLineText&>(element).SetFont(value, m_textures, &m_fonts);
        else
            static_cast<tfShape2DRasText&>(element).SetFontName(value);
        return;
    case kTEXT:
        if (parent == Tag::TEXT2D)
            static_cast<tfShape2DText&>(element).SetElementText(value);
        else if (parent == Tag::MULTILINETEXT)
            static_cast<tfMultiLineText&>(element).SetText(value);
        else
            static_cast<tfShape2DRasText&>(element).SetElementText(value);
        return;
    case kFILE: static_cast<tfMultiLineText&>(element).SetFile(value); return;
    case kFONTSIZE: static_cast<tfShape2DRasText&>(element).SetFontSize(number); return;
    case kFONTWEIGHT: static_cast<tfShape2DRasText&>(element).SetFontWeight(integer); return;
    case kFONTITALIC: static_cast<tfShape2DRasText&>(element).SetItalic(IsTrue(value)); return;
    case kFONTUNDERLINE: static_cast<tfShape2DRasText&>(element).SetUnderline(IsTrue(value)); return;
    case kPLAYMODE: {
        if (parent == Tag::SOUNDEVENT) {
            const int code = CodeOf(value, {{"SOUND_EVENT_PLAY_ONCE", 1}, {"SOUND_EVENT_PLAY_LOOP", 2}});
            if (code >= 0)
                static_cast<tfSoundEvent&>(element).SetPlayMode(code);
            return;
        }
        const int code = CodeOf(value, {{"ANIM_PLAY_ONCE", 1}, {"ANIM_PLAY_LOOP", 2}});
        if (code >= 0)
            static_cast<tfAnimation&>(element).SetPlayMode(code);
        return;
    }
    }
}

// Spins, scroll and progress bars share their range properties; each class has its own setters.
template <typename Ranged>
static void ApplyRange(Ranged& element, int keyword, float number)
{
    switch (keyword) {
    case kINITIAL: element.SetValue(number); return;
    case kMINIMUM: element.SetMinimum(number); return;
    case kMAXIMUM: element.SetMaximum(number); return;
    case kSTEP: element.SetStep(number); return;
    default: return;
    }
}

void tfMovieBuilder::ApplyControlProperty(int keyword, Tag parent, tfShape& element, const std::string& value)
{
    const float number = static_cast<float>(std::atof(value.c_str()));
    if (keyword >= kINITIAL && keyword <= kSTEP) {
        if (parent == Tag::SPIN)
            ApplyRange(static_cast<tfSpin&>(element), keyword, number);
        else if (parent == Tag::PROGRESS)
            ApplyRange(static_cast<tfProgress&>(element), keyword, number);
        else
            ApplyRange(static_cast<tfScrollBar&>(element), keyword, number);
        return;
    }
    switch (keyword) {
    case kSTATE: {
        const int code = CodeOf(value, {{"STATE_UP", 1}, {"STATE_HOVER", 2}, {"STATE_DOWN", 3}});
        if (parent == Tag::CHECKBOX)
            static_cast<tfCheckBox&>(element).SetState(code);  // 1 or 3; the rest is ignored
        else if (code >= 0)
            static_cast<tfButton&>(element).SetState(code);
        return;
    }
    case kPROMPT: static_cast<tfEditBox&>(element).SetPrompt(value); return;
    case kTYPE: {
        const int code = CodeOf(value, {{"ALPHANUMERIC", 0}, {"NUMERIC", 1}, {"ALPHA", 2}});
        if (code >= 0)
            static_cast<tfEditBox&>(element).SetType(static_cast<uint8_t>(code));
        return;
    }
    case kTEXTLENGTH:
        static_cast<tfEditBox&>(element).SetTextLength(static_cast<uint8_t>(std::atoi(value.c_str())));
        return;
    case kSOUNDTYPE: {
        const int code = CodeOf(value, {{"SOUND_SAMPLE2D", 1}, {"SOUND_SAMPLE3D", 2}, {"SOUND_STREAM", 3},
                                        {"SOUND_MUSIC", 4}, {"SOUND_CD", 5}});
        if (code >= 0)
            static_cast<tfSoundEvent&>(element).CreateSound(m_sounds, code);
        return;
    }
    case kSOUNDFILE: static_cast<tfSoundEvent&>(element).LoadSound(m_sounds, value); return;
    case kSOUNDVOLUME: static_cast<tfSoundEvent&>(element).SetVolume(number); return;
    case kROLLOVER: static_cast<tfSpin&>(element).SetRollOver(IsTrue(value)); return;
    case kPERCENT:
        if (parent == Tag::PROGRESS)
            static_cast<tfProgress&>(element).SetPercent(number);
        else
            static_cast<tfScrollBar&>(element).SetPercent(number);
        return;
    case kORIENTATION: {
        const uint8_t orientation = EqualsIgnoreCase(value, "VERTICAL") ? 2 : 1;
        if (parent == Tag::PROGRESS)
            static_cast<tfProgress&>(element).SetOrientation(orientation);
        else
            static_cast<tfScrollBar&>(element).SetOrientation(orientation);
        return;
    }
    case kSCALEDUVS: static_cast<tfProgress&>(element).SetScaledUVs(IsTrue(value)); return;
    default: return;
    }
}
