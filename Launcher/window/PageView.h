#pragma once
#include "Launcher/RecordFile.h"
#include "Launcher/controls/RgbColor.h"

#include <QRect>
#include <QString>

#include <optional>
#include <string>
#include <vector>

class LinkLabel;
class PageHost;
class QComboBox;
class QWidget;

// How a text of the main window looks: transparent over the page, black, and where a
// colour is given embossed in it one pixel up-left, so it reads in that colour over a
// black shadow.
struct LabelLook {
    int points = 8;
    bool bold = false;
    bool underline = false;
    std::optional<RgbColor> colour;

    static LabelLook Heading() { return {10, true, true, RgbColor{255, 255, 0}}; }
};

// One page of the main window: a group of the window's own controls, placed at fixed
// pixel rectangles of its client area and shown together. Each page makes its controls
// once, hidden; Show places and fills them, Hide hides every control it placed.
class MissionDatabase;

class PageView {
public:
    explicit PageView(PageHost& host) : m_host(host) {}
    virtual ~PageView() = default;
    PageView(const PageView&) = delete;
    PageView& operator=(const PageView&) = delete;

    // Places the page's controls and fills them: the page has just been switched on.
    virtual void Show() = 0;
    // Hides every control the page placed.
    virtual void Hide();

protected:
    void Place(QWidget* control, const QRect& rect);
    LinkLabel* MakeLabel(const QString& text, const LabelLook& look);
    static void Restyle(LinkLabel& label, const LabelLook& look);
    // The missions of the installation under the "<Select Mission>" line, which is chosen.
    static void FillMissionList(QComboBox& missions);
    // Says in a box that a mission database was refused, with what is wrong with it
    // (MissionDatabase::Damage, which names it).
    void TellDamagedMission(const std::string& damage) const;
    // That box's text.
    static std::string DamagedMissionText(const std::string& damage);
    // Whether a mission database just read can be listed and played; if not, a box has
    // said why (damaged, or missing or unreadable).
    bool MissionUsable(StoreStatus status, const MissionDatabase& database) const;
    // The same without the box: its text, or nothing for a usable database. For a read
    // made holding the folder, whose box waits until the folder is let go.
    static std::optional<std::string> MissionProblem(StoreStatus status, const MissionDatabase& database);

    PageHost& m_host;

private:
    std::vector<QWidget*> m_placed;
};
