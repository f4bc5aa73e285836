#pragma once
#include "Launcher/controls/DialogUnits.h"
#include "Launcher/controls/RgbColor.h"

#include <span>

// The launcher's five notices: small skinned modal dialogs with a fixed text, an
// embossed coloured title, a grey gradient background and one or two shaded buttons.
// They differ only in the rows of this table; NoticeDialog shows any of them.
enum class NoticeKind {
    NewMission,        // asks before a new mission replaces the one in progress (Yes/No)
    ProfileCreated,    // a new player profile has been written
    NameInUse,         // the typed player name is taken; nothing was written
    KeyInUse,          // the typed key is bound to another action already
    MissionCompleted,  // the chosen player has finished the mission already
};

// How a text of a notice looks.
enum class NoticeTextRole {
    Title,      // 18 points, bold, underlined, in the notice's colour over a black edge
    FirstLine,  // 8 points, bold, black
    Line,       // 8 points, blue
    Question,   // 8 points, bold, the window text colour
};

// What a button does to the notice's answer.
enum class NoticeButtonRole { Yes, No, Ok };

struct NoticeText {
    int id;
    NoticeTextRole role;
    DluRect rect;
    const char* text;
};

struct NoticeButton {
    int id;
    NoticeButtonRole role;
    DluRect rect;
    const char* caption;
};

struct NoticeSpec {
    NoticeKind kind;
    int templateId;
    int widthDlu, heightDlu;  // the client area, which the gradient background covers
    RgbColor titleColor;
    int backgroundId;
    std::span<const NoticeText> texts;      // in the template's order
    std::span<const NoticeButton> buttons;  // in tab order; the first has the focus at first
};

const NoticeSpec& NoticeSpecFor(NoticeKind kind);
std::span<const NoticeSpec> NoticeSpecs();  // all five, in template order

// The background's gradient, left to right.
inline constexpr RgbColor kNoticeGradientStart{255, 255, 255};
inline constexpr RgbColor kNoticeGradientEnd{191, 191, 191};
inline constexpr RgbColor kNoticeLineColor{0, 0, 255};
