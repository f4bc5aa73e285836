/*
 * Turns movie markup into a flat list of nodes joined by parent and sibling pointers. ReadFile
 * feeds lines and Parse feeds pieces into ReadTokens, and Token decides whether each token opens a
 * tag, closes one or sets a value. The depth and the table of the last node at each level carry
 * the nesting from one token to the next. Neither reader calls Clear, so a second read appends to
 * the first at whatever depth that one left.
 */
#include "torvStatic/Movie/TagDocument.h"

#include "Platform/GameFile.h"

#include <cstdint>

void TagDocument::OpenElement(std::string_view name)
{
    auto node = std::make_unique<TagNode>();
    node->level = m_depth + 1;
    node->name = name.substr(0, TagNode::kNameCapacity);
    const size_t level = static_cast<size_t>(node->level);
    if (m_lastAtLevel.size() <= level)
        m_lastAtLevel.resize(level + 1, nullptr);
    if (level > 1)
        node->parent = m_lastAtLevel[level - 1];
    if (node->parent)
        node->parent->hasChildren = true;
    // The slot may still hold a child of an earlier parent. When A with child B has closed and C
    // is open, C's first child finds B at level 2, but B's parent is A, so the two are not linked.
    TagNode* previous = m_lastAtLevel[level];
    if (previous && previous->parent == node->parent) {
        node->previousSibling = previous;
        previous->nextSibling = node.get();
    }
    // The node lives behind a unique_ptr, so this raw pointer stays valid when m_nodes grows.
    m_lastAtLevel[level] = node.get();
    m_nodes.push_back(std::move(node));
    ++m_depth;
}

void TagDocument::CloseElement()
{
    if (m_depth > 0)
        --m_depth;  // a stray closing tag cannot take the depth below the top
}

void TagDocument::SetElementValue(std::string_view text)
{
    const size_t level = static_cast<size_t>(m_depth);
    if (m_depth <= 0 || level >= m_lastAtLevel.size() || !m_lastAtLevel[level])
        return;
    m_lastAtLevel[level]->value = text.substr(0, TagNode::kValueCapacity);
}

bool TagDocument::ReadFile(std::string_view path)
{
    std::vector<uint8_t> bytes;
    if (!ReadGameFile(path, bytes))
        return false;
    // Text mode: a line end written as CR LF reads as LF.
    std::string text;
    text.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        text.push_back(static_cast<char>(bytes[i]));
    }
    std::string_view rest(text);
    while (!rest.empty()) {
        // A line longer than the buffer goes on as a new line.
        size_t length = rest.find('\n');
        length = length == std::string_view::npos ? rest.size() : length + 1;
        if (length > kLineCapacity)
            length = kLineCapacity;
        ReadLine(rest.substr(0, length));
        rest.remove_prefix(length);
    }
    return true;
}

void TagDocument::ReadLine(std::string_view line)
{
    // The first token keeps its '<', by which Token knows an opening tag; later ones lose it. A
    // NAME tag around Foo on one line gives "<NAME", "Foo" and "/NAME".
    ReadTokens(line, ">\t\n", "<>\t\n");
}

void TagDocument::Parse(std::string_view text)
{
    size_t pieces = 0;
    size_t start = 0;
    while (start < text.size() && pieces < kMaxPieces) {
        size_t end = text.find_first_of("\t\n\r", start);
        if (end == std::string_view::npos)
            end = text.size();
        if (end > start) {
            // Empty pieces do not count towards kMaxPieces. Text beyond kPieceCapacity is dropped,
            // whereas ReadFile carries a long line on.
            ++pieces;
            ReadTokens(text.substr(start, end - start).substr(0, kPieceCapacity), ">", "<>");
        }
        start = end + 1;
    }
}

// The tokens of one line, split the way the C library's strtok splits: runs of
// delimiters are skipped, so no token is empty.
void TagDocument::ReadTokens(std::string_view line, std::string_view firstDelimiters,
                             std::string_view laterDelimiters)
{
    std::string_view delimiters = firstDelimiters;
    size_t position = 0;
    for (;;) {
        const size_t start = line.find_first_not_of(delimiters, position);
        if (start == std::string_view::npos)
            return;
        size_t end = line.find_first_of(delimiters, start);
        if (end == std::string_view::npos)
            end = line.size();
        Token(line.substr(start, end - start));
        position = end + 1;
        delimiters = laterDelimiters;
        if (position >= line.size())
            return;
    }
}

void TagDocument::Token(std::string_view token)
{
    const char first = token[0];
    const char second = token.size() > 1 ? token[1] : '\0';
    if (first == '<' && second == '?')
        return;
    // A closing tag arrives as "</" when it is the line's first token and as "/" after another
    // token.
    if (first == '/' || (first == '<' && second == '/')) {
        CloseElement();
        return;
    }
    if (first == '<') {
        OpenElement(token.substr(1));
        return;
    }
    SetElementValue(token);
}

void TagDocument::Clear()
{
    // m_lastAtLevel points into these nodes, so both are emptied together.
    m_nodes.clear();
    m_lastAtLevel.clear();
    m_depth = 0;
}
