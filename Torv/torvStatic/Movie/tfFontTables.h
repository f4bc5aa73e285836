#pragma once
#include "torvStatic/Movie/tfGlyphTable.h"

#include <deque>
#include <string>
#include <string_view>
#include <utility>

// The glyph tables of the fonts the text elements of one movie have read, by metrics
// file, so that every element of a font shares one table instead of reading the file
// and keeping the records again. Lives while its movie is built.
class tfFontTables {
public:
    // The table of that metrics file: the one read before under the same path, else the
    // file read now (its boxes shown as tfGlyphTable::ReadMetrics shows them). Null when
    // the file gave no table; a failure is not kept, so the next element tries again.
    // A table stays where it is while others are added.
    const tfGlyphTable* Read(std::string_view ftpPath, std::string_view boxCaption);

private:
    std::deque<std::pair<std::string, tfGlyphTable>> m_tables;  // a few fonts at most
};
