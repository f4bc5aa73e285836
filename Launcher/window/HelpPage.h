#pragma once
#include "Launcher/window/PageView.h"

#include <string>
#include <utility>
#include <vector>

// The help page: headings and links to the help files of the installation folder's
// Help folder and to the maker's support pages, opened with the desktop's handler.
class HelpPage final : public PageView {
public:
    explicit HelpPage(PageHost& host);
    void Show() override;

    struct Entry {
        int id;
        const char* text;
        QRect rect;
        bool link;     // else a heading or plain text
        std::string target;
    };
    static std::vector<Entry> Entries();
    LinkLabel* Label(int id) const;

private:
    std::vector<std::pair<int, LinkLabel*>> m_labels;
};
