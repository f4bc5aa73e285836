#pragma once
#include "torvStatic/Movie/TagDocument.h"
#include "torvStatic/Movie/tfAnimation.h"
#include "torvStatic/Movie/tfElement.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

// A UI movie: its name (the NAME of its MOVIE tag), its position (which moves only
// its hit tests) and its root animation, built from a movie file by the element
// factory. A movie that could not be read stays empty: no name, no elements.
class tfMovie final : public tfElement {
public:
    static constexpr int kMaxLevel = 19;  // deeper tags are ignored

    tfMovie();
    ~tfMovie() override;

    void Render(uint8_t paused, int screenWidth, int screenHeight, FrameRateController& frameRate,
                Texman& textures, SoundManager& sounds) override;
    void HitTest(int x, int y, std::string& out, InputDevice& input) override;
    tfShape* FindElement(std::string_view name) override;
    tfShape* FindNextElement(std::string_view name) override;
    void ReleaseResources(Texman& textures, SoundManager& sounds) override;
    void ResetFindMarks() override;

    // Fills the movie from the file: the loose file first, else the content archive.
    void Load(std::string_view path, Texman& textures, SoundManager& sounds);
    // Runs the element factory on the markup of an in-memory document; what Load
    // does once the file is read. Public for tests of the factory.
    void BuildFromDocument(TagDocument& document, Texman& textures, SoundManager& sounds);
    // Processes the node at the document cursor.
    void CreateElementFromNode(Texman& textures, SoundManager& sounds);

    tfAnimation* Root() const { return m_root.get(); }

    // Every markup tag the factory knows. The button tags share one element table.
    enum class Tag {
        None, TORVFLASH, MOVIE, STATEUP, STATEHOVER, STATEDOWN, ANIMATION, ANIMKEYFRAME, BUTTON, DECBUTTON,
        INCBUTTON, SCROLLBUTTON, CHECKBOX, EDITBOX, MULTILINETEXT, PROGRESS, SCROLLBAR, ELLIPSE2D, LINE2D,
        RASTEXT2D, RECTANGLE2D, SOUNDEVENT, SPIN, TEXT2D, Count
    };

    // Reads the compiled form; false when it cannot be opened or is empty.
    bool LoadCompiledMovie(std::string_view path, Texman& textures, SoundManager& sounds);

private:
    friend class tfCompiledMovie;  // builds through the same tables and links
    static int TableOf(Tag tag);
    static constexpr int kLevels = kMaxLevel + 1;
    static constexpr int kTableCount = 16;  // element kinds with a table of their own

    std::unique_ptr<tfShape> CreateElement(Tag tag) const;
    void ApplyProperty(int keyword, Tag parent, tfShape& element, const std::string& value, Texman& textures,
                       SoundManager& sounds);
    void ApplyControlProperty(int keyword, Tag parent, tfShape& element, const std::string& value,
                              SoundManager& sounds);
    void LinkOnEoo(int level);
    // Links `element` of `kind` into the container of its parent (or grandparent) tag,
    // the current elements of those kinds at their levels.
    void LinkElement(Tag kind, tfShape* element, Tag parent, int parentLevel, Tag grand, int grandLevel);
    bool LinkIntoState(tfShape* element, Tag state, Tag owner, int ownerLevel);
    bool LinkIntoControl(Tag kind, tfShape* element, Tag parent, tfShape* container);
    // Moves the element out of the factory's keeping; null when it was linked before.
    std::unique_ptr<tfShape> TakeUnlinked(tfShape* element);
    // Deletes what no EOO linked, after giving back its textures and sounds.
    void DropUnlinked(Texman& textures, SoundManager& sounds);
    tfShape* CurrentOf(Tag tag, int level) const;
    Tag OpenTag(int level) const;
    bool ReadArchivedMovie(std::string_view path, std::string& text) const;

    std::unique_ptr<tfAnimation> m_root;
    // Per element kind and nesting level, the element created there last.
    std::array<std::array<tfShape*, kLevels>, kTableCount> m_current{};
    std::array<std::string, kLevels> m_openTags;
    std::vector<std::unique_ptr<tfShape>> m_unlinked;  // created, not yet in a container
    TagDocument* m_document = nullptr;                 // while building
    size_t m_cursor = 0;
};
