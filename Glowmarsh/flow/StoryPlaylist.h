#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The pages of a story session: a text file of UI movie paths, one a line, between
// optional "<SOL>" and "<EOL>" marker lines (the markers are skipped wherever they
// stand). Each page is shown by its movie's NAME, which the playlist takes from the
// path: the file name without its extension, in upper case.
//
// Lines are taken whole whatever their length, with CR and LF stripped, and a last line
// without a line end counts like any other. Pages past the 32nd are dropped with one
// line on stderr; blank lines are no pages.
class StoryPlaylist {
public:
    static constexpr size_t kCapacity = 32;

    struct Page {
        std::string path;  // as written, relative to the installation folder
        std::string name;  // the movie's NAME
    };

    // "Data\Levels\" + sessionFile. A file that cannot be read gives no pages.
    static StoryPlaylist Read(std::string_view sessionFile);
    static StoryPlaylist Parse(std::span<const uint8_t> text, std::string_view source);
    // Between the last '\' or '/' and the last '.' after it, upper-cased; without such
    // a '.' the rest of the line.
    static std::string MovieName(std::string_view path);

    const std::vector<Page>& Pages() const { return m_pages; }
    size_t Count() const { return m_pages.size(); }

private:
    void TakeLine(std::string_view line, size_t& dropped);

    std::vector<Page> m_pages;
};
