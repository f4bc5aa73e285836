/*
 * Turns a movie's markup nodes into a tree of elements and hands its root to the movie. An element
 * tag makes an object that m_unlinked owns and m_current finds by kind and level; property tags
 * then set values on the object open one level up, and an EOO moves that object into its
 * container. The markup path learns kinds and levels from m_openTags, while the public create, set
 * and link steps are given them by the caller. Parts replaced by a later link wait in m_retired,
 * so pointers in m_current stay valid until DropUnlinked empties all three.
 */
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

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

namespace {

using Tag = tfMovieTag;
using Property = tfPropertySetter::Property;

struct TagName {
    const char* name;
    Tag tag;
    int table;  // element table, -1 for structural tags
};

// The one list that ties a markup name to its tag and element table. The four button tags share
// table 2 because they make the same class, so at one level the latest of them holds the slot. A
// new table number must stay below kTableCount, since it indexes m_current.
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

// The search ignores case. A name that is neither an element nor a structural tag gives None,
// which sends the node on to the EOO and property handling.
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

// How a markup value becomes the property's value.
enum class KeywordReading {
    AsWritten,      // the text, and the number and integer read from it (atof, atoi)
    TrueIsOne,      // 1 for TRUE, 0 for anything else
    Keyword,        // the code of one of the row's keywords; any other value is passed over
    VerticalIsTwo,  // 2 for VERTICAL, 1 for anything else
};

struct KeywordCode {
    const char* keyword;
    int code;
};

struct KeywordRow {
    const char* keyword;
    Property property;
    KeywordReading reading = KeywordReading::AsWritten;
    std::span<const KeywordCode> codes = {};
    // A mask such as ~TagBit(Tag::MOVIE) clears bit 2 and leaves the other kinds allowed. It
    // narrows the markup only; Find still asks tfPropertySetter whether the kind takes the
    // property.
    uint32_t kinds = ~0u;  // of the kinds that have the property, those the markup sets it on
};

// Property tags of the markup, by keyword, and how each value is read.
class KeywordTable {
public:
    using Reading = KeywordReading;
    using Code = KeywordCode;
    using Row = KeywordRow;

    // The row of the keyword for an element of `kind`; null when the markup sets no such property there.
    static const Row* Find(std::string_view keyword, Tag kind);
    // The row's value from the tag's text; false when the row passes the text over.
    static bool Read(const Row& row, const std::string& text, tfPropertySetter::Value& value);

private:
    static constexpr Code kFillStyles[] = {{"FILL_NONE", 0}, {"FILL_SOLID", 1}, {"FILL_TEXTURE", 2},
                                           {"FILL_GRADIENT", 3}, {"FILL_MULTITEXTURE", 4}};
    static constexpr Code kLineStyles[] = {{"LINE_NONE", 0}, {"LINE_SOLID", 1}};
    static constexpr Code kAlignments[] = {{"AL_TOPLEFT", 0}, {"AL_TOPCENTER", 1}, {"AL_TOPRIGHT", 2},
                                           {"AL_MIDDLELEFT", 3}, {"AL_MIDDLECENTER", 4}, {"AL_MIDDLERIGHT", 5},
                                           {"AL_BOTTOMLEFT", 6}, {"AL_BOTTOMCENTER", 7}, {"AL_BOTTOMRIGHT", 8}};
    // Animations and sounds spell the same two codes with different words, so PLAYMODE has a row
    // for each of them.
    static constexpr Code kAnimationPlayModes[] = {{"ANIM_PLAY_ONCE", 1}, {"ANIM_PLAY_LOOP", 2}};
    static constexpr Code kSoundPlayModes[] = {{"SOUND_EVENT_PLAY_ONCE", 1}, {"SOUND_EVENT_PLAY_LOOP", 2}};
    // A check box passes STATE_HOVER over: it has no such state.
    static constexpr Code kStates[] = {{"STATE_UP", 1}, {"STATE_HOVER", 2}, {"STATE_DOWN", 3}};
    static constexpr Code kEditTypes[] = {{"ALPHANUMERIC", 0}, {"NUMERIC", 1}, {"ALPHA", 2}};
    static constexpr Code kSoundTypes[] = {{"SOUND_SAMPLE2D", 1}, {"SOUND_SAMPLE3D", 2}, {"SOUND_STREAM", 3},
                                           {"SOUND_MUSIC", 4}, {"SOUND_CD", 5}};
    using R = Reading;
    static constexpr Row kRows[] = {
        {"NAME", Property::Name},
        {"HITTEST", Property::HitTest, R::TrueIsOne},
        {"FRAMECOUNT", Property::FrameCount},
        {"FRAME", Property::Frame},
        {"FILLSTYLE", Property::FillStyle, R::Keyword, kFillStyles},
        {"LINESTYLE", Property::LineStyle, R::Keyword, kLineStyles},
        {"LINETHICKNESS", Property::LineThickness},
        {"FILLCOLOURRED", Property::FillRed},
        {"FILLCOLOURGREEN", Property::FillGreen},
        {"FILLCOLOURBLUE", Property::FillBlue},
        {"FILLCOLOURALPHA", Property::FillAlpha},
        {"LINECOLOURRED", Property::LineRed},
        {"LINECOLOURGREEN", Property::LineGreen},
        {"LINECOLOURBLUE", Property::LineBlue},
        {"LINECOLOURALPHA", Property::LineAlpha},
        // A line is placed by its points: the markup passes POSX and POSY over there (not POSZ),
        // where the compiled form sets them.
        {"POSX", Property::PosX, R::AsWritten, {}, ~TagBit(Tag::LINE2D)},
        {"POSY", Property::PosY, R::AsWritten, {}, ~TagBit(Tag::LINE2D)},
        {"POSZ", Property::PosZ},
        {"X1", Property::X1},
        {"Y1", Property::Y1},
        {"X2", Property::X2},
        {"Y2", Property::Y2},
        // Under MOVIE the markup reads the turn and passes it over; the compiled form keeps it.
        {"PITCH", Property::Pitch, R::AsWritten, {}, ~TagBit(Tag::MOVIE)},
        {"ROLL", Property::Roll, R::AsWritten, {}, ~TagBit(Tag::MOVIE)},
        {"YAW", Property::Yaw, R::AsWritten, {}, ~TagBit(Tag::MOVIE)},
        {"ALIGNMENT", Property::Alignment, R::Keyword, kAlignments},
        {"WIDTH", Property::Width},
        {"HEIGHT", Property::Height},
        {"TEXTURENAME", Property::TextureName},
        {"UVCOORD1X", Property::U1},
        {"UVCOORD1Y", Property::V1},
        {"UVCOORD2X", Property::U2},
        {"UVCOORD2Y", Property::V2},
        {"UVCOORD3X", Property::U3},
        {"UVCOORD3Y", Property::V3},
        {"UVCOORD4X", Property::U4},
        {"UVCOORD4Y", Property::V4},
        {"UVOFFSETX", Property::UOffset},
        {"UVOFFSETY", Property::VOffset},
        {"FONT", Property::Font},
        {"TEXT", Property::Text},
        {"FILE", Property::File},
        {"FONTSIZE", Property::FontSize},
        {"FONTWEIGHT", Property::FontWeight},
        {"FONTITALIC", Property::FontItalic, R::TrueIsOne},
        {"FONTUNDERLINE", Property::FontUnderline, R::TrueIsOne},
        {"PLAYMODE", Property::PlayMode, R::Keyword, kAnimationPlayModes, TagBit(Tag::ANIMATION)},
        {"PLAYMODE", Property::PlayMode, R::Keyword, kSoundPlayModes, TagBit(Tag::SOUNDEVENT)},
        {"STATE", Property::State, R::Keyword, kStates},
        {"PROMPT", Property::Prompt},
        {"TYPE", Property::Type, R::Keyword, kEditTypes},
        {"TEXTLENGTH", Property::TextLength},
        {"SOUNDTYPE", Property::SoundType, R::Keyword, kSoundTypes},
        {"SOUNDFILE", Property::SoundFile},
        {"SOUNDVOLUME", Property::SoundVolume},
        {"INITIAL", Property::Initial},
        {"MINIMUM", Property::Minimum},
        {"MAXIMUM", Property::Maximum},
        {"STEP", Property::Step},
        {"ROLLOVER", Property::RollOver, R::TrueIsOne},
        {"PERCENT", Property::Percent},
        {"ORIENTATION", Property::Orientation, R::VerticalIsTwo},
        {"SCALEDUVS", Property::ScaledUVs, R::TrueIsOne},
    };
};

const KeywordTable::Row* KeywordTable::Find(std::string_view keyword, Tag kind)
{
    // The first row that fits wins, so rows with the same keyword need masks that share no kind.
    // PLAYMODE under SOUNDEVENT fails the mask of its first row and reaches the second.
    for (const Row& row : kRows)
        if (EqualsIgnoreCase(keyword, row.keyword) && IsAnyTag(kind, row.kinds) &&
            tfPropertySetter::Takes(kind, row.property))
            return &row;
    return nullptr;
}

bool KeywordTable::Read(const Row& row, const std::string& text, tfPropertySetter::Value& value)
{
    // All three forms are filled here because a row does not say which one its property uses. The
    // text 2.5 gives number 2.5 and integer 2, and a word such as TRUE gives 0 in both. The
    // readings below change only the integer.
    value.text = text;
    value.number = static_cast<float>(std::atof(text.c_str()));
    value.integer = std::atoi(text.c_str());
    switch (row.reading) {
    case Reading::AsWritten: return true;
    case Reading::TrueIsOne: value.integer = EqualsIgnoreCase(text, "TRUE") ? 1 : 0; return true;
    case Reading::VerticalIsTwo: value.integer = EqualsIgnoreCase(text, "VERTICAL") ? 2 : 1; return true;
    case Reading::Keyword:
        for (const Code& code : row.codes) {
            if (EqualsIgnoreCase(text, code.keyword)) {
                value.integer = code.code;
                return true;
            }
        }
        // An unknown word must not fall back to 0, because 0 is a real code such as FILL_NONE.
        // Returning false makes ReadProperty skip the setter, so the element keeps the value it
        // had.
        return false;
    }
    return false;
}

constexpr uint32_t kButtons = TagBits(Tag::BUTTON, Tag::DECBUTTON, Tag::INCBUTTON, Tag::SCROLLBUTTON);
// The kinds accepted in a state of a button or check box. BUTTON is not among them, so one placed
// inside STATEUP stays unlinked and is dropped.
constexpr uint32_t kDrawnKinds = TagBits(Tag::ANIMATION, Tag::ELLIPSE2D, Tag::LINE2D, Tag::RASTEXT2D,
                                         Tag::RECTANGLE2D, Tag::SOUNDEVENT, Tag::TEXT2D);
// DECBUTTON, INCBUTTON and SCROLLBUTTON are left out: they are parts of a control, and one placed
// straight under ANIMKEYFRAME is not linked.
constexpr uint32_t kKeyFrameMembers =
    kDrawnKinds | TagBits(Tag::BUTTON, Tag::CHECKBOX, Tag::EDITBOX, Tag::MULTILINETEXT, Tag::PROGRESS,
                          Tag::SCROLLBAR, Tag::SPIN);

}  // namespace

tfMovieBuilder::tfMovieBuilder(tfMovie& movie, Texman& textures, SoundManager& sounds)
    : m_movie(movie), m_textures(textures), m_sounds(sounds), m_properties(textures, sounds)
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
        // The second pass restarts at the first key frame and runs to the end, so nodes after the
        // BUMP are built here, once. With the first ANIMKEYFRAME at index 2 and BUMP at 9, nodes 2
        // to 9 are processed twice. If no key frame came before, the pass goes on from the BUMP
        // itself.
        for (m_cursor = firstKeyFrame < nodes.size() ? firstKeyFrame : m_cursor; m_cursor < nodes.size(); ++m_cursor) {
            if (!frameReplaced && EqualsIgnoreCase(nodes[m_cursor]->name, "FRAME")) {
                // Written into the document's node, so the CreateElementFromNode call below reads
                // it as the frame number. Only the first FRAME of this pass changes; later ones
                // keep their values.
                nodes[m_cursor]->value.assign(1, '3');  // the first copy of the first key frame sits at frame 3
                frameReplaced = true;
            }
            CreateElementFromNode();
        }
        // The inner loop has reached the end of the nodes, so a second BUMP starts no further
        // pass.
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
    // A node outside levels 1 to 19 is passed over and leaves the open tags as they were, which
    // keeps the index into m_openTags in range.
    if (level < 1 || level > kMaxLevel)
        return;
    const Tag tag = TagOf(node.name);
    if (tag != Tag::None) {
        CreateElementAt(tag, level);
        // Noted for structural tags too, as their children ask for it through OpenTag. The name
        // stays until another tag opens at this level or the build ends, since an EOO does not
        // clear it.
        m_openTags[level] = node.name;
        return;
    }
    if (EqualsIgnoreCase(node.name, "EOO")) {
        LinkOnEoo(level);
        return;
    }
    ReadProperty(node.name, level, node.value);
}

void tfMovieBuilder::ReadProperty(const std::string& keyword, int level, const std::string& text)
{
    // A property node lies one level below the tag it belongs to, so at level 5 it sets the
    // element opened at level 4.
    const Tag parent = OpenTag(level - 1);
    const KeywordTable::Row* row = KeywordTable::Find(keyword, parent);
    tfPropertySetter::Value value;
    if (row && KeywordTable::Read(*row, text, value))
        ApplyProperty(row->property, parent, level - 1, value);
}

void tfMovieBuilder::ApplyProperty(Property property, Tag kind, int level, const tfPropertySetter::Value& value)
{
    // MOVIE has no element table: the movie exists before the build, so it is addressed directly
    // and the level does not matter.
    tfShape* element = kind == Tag::MOVIE ? &m_movie : CurrentOf(kind, level);
    if (element)
        m_properties.Apply(property, kind, *element, value);
}

std::unique_ptr<tfShape> tfMovieBuilder::CreateElement(Tag tag) const
{
    // Every enumerator has its case and there is no default, so a compiler can warn when a tag is
    // added without one. The class made here must match the casts in the link methods, which go by
    // the tag alone.
    switch (tag) {
    case Tag::ANIMATION: return std::make_unique<tfAnimation>();
    case Tag::ANIMKEYFRAME: return std::make_unique<tfAnimKeyFrame>();
    // The block is given the movie's size as it stands when this tag is read, so that size has to
    // be set before the block is created.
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
    // The structural tags open a level of the tree and make no element of their own.
    case Tag::None: case Tag::TORVFLASH: case Tag::MOVIE: case Tag::STATEUP: case Tag::STATEHOVER:
    case Tag::STATEDOWN: case Tag::Count:
        return nullptr;
    }
    return nullptr;
}

tfMovieBuilder::Tag tfMovieBuilder::OpenTag(int level) const
{
    // For an EOO at level 1, LinkOnEoo asks for levels 0, -1 and -2; the range test answers None
    // and keeps the index valid.
    return level >= 1 && level <= kMaxLevel ? TagOf(m_openTags[level]) : Tag::None;
}

// Levels of the markup run from 1, depths of the compiled form from 0.
void tfMovieBuilder::CreateElementAt(Tag tag, int level)
{
    const int table = TableIndex(tag);
    if (table < 0 || level < 0 || level > kMaxLevel)
        return;
    std::unique_ptr<tfShape> element = CreateElement(tag);
    // The slot does not own the element. When a second RECTANGLE2D opens at the same level, the
    // first keeps its owner and only stops being the target of later properties.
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
    // Searched from the back, because nested elements close in the reverse order of opening and
    // the wanted one is usually near the end.
    for (auto it = m_unlinked.rbegin(); it != m_unlinked.rend(); ++it) {
        if (it->get() == element) {
            std::unique_ptr<tfShape> taken = std::move(*it);
            // A reverse iterator's base lies one place after the element it refers to, so one step
            // on gives that element's forward iterator. For the last of three, base is index 3 and
            // next(it).base() is index 2. The pointer was moved out first, so erase deletes no
            // element.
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
    // The slots may point at elements just deleted, so they are emptied together with the lists.
    m_current = {};
}

// The EOO at `level` links the element whose tag is open one level up into the
// container two levels up.
void tfMovieBuilder::LinkOnEoo(int level)
{
    // With MOVIE at level 2 and ANIMATION at 3, the EOO at level 4 gives kind ANIMATION, parent
    // MOVIE and, as grandparent, the tag open at level 1.
    const Tag kind = OpenTag(level - 1);
    LinkElement(kind, CurrentOf(kind, level - 1), OpenTag(level - 2), level - 2, OpenTag(level - 3), level - 3);
}

void tfMovieBuilder::LinkElement(Tag kind, tfShape* element, Tag parent, int parentLevel, Tag grand, int grandLevel)
{
    // Null when the closed tag is structural, as with the EOO of STATEUP or MOVIE, or when nothing
    // was made there.
    if (!element)
        return;
    // The parent decides the rule: a state tag, a control, or else a key frame, movie or
    // animation. A true result ends the search even if nothing moved, as happens when the element
    // was linked before. A pair that fits no rule leaves the element in m_unlinked.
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
        // A second ANIMATION under MOVIE replaces the first, which is retired and not deleted at
        // once, as m_current may still lead to it or its parts.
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
    // The tag picks the list number: 1 for up, 2 for hover, 3 for down. A 0 means the parent is no
    // state tag, and the element goes on to the other rules.
    const int list = state == Tag::STATEUP ? 1 : state == Tag::STATEHOVER ? 2 : state == Tag::STATEDOWN ? 3 : 0;
    tfShape* container = CurrentOf(owner, ownerLevel);
    if (list == 0 || !container)
        return false;
    if (IsAnyTag(owner, kButtons)) {
        if (auto taken = TakeUnlinked(element))
            static_cast<tfButton*>(container)->AddToState(list, std::move(taken));
        return true;
    }
    // A check box takes lists 1 and 3 only. An element in its STATEHOVER gets false here, fits no
    // other rule and is dropped at the end of the build.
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
    // The pairs above would let a SCROLLBUTTON into a SPIN. The last test shuts that out, so the
    // SPIN branch below can treat whatever is not DECBUTTON as INCBUTTON.
    if (!linked || !container || (kind == Tag::SCROLLBUTTON && parent != Tag::SCROLLBAR))
        return false;
    // Taken only once the tests have passed. From here the element has to reach a setter, or it
    // would be deleted with this pointer without giving its resources back.
    std::unique_ptr<tfShape> taken = TakeUnlinked(element);
    if (!taken)
        return true;
    auto button = [&taken] { return std::unique_ptr<tfButton>(static_cast<tfButton*>(taken.release())); };
    auto rectangle = [&taken] {
        return std::unique_ptr<tfShape2DRectangle>(static_cast<tfShape2DRectangle*>(taken.release()));
    };
    if (parent == Tag::SPIN) {
        auto& spin = static_cast<tfSpin&>(*container);
        // Each setter hands back the part it replaces. Retire keeps it until the build ends and
        // ignores null.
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
        // The only pair that reaches this branch is TEXT2D in EDITBOX.
        Retire(static_cast<tfEditBox&>(*container).SetTextElement(
            std::unique_ptr<tfShape2DText>(static_cast<tfShape2DText*>(taken.release()))));
    }
    return true;
}
