#pragma once
#include "Launcher/ReportKind.h"

#include <cstdint>
#include <string>
#include <string_view>

// The values of one report row, as text ready for the page: names and titles already
// escaped (EscapeHtml), numbers and dates formatted.
struct ReportRowValues {
    std::string title;       // the level's title
    std::string playerName;  // status and top-score rows
    std::string score;
    std::string levelTime;
    std::string timeCompleted;
    std::string date;        // all but the status rows
    uint8_t difficulty = 1;  // 1 Normal, 2 Hard, 3 Wumpin' Heck
    int awards = 0;          // 0-4: how many award pictures, bronze first
};

// The HTML of one score report, written piece by piece into one text. The markup is
// the reports' own, byte for byte, quirks included (a divider cell's align="100", a
// blank cell's "&nbsp" without its semicolon): pages a player kept from earlier runs
// and their style sheets rely on it.
class ReportPage final {
public:
    // The title block of the kind (the per-level kinds name the level, `levelText`
    // escaped by the caller) and the table's start.
    void WriteTitle(ReportKind kind, std::string_view levelText);
    void WriteColumnHeaderRow();
    void WriteDatedHeaderRow();
    void WriteDividerRow();
    void WriteSpacerRow();
    void WriteMissionStatusRow(const ReportRowValues& row);
    void WriteAllScoresRow(const ReportRowValues& row);
    void WriteMyLevelScoresRow(const ReportRowValues& row);
    void WriteTopScoresRow(const ReportRowValues& row);
    // The row of `kind`'s own writer.
    void WriteRow(ReportKind kind, const ReportRowValues& row);
    void WriteTableEnd();
    void WriteRaw(std::string_view text) { m_html += text; }

    const std::string& Html() const { return m_html; }

private:
    struct TextCell {
        int width;
        const char* valign;
        bool centred;
        const char* colour;
        bool bold;
        int fontSize = 2;
    };
    void Cell(const TextCell& look, std::string_view value);
    void DifficultyCell(uint8_t difficulty);
    void AwardCell(int awards);
    // Score, level time, time completed and difficulty: the middle of every row.
    void ResultCells(const ReportRowValues& row);
    // Awards and date, laid out by the writer and the difficulty.
    void DatedRowEnd(ReportKind kind, const ReportRowValues& row);
    void RowStart() { m_html += "\n\t<tr>"; }
    void RowEnd() { m_html += "\n\t</tr>"; }

    std::string m_html;
};

// A moment as the local date "%d %b %Y" with English month names, whatever the
// program's locale: 16 April 2008 gives "16 Apr 2008".
std::string FormatReportDate(int64_t secondsSince1970);
