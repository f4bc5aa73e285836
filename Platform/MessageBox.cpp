/*
 * Shows boxes through SDL, with stderr as a record of each. Show and AskYesNo both log first, then
 * let TORV_BOX_ANSWER settle the matter before SDL is called. A box that Show fails to display
 * joins a static list, which TakeUnshown empties; AskYesNo queues nothing and leaves the failure
 * to its caller.
 */
#include "Platform/MessageBox.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The answer a headless run has asked for, or nullptr to ask the player.
const char* HeadlessAnswer()
{
    const char* answer = std::getenv("TORV_BOX_ANSWER");
    return (answer && *answer) ? answer : nullptr;
}

Uint32 BoxFlags(MessageBox::Icon icon)
{
    switch (icon) {
    case MessageBox::Icon::Error:
        return SDL_MESSAGEBOX_ERROR;
    case MessageBox::Icon::Exclamation:
        return SDL_MESSAGEBOX_WARNING;
    case MessageBox::Icon::Information:
    case MessageBox::Icon::None:
        return SDL_MESSAGEBOX_INFORMATION;
    }
    // Reached only by a value outside the enumerators.
    return SDL_MESSAGEBOX_INFORMATION;
}

void Log(std::string_view caption, std::string_view text)
{
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(caption.size()), caption.data(),
                 static_cast<int>(text.size()), text.data());
}

// The boxes that could not be shown, kept for the program's own window.
std::vector<std::string>& Unshown()
{
    static std::vector<std::string> texts;
    return texts;
}

}  // namespace

bool MessageBox::Show(std::string_view caption, std::string_view text, Icon icon)
{
    Log(caption, text);
    if (HeadlessAnswer())
        return true;  // the run asked for no boxes: stderr is where it looks
    // SDL wants null-terminated strings, which a string_view does not promise, hence the copies.
    const std::string c(caption), t(text);
    if (SDL_ShowSimpleMessageBox(BoxFlags(icon), c.c_str(), t.c_str(), nullptr) == 0)
        return true;
    std::fprintf(stderr, "MessageBox: the box could not be shown (%s)\n", SDL_GetError());
    Unshown().push_back(c.empty() ? t : c + ": " + t);
    return false;
}

std::vector<std::string> MessageBox::TakeUnshown()
{
    std::vector<std::string> taken;
    // The swap leaves the shared list empty, so each text is handed out once.
    taken.swap(Unshown());
    return taken;
}

std::optional<bool> MessageBox::AskYesNo(std::string_view caption, std::string_view text, Icon icon)
{
    Log(caption, text);
    // Only the exact lower-case "yes" gives true; "no", "YES" and "1" all count as No.
    if (const char* answer = HeadlessAnswer())
        return std::strcmp(answer, "yes") == 0;

    const std::string c(caption), t(text);
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
    };
    const SDL_MessageBoxData box = {BoxFlags(icon), nullptr, c.c_str(), t.c_str(), 2, buttons, nullptr};
    int pressed = 0;
    if (SDL_ShowMessageBox(&box, &pressed) != 0)
        return std::nullopt;
    // Anything but the Yes button's id counts as No, including a box closed without a choice.
    return pressed == 1;
}
