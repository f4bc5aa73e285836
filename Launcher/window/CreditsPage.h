#pragma once
#include "Launcher/window/PageView.h"

#include <utility>
#include <vector>

// The credits page: who made the game, the maker's site, and Play for the credits
// level where the installation has one.
class CreditsPage final : public PageView {
public:
    explicit CreditsPage(PageHost& host);
    void Show() override;

private:
    std::vector<std::pair<QRect, LinkLabel*>> m_labels;
};
