/*
 * Builds the labels of the credits table once, in the constructor, as pairs of rectangle and
 * label, with the maker's site link added last. Show() only places those pairs and tells the host
 * whether the credits level's map is there. A role or name is therefore moved or renamed in
 * kCredits alone.
 */
#include "Launcher/window/CreditsPage.h"

#include "Launcher/LauncherTexts.h"
#include "Launcher/controls/LinkLabel.h"
#include "Launcher/window/PageColours.h"
#include "Launcher/window/PageHost.h"

#include "Platform/GameFile.h"

namespace {

using page_colours::kCyan;
using page_colours::kYellow;
constexpr RgbColor kGreen{0, 255, 0};

}  // namespace

namespace {

struct CreditLine {
    QPoint at;
    const char* text;
    bool role;  // a role heading; else a team member's name
};

// The roles and the team of the demo.
constexpr CreditLine kCredits[] = {
    {{290, 30}, "Project Lead", true},       {{286, 50}, "Marsh Warden", false},
    {{220, 80}, "Programming", true},        {{220, 100}, "The Lantern Crew", false},
    {{375, 115}, "Artwork", true},           {{370, 135}, "Glowworm Studio", false},
    {{245, 150}, "Sound", true},             {{230, 170}, "Bog Chorus", false},
    {{340, 190}, "Additional Artwork", true}, {{365, 210}, "Reed & Rush", false},
    {{220, 230}, "Level Design", true},      {{212, 250}, "Cavern Cartographers", false},
    {{230, 270}, "Wumpet Wranglers", false}, {{221, 290}, "Lava Testers", false},
};

}  // namespace

CreditsPage::CreditsPage(PageHost& host) : PageView(host)
{
    // Only the corner comes from the table, the size is the same for each line: "Project Lead" at
    // {290, 30} gets the rectangle (290, 30, 200, 20), and cyan because it is a role.
    for (const CreditLine& line : kCredits) {
        const LabelLook look = line.role ? LabelLook{11, true, false, kCyan} : LabelLook{9, true, false, kYellow};
        m_labels.emplace_back(QRect(line.at, QSize(200, 20)), MakeLabel(line.text, look));
    }
    LinkLabel* site = MakeLabel(launcher_texts::kMakerSiteShown, {11, true, false, kGreen});
    site->SetWebLink(true).SetLinkTarget(launcher_texts::kMakerSite);
    site->SetHoverCursor(Qt::WhatsThisCursor);
    m_labels.emplace_back(QRect(160, 340, 205, 20), site);
}

void CreditsPage::Show()
{
    for (const auto& [rect, label] : m_labels)
        Place(label, rect);
    // Looked up at each showing, so a map added or removed while the launcher runs counts the next
    // time.
    m_host.ShowPlay(GameFileExists("Data\\Levels\\Credits.map"));
}
