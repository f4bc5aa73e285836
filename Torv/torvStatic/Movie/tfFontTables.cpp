/*
 * Looks a glyph table up by its exact path, and on a miss parses the file and keeps the table for
 * later calls.
 */
#include "torvStatic/Movie/tfFontTables.h"

const tfGlyphTable* tfFontTables::Read(std::string_view ftpPath, std::string_view boxCaption)
{
    for (const auto& [path, table] : m_tables)
        if (path == ftpPath)
            return &table;
    tfGlyphTable table;
    if (!table.ReadMetrics(ftpPath, boxCaption))
        return nullptr;
    m_tables.emplace_back(std::string(ftpPath), std::move(table));
    return &m_tables.back().second;
}
