#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One opening tag of a movie's markup.
struct TagNode {
    static constexpr size_t kNameCapacity = 63;
    static constexpr size_t kValueCapacity = 255;

    int level = 0;  // 1 for a top-level tag
    std::string name;
    std::string value;
    bool hasChildren = false;
    TagNode* parent = nullptr;
    TagNode* nextSibling = nullptr;
    TagNode* previousSibling = nullptr;
};

// The movie markup read into a flat list of tag nodes in document order. The reader
// is deliberately simple and its quirks are part of the format: a tag opens only as
// the first token of a line, a line that starts with a value swallows the closing tag
// after it, indentation must be tabs, and self-closing tags are not recognised.
class TagDocument {
public:
    static constexpr size_t kLineCapacity = 1023;
    static constexpr size_t kPieceCapacity = 255;
    static constexpr size_t kMaxPieces = 4096;

    // Appends a node one level deeper than the current depth.
    void OpenElement(std::string_view name);
    void CloseElement();
    // Sets the value of the node most recently opened at the current depth; a later
    // value replaces an earlier one. Nothing before the first tag.
    void SetElementValue(std::string_view text);
    // Reads a markup file as text, in lines of at most 1023 characters. False when
    // it cannot be opened.
    bool ReadFile(std::string_view path);
    // Reads markup held in memory (the archive's copy of a movie): the text is cut at
    // every tab and line end into at most 4096 pieces of at most 255 characters.
    void Parse(std::string_view text);
    // Reads one line the way ReadFile does.
    void ReadLine(std::string_view line);
    void Clear();

    int Depth() const { return m_depth; }
    const std::vector<std::unique_ptr<TagNode>>& Nodes() const { return m_nodes; }

private:
    // Tokens end at `firstDelimiters` for the first token, `laterDelimiters` after.
    void ReadTokens(std::string_view line, std::string_view firstDelimiters, std::string_view laterDelimiters);
    void Token(std::string_view token);

    int m_depth = 0;
    std::vector<std::unique_ptr<TagNode>> m_nodes;
    std::vector<TagNode*> m_lastAtLevel;  // index = level; the node most recently opened there
};
