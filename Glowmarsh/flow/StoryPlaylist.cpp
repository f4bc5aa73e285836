/*
 * Turns a story's text file into an ordered list of pages. Read loads the bytes and hands them to
 * Parse, which cuts them at line feeds and passes each line to TakeLine; that skips, drops or
 * stores it, with MovieName supplying the name. An unreadable file or dropped pages are reported
 * on stderr, and the caller still gets a playlist.
 */
#include "Glowmarsh/flow/StoryPlaylist.h"

#include "Platform/GameFile.h"
#include "Base/AsciiCase.h"

#include <cstdio>

namespace {

constexpr std::string_view kLevelFolder = "Data\\Levels\\";
constexpr std::string_view kStartMarker = "<SOL>";
constexpr std::string_view kEndMarker = "<EOL>";

std::string_view StripLineEnd(std::string_view line)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    return line;
}

}  // namespace

StoryPlaylist StoryPlaylist::Read(std::string_view sessionFile)
{
    const std::string path = std::string(kLevelFolder) + std::string(sessionFile);
    std::vector<uint8_t> bytes;
    if (!ReadGameFile(path, bytes)) {
        std::fprintf(stderr, "StoryPlaylist: [%s] cannot be read; the story has no pages\n", path.c_str());
        return {};
    }
    return Parse(bytes, path);
}

StoryPlaylist StoryPlaylist::Parse(std::span<const uint8_t> text, std::string_view source)
{
    StoryPlaylist playlist;
    const std::string_view all(reinterpret_cast<const char*>(text.data()), text.size());
    size_t dropped = 0;
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find('\n', start);
        if (end == std::string_view::npos)
            end = all.size();
        playlist.TakeLine(StripLineEnd(all.substr(start, end - start)), dropped);
        // Without a final line feed, end is the text's size, so start passes it and the loop
        // stops. After a final line feed start equals the size, and no empty extra line is taken.
        start = end + 1;
    }
    if (dropped > 0)
        std::fprintf(stderr, "StoryPlaylist: [%.*s] %zu pages past the first %zu dropped\n",
                     static_cast<int>(source.size()), source.data(), dropped, kCapacity);
    return playlist;
}

void StoryPlaylist::TakeLine(std::string_view line, size_t& dropped)
{
    if (line.empty() || EqualsIgnoreCase(line, kStartMarker) || EqualsIgnoreCase(line, kEndMarker))
        return;
    if (m_pages.size() >= kCapacity) {
        ++dropped;
        return;
    }
    m_pages.push_back(Page{std::string(line), MovieName(line)});
}

std::string StoryPlaylist::MovieName(std::string_view path)
{
    const size_t slash = path.find_last_of("\\/");
    const size_t begin = slash == std::string_view::npos ? 0 : slash + 1;
    const size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder. "Data\UI\Intro.tfm" has begin 8 and dot 13,
    // giving "INTRO"; "Data.v2\Intro" has begin 8 and dot 4, so the name runs to the end.
    const size_t end = dot == std::string_view::npos || dot < begin ? path.size() : dot;
    std::string name(path.substr(begin, end - begin));
    for (char& c : name)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return name;
}
