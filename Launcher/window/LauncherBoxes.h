#pragma once
#include "Launcher/controls/NoticeTable.h"

#include <string_view>

class QWidget;

// The launcher window's message boxes and notices, shown modally over `parent`. Every
// box also prints its caption and text on stderr, so a run's log tells what the player
// saw. Headless runs set TORV_BOX_ANSWER (as for the game): nothing is then shown and
// nothing waits.
namespace launcher_boxes {

enum class Icon { None, Stop, Exclamation, Warning };

void Show(QWidget* parent, std::string_view caption, std::string_view text, Icon icon);
void Notice(QWidget* parent, NoticeKind kind);
// The new-mission question: true only for Yes. Headless, TORV_BOX_ANSWER=yes answers Yes
// and any other value No.
bool AskNewMission(QWidget* parent);
// The About box: the window's icon, the product and its maker, and OK.
void About(QWidget* parent);

}  // namespace launcher_boxes
