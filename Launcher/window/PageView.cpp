/*
 * Shows and hides a page's controls on the main window: Place records each control it puts up, and
 * Hide hides those recorded and forgets them. Shared pieces are built here too: labels in one
 * look, the mission list, and the text for a mission database that cannot be used. MissionProblem
 * decides and words that; MissionUsable adds the box.
 */
#include "Launcher/window/PageView.h"

#include "Launcher/LauncherTexts.h"
#include "Launcher/MissionDatabase.h"
#include "Launcher/controls/LinkLabel.h"
#include "Launcher/window/Latin1.h"
#include "Launcher/window/LauncherBoxes.h"
#include "Launcher/window/PageHost.h"

#include <QComboBox>

#include <algorithm>

void PageView::Hide()
{
    for (QWidget* control : m_placed)
        control->hide();
    // Only the record is emptied; the controls are kept for the next Show.
    m_placed.clear();
}

void PageView::Place(QWidget* control, const QRect& rect)
{
    control->setGeometry(rect);
    control->show();
    control->raise();
    // A page may place a control again to move it; it is still recorded once.
    if (std::find(m_placed.begin(), m_placed.end(), control) == m_placed.end())
        m_placed.push_back(control);
}

LinkLabel* PageView::MakeLabel(const QString& text, const LabelLook& look)
{
    auto* label = new LinkLabel(text, &m_host.Window());
    // Without this, a label made before the window is first shown would appear together with it.
    label->hide();
    Restyle(*label, look);
    return label;
}

void PageView::Restyle(LinkLabel& label, const LabelLook& look)
{
    label.SetTransparentBackground(true)
        .SetForeground(RgbColor{0, 0, 0})
        .SetPointSize(look.points)
        .SetBold(look.bold)
        .SetUnderline(look.underline)
        .SetEmboss(look.colour.has_value(), false);
    if (look.colour)
        label.SetEmbossColor(*look.colour);
}

void PageView::FillMissionList(QComboBox& missions)
{
    missions.clear();
    missions.addItem(launcher_texts::kSelectMission);
    for (const std::string& title : MissionDatabase::ListMissions())
        missions.addItem(latin1::Text(title));
    missions.setCurrentIndex(0);
}

void PageView::TellDamagedMission(const std::string& damage) const
{
    launcher_boxes::Show(&m_host.Window(), launcher_texts::kErrorCaption, DamagedMissionText(damage),
                         launcher_boxes::Icon::Stop);
}

std::string PageView::DamagedMissionText(const std::string& damage)
{
    return std::string(launcher_texts::kDamagedMission) + "\n" + damage;
}

bool PageView::MissionUsable(StoreStatus status, const MissionDatabase& database) const
{
    const std::optional<std::string> problem = MissionProblem(status, database);
    if (problem)
        launcher_boxes::Show(&m_host.Window(), launcher_texts::kErrorCaption, *problem, launcher_boxes::Icon::Stop);
    return !problem;
}

std::optional<std::string> PageView::MissionProblem(StoreStatus status, const MissionDatabase& database)
{
    // Damage is asked about first, so a damaged database is reported as damaged whatever the
    // status says.
    if (!database.Damage().empty())
        return DamagedMissionText(database.Damage());
    if (status == StoreStatus::Missing || status == StoreStatus::CannotOpen)
        return std::string(launcher_texts::kNoLevelDatabase);
    return std::nullopt;
}
