#pragma once
#include "torvStatic/Movie/tfMovieTag.h"
#include "torvStatic/Movie/tfPropertySetter.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class SoundManager;
class TagDocument;
class Texman;
class tfMovie;
class tfShape;

// The element factory: fills a movie with the element tree its markup describes, one
// tag node at a time, and links each element into its container when its EOO comes.
// The compiled form's loader builds through the same tables, property setter and links.
//
// Borrows the movie it fills and the managers the elements take their textures and
// sounds from. An element stays in the builder's keeping until an EOO links it; what
// is left unlinked, or linked and then replaced by a later link, gives its textures and
// sounds back and goes with DropUnlinked (or with the builder).
class tfMovieBuilder {
public:
    static constexpr int kMaxLevel = 19;  // deeper tags are ignored

    using Tag = tfMovieTag;
    using Property = tfPropertySetter::Property;

    tfMovieBuilder(tfMovie& movie, Texman& textures, SoundManager& sounds);
    ~tfMovieBuilder();
    tfMovieBuilder(const tfMovieBuilder&) = delete;
    tfMovieBuilder& operator=(const tfMovieBuilder&) = delete;

    // Runs the factory on every node of the markup, with the second pass a BUMP node
    // asks for, then drops what no EOO linked.
    void BuildFromDocument(TagDocument& document);

    // The steps the compiled form builds through; levels run from 0 to kMaxLevel.
    // A new element of the tag's kind, current for that kind at `level` (structural
    // tags make none).
    void CreateElementAt(Tag tag, int level);
    tfShape* CurrentOf(Tag tag, int level) const;
    // Sets the property of the current element of `kind` at `level` (of the movie itself
    // under MOVIE); nothing when there is none or the kind does not take the property.
    void ApplyProperty(Property property, Tag kind, int level, const tfPropertySetter::Value& value);
    // Links `element` of `kind` into the container of its parent (or grandparent) tag,
    // the current elements of those kinds at their levels.
    void LinkElement(Tag kind, tfShape* element, Tag parent, int parentLevel, Tag grand, int grandLevel);
    // Deletes what no EOO linked and what a later link replaced, after giving back its
    // textures and sounds.
    void DropUnlinked();

private:
    static constexpr int kLevels = kMaxLevel + 1;
    static constexpr int kTableCount = 16;  // element kinds with a table of their own

    // Processes the node at the document cursor.
    void CreateElementFromNode();
    std::unique_ptr<tfShape> CreateElement(Tag tag) const;
    // A property tag: sets the property of the element its parent tag opened.
    void ReadProperty(const std::string& keyword, int level, const std::string& text);
    void LinkOnEoo(int level);
    bool LinkIntoState(tfShape* element, Tag state, Tag owner, int ownerLevel);
    bool LinkIntoControl(Tag kind, tfShape* element, Tag parent, tfShape* container);
    // Moves the element out of the builder's keeping; null when it was linked before.
    std::unique_ptr<tfShape> TakeUnlinked(tfShape* element);
    // Keeps a part that a later link replaced (a second root, a control's second button)
    // until the build ends: the tables of current elements may still point into it.
    void Retire(std::unique_ptr<tfShape> replaced);
    Tag OpenTag(int level) const;

    tfMovie& m_movie;
    Texman& m_textures;
    SoundManager& m_sounds;
    tfPropertySetter m_properties;
    // Per element kind and nesting level, the element created there last.
    std::array<std::array<tfShape*, kLevels>, kTableCount> m_current{};
    std::array<std::string, kLevels> m_openTags;
    std::vector<std::unique_ptr<tfShape>> m_unlinked;  // created, not yet in a container
    std::vector<std::unique_ptr<tfShape>> m_retired;   // linked, then replaced in its container
    TagDocument* m_document = nullptr;                 // while building from markup
    size_t m_cursor = 0;
};
