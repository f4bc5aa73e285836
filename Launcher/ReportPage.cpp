/*
 * Builds the HTML of a score report by appending to one string, so the order of calls is the order
 * on the page. WriteTitle opens the table and WriteTableEnd closes it, with the header, divider,
 * spacer and result rows between them. The row writers frame their cells with RowStart and RowEnd
 * and share Cell, ResultCells and DatedRowEnd, while the lookups at the top turn a difficulty or a
 * report kind into colours, widths and words. Nothing here escapes text.
 */
#include "Launcher/ReportPage.h"

#include "Base/DifficultyNames.h"

#include <cstdio>
#include <ctime>

namespace {

constexpr const char* kFace = "Verdana, Arial, Helvetica, sans-serif";
constexpr const char* kWhite = "#FFFFFF";
constexpr const char* kYellow = "#FFFF00";
constexpr const char* kGreen = "#00FF00";

constexpr const char* kAwardImages[4] = {"Images\\BronzeAward.png", "Images\\SilverAward.png",
                                         "Images\\GoldAward.png", "Images\\QuillonAward.png"};

// The colour of a difficulty's cell; its words are the game's (Base/DifficultyNames.h).
struct DifficultyLook {
    const char* colour;
    bool bold;
};
constexpr DifficultyLook kDifficulties[3] = {{kGreen, false}, {kYellow, false}, {"#FF3600", true}};

const DifficultyLook& LookOf(uint8_t difficulty)
{
    // Difficulties count from 1 and the table from 0: 3 takes the last entry, while 0 or 4 falls
    // back to the first.
    return kDifficulties[difficulty >= 1 && difficulty <= 3 ? difficulty - 1 : 0];
}

std::string_view NameOf(uint8_t difficulty)
{
    const difficulty_names::Row* row = difficulty_names::Find(difficulty);
    // A difficulty without a row gets the first row's name, so an odd value still yields a filled
    // cell.
    return (row ? *row : difficulty_names::kRows[0]).name;
}

// The date cell of a dated row. With awards it follows the award cell; without, a
// blank cell stands in for the awards and the date cell comes straight after it.
struct DateCellLook {
    int widthWithAwards;
    const char* colour;
    bool blankCentred;  // align="center" on the blank cell
    bool dateCentred;   // "<CENTER>" before the date, without awards
};

// The layout depends on the kind and on whether the difficulty is 1: a top score on difficulty 2
// gets a 200 wide green date, on difficulty 1 a 100 wide white one.
DateCellLook DateLook(ReportKind kind, bool easy)
{
    switch (kind) {
    case ReportKind::AllMyScores: return {easy ? 100 : 200, kWhite, true, easy};
    case ReportKind::MyScoresPerLevel: return {easy ? 100 : 200, easy ? kWhite : kGreen, true, false};
    case ReportKind::TopScoresPerLevel: return {easy ? 100 : 200, easy ? kWhite : kGreen, false, true};
    case ReportKind::CurrentMissionStatus: break;
    }
    // Reached by the status report, whose rows carry no date.
    return {100, kWhite, true, true};
}

std::string TitleBlock(const char* title)
{
    return std::string("\n<p><font color=\"#FFFFFF\" size=\"5\" face=\"") + kFace + "\"><b>" + title + "</b></font></p>";
}

}  // namespace

void ReportPage::WriteTitle(ReportKind kind, std::string_view levelText)
{
    switch (kind) {
    case ReportKind::CurrentMissionStatus: m_html += TitleBlock("Your Current Mission Status") + "<br><br>\n"; break;
    case ReportKind::AllMyScores: m_html += TitleBlock("All My Scores") + "<br><br>\n"; break;
    case ReportKind::MyScoresPerLevel:
    case ReportKind::TopScoresPerLevel:
        m_html += TitleBlock(kind == ReportKind::MyScoresPerLevel ? "My Scores" : "Top 10 Scores") + "<BR>\n";
        m_html += std::string("\n<p><font color=\"#FFFFFF\" size=\"2\" face=\"") + kFace + "\"><b>Level ";
        m_html += levelText;
        m_html += "</b></font></p><br><br>\n";
        break;
    }
    // The table stays open for the rows until WriteTableEnd.
    m_html += "\n<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\">";
}

void ReportPage::Cell(const TextCell& look, std::string_view value)
{
    // The value goes in as it is, which lets callers pass an entity such as the blank cell's;
    // player text must come escaped.
    m_html += "\n\t\t<td width=\"" + std::to_string(look.width) + "\" valign=\"" + look.valign + "\"><p>";
    if (look.centred)
        m_html += "<CENTER>";
    m_html += std::string("<font color=\"") + look.colour + "\" size=\"" + std::to_string(look.fontSize) + "\" face=\"" +
              kFace + "\">";
    if (look.bold)
        m_html += "<b>";
    m_html += value;
    if (look.bold)
        m_html += "</b>";
    m_html += "</font></p></td>";
}

void ReportPage::WriteColumnHeaderRow()
{
    RowStart();
    // Blank heading over the titles, which the rows put in their first cell.
    Cell({100, "middle", false, kWhite, false}, "&nbsp;");
    for (const char* heading : {"Player Name", "Score", "Level Time", "Time Completed", "Difficulty", "Awards"})
        Cell({100, "middle", true, kYellow, true}, heading);
    RowEnd();
}

void ReportPage::WriteDatedHeaderRow()
{
    RowStart();
    Cell({100, "middle", false, kWhite, false}, "&nbsp;");
    for (const char* heading : {"Score", "Level Time", "Time Completed", "Difficulty", "Awards", "Date Completed"})
        Cell({100, "middle", true, kYellow, true}, heading);
    RowEnd();
}

void ReportPage::WriteDividerRow()
{
    RowStart();
    m_html += "\n\t\t<td width=\"100\" valign=\"top\"><img src=\"../../Help/Images/Bars/Divider_End_L.png\" "
              "width=\"100%\" height=\"16\"></td>";
    // Five middle cells and the two end pieces match the seven columns of the header rows.
    for (int i = 0; i < 5; ++i)
        m_html += "\n\t\t<td align=\"100\" valign=\"middle\" background=\"../../Help/Images/Bars/Divider_Skin.png\">"
                  "&nbsp;</td>";
    m_html += "\n\t\t<td width=\"100\" valign=\"top\"><img src=\"../../Help/Images/Bars/Divider_End_R.png\" "
              "width=\"100%\" height=\"16\"></td>";
    RowEnd();
}

void ReportPage::WriteSpacerRow()
{
    RowStart();
    // One blank cell for each of the seven columns, at font size 1 instead of the default 2 to
    // keep the row low.
    for (int i = 0; i < 7; ++i)
        Cell({100, "middle", false, kWhite, false, 1}, "&nbsp;");
    RowEnd();
}

void ReportPage::DifficultyCell(uint8_t difficulty)
{
    const DifficultyLook& look = LookOf(difficulty);
    Cell({100, "middle", true, look.colour, look.bold}, NameOf(difficulty));
}

void ReportPage::AwardCell(int awards)
{
    m_html += "\n\t\t<td width=\"100\" valign=\"middle\"><p><CENTER>";
    // Pictures are taken from the front, so 3 awards show bronze, silver and gold; the bound of 4
    // keeps a larger count inside the array.
    for (int i = 0; i < awards && i < 4; ++i) {
        if (i > 0)
            m_html += "&nbsp;";
        m_html += std::string("<img src=\"") + kAwardImages[i] + "\" width=\"16\" height=\"16\" />";
    }
    m_html += "</p></td>";
}

void ReportPage::ResultCells(const ReportRowValues& row)
{
    // Goes through pointers, as a list of the strings themselves would copy them.
    for (const std::string* value : {&row.score, &row.levelTime, &row.timeCompleted})
        Cell({100, "middle", true, kWhite, false}, *value);
    DifficultyCell(row.difficulty);
}

void ReportPage::DatedRowEnd(ReportKind kind, const ReportRowValues& row)
{
    const DateCellLook look = DateLook(kind, row.difficulty == 1);
    const std::string font = std::string("<font color=\"") + look.colour + "\" size=\"2\" face=\"" + kFace + "\">";
    // Either branch adds two cells, awards or a blank and then the date, so a dated row has seven
    // cells with or without awards.
    if (row.awards > 0) {
        AwardCell(row.awards);
        m_html += "\n\t\t<td width=\"" + std::to_string(look.widthWithAwards) + "\" align=\"center\" valign=\"middle\"><p>" +
                  font + row.date + "</font></p></td>";
        return;
    }
    // The width is a fixed 100 here; widthWithAwards applies only to the branch above.
    m_html += std::string("\n\t\t<td width=\"100\"") + (look.blankCentred ? " align=\"center\"" : "") +
              " valign=\"middle\"><p><CENTER>&nbsp</p></td>";
    m_html += std::string("<td width=\"100\"><p>") + (look.dateCentred ? "<CENTER>" : "") + font + row.date +
              "</font></p></td>";
}

void ReportPage::WriteMissionStatusRow(const ReportRowValues& row)
{
    RowStart();
    Cell({200, "top", false, kGreen, true}, row.title);
    Cell({100, "middle", true, kWhite, true}, row.playerName);
    ResultCells(row);
    // Without awards the row ends after the difficulty; no blank cell takes their place.
    if (row.awards > 0)
        AwardCell(row.awards);
    RowEnd();
}

void ReportPage::WriteAllScoresRow(const ReportRowValues& row)
{
    RowStart();
    Cell({200, "middle", true, kGreen, true}, row.title);
    ResultCells(row);
    DatedRowEnd(ReportKind::AllMyScores, row);
    RowEnd();
}

void ReportPage::WriteMyLevelScoresRow(const ReportRowValues& row)
{
    RowStart();
    Cell({200, "middle", true, kGreen, true}, row.title);
    ResultCells(row);
    DatedRowEnd(ReportKind::MyScoresPerLevel, row);
    RowEnd();
}

void ReportPage::WriteTopScoresRow(const ReportRowValues& row)
{
    RowStart();
    // The player's name leads here instead of the level's title, as the rows share one level but
    // not one player.
    Cell({100, "middle", true, kGreen, true}, row.playerName);
    ResultCells(row);
    DatedRowEnd(ReportKind::TopScoresPerLevel, row);
    RowEnd();
}

void ReportPage::WriteRow(ReportKind kind, const ReportRowValues& row)
{
    // Each kind needs its own case: a kind without one would add nothing to the page.
    switch (kind) {
    case ReportKind::CurrentMissionStatus: WriteMissionStatusRow(row); return;
    case ReportKind::AllMyScores: WriteAllScoresRow(row); return;
    case ReportKind::MyScoresPerLevel: WriteMyLevelScoresRow(row); return;
    case ReportKind::TopScoresPerLevel: WriteTopScoresRow(row); return;
    }
}

void ReportPage::WriteTableEnd()
{
    m_html += "\n</table>";
}

std::string FormatReportDate(int64_t secondsSince1970)
{
    static constexpr const char* kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t moment = static_cast<std::time_t>(secondsSince1970);
    // The caller's own buffer, so no static result is shared with other users of the C time
    // functions.
    std::tm local{};
    // Fails when the year does not fit the structure; the date is then left empty.
    if (!localtime_r(&moment, &local))
        return "";
    char text[48];
    // The year counts from 1900 and the month from 0: year 108, month 3 and day 16 give "16 Apr
    // 2008". A single-digit day gets a leading zero.
    std::snprintf(text, sizeof text, "%02d %s %d", local.tm_mday, kMonths[local.tm_mon % 12], local.tm_year + 1900);
    return text;
}
