/*
 * Turns one table of entries into labels. The constructor makes a label for each entry of
 * Entries() and gives it its look and link target; Show() calls Entries() again for the
 * rectangles, widens those whose text needs it and places the labels. The two lists are matched by
 * index, so Entries() must give the same entries in the same order at every call.
 */
#include "Launcher/window/HelpPage.h"

#include "Launcher/LauncherTexts.h"
#include "Launcher/controls/LinkLabel.h"
#include "Launcher/window/PageColours.h"
#include "Launcher/window/PageHost.h"

#include <QFontMetrics>
#include <QWidget>

#include <algorithm>

namespace {

using page_colours::kWhite;
using page_colours::kCyan;

// No slash is put between the two parts, and the paths in the table begin without one, so
// kMakerSite has to bring it.
std::string Site(const char* path)
{
    return std::string(launcher_texts::kMakerSite) + path;
}

}  // namespace

std::vector<HelpPage::Entry> HelpPage::Entries()
{
    return {
        {1111, "User Manual", {220, 40, 100, 20}, false, ""},
        {1112, "Getting Started", {240, 67, 85, 20}, true, "Help\\Start.html"},
        {1113, "Basic Movement", {240, 87, 92, 20}, true, ".\\Help\\Movement.html"},
        {1114, "Jumping", {240, 107, 47, 20}, true, ".\\Help\\Jumping.html"},
        {1115, "User Interface", {240, 127, 80, 20}, true, ".\\Help\\Interface.html"},
        {1118, "Activating", {380, 87, 58, 20}, true, ".\\Help\\Activating.html"},
        {1117, "Obstacles", {380, 107, 55, 20}, true, ".\\Help\\Obstacles.html"},
        {1116, "Puzzles", {380, 127, 42, 20}, true, ".\\Help\\Puzzles.html"},
        {1119, "FAQs (Frequently Asked Questions)", {220, 175, 250, 20}, false, ""},
        {1120, "Online FAQs", {240, 202, 70, 20}, true, Site("support/index.php#FAQ")},
        {1121, "Support", {220, 240, 55, 20}, false, ""},
        {1122, "Online Support", {240, 267, 84, 20}, true, Site("support")},
        {1123, "For more information goto", {220, 310, 156, 20}, false, ""},
        {1124, "Wumpets' Website", {240, 330, 200, 24}, true, launcher_texts::kMakerSite},
    };
}

HelpPage::HelpPage(PageHost& host) : PageView(host)
{
    for (const Entry& entry : Entries()) {
        LabelLook look = LabelLook::Heading();
        // Later choices override earlier ones: 1123 is no link but gets the links' white look, and
        // 1124 is first given white, then cyan.
        if (entry.link || entry.id == 1123)
            look = {9, true, false, kWhite};
        if (entry.id == 1124)
            look = {10, true, false, kCyan};
        LinkLabel* label = MakeLabel(entry.text, look);
        if (entry.link) {
            label->SetWebLink(true).SetLinkTarget(QString::fromStdString(entry.target));
            label->SetHoverCursor(Qt::WhatsThisCursor);
        }
        label->SetTextLayout(LinkLabel::TextLayout::LeftNoWrap);
        m_labels.emplace_back(entry.id, label);
    }
}

void HelpPage::Show()
{
    const std::vector<Entry> entries = Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        // One line each: where the desktop's font runs wider than the rectangle allows,
        // the label grows to its text rather than break or cut it.
        LinkLabel* label = m_labels[i].second;
        QRect rect = entries[i].rect;
        const int needed = QFontMetrics(label->font()).horizontalAdvance(label->Caption()) + 2;
        // The window's right edge has the last word. "Jumping" has width 47 at x 240: a text 60
        // wide needs 62 and gets it, but in a window 290 wide it would get 50.
        rect.setWidth(std::min(std::max(rect.width(), needed), m_host.Window().width() - rect.x()));
        Place(label, rect);
    }
}

LinkLabel* HelpPage::Label(int id) const
{
    for (const auto& [labelId, label] : m_labels)
        if (labelId == id)
            return label;
    // An id that is not in the table gives null, which the caller has to expect.
    return nullptr;
}
