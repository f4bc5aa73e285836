#pragma once
#include <functional>
#include <string_view>

// The archive reader's message boxes. An empty or damaged Data.ccf fails every lookup
// the same way (a level start makes a score of them), so the player is told once per
// run for each archive and text; the debug log still gets a line for every failure.
class ArchiveNotice {
public:
    ArchiveNotice() = delete;

    // Shows the box (caption, text, OK button) unless this run has shown the same text
    // for the same archive. Archives are the same file however their game path is
    // spelled ("Data.ccf", ".\Data.ccf"). Below the text the box names the archive and
    // the entry that was looked for (`wanted`, empty when none), so the player learns
    // which file is damaged and what the game is missing because of it.
    static void ShowOnce(std::string_view archivePath, std::string_view wanted, std::string_view caption,
                         std::string_view text);

    // A command-line program (the content tool) tells the texts its own way, on its
    // terminal, rather than open a desktop dialog: from now on ShowOnce hands the
    // archive's game path and the text to `teller` instead of showing a box. An empty
    // teller shows boxes again, as the game always does.
    using Teller = std::function<void(std::string_view archivePath, std::string_view text)>;
    static void TellThrough(Teller teller);

protected:
    // Forgets the boxes shown so far. A run tells each once; tests that want a fresh
    // run each reach this through a subclass.
    static void Reset();
};
