/*
 * Tells the player that an archive cannot be read, through a message box or a registered teller.
 * What was told is remembered by archive file and text, so a repeat from another lookup returns
 * early. The record and the teller are function-local statics, built on first use and shared by
 * all calls of the run.
 */
#include "torvStatic/Archive/ArchiveNotice.h"

#include "Platform/MessageBox.h"
#include "Platform/PathResolver.h"

#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <utility>

namespace {

using Shown = std::set<std::pair<std::string, std::string>>;  // archive, text

Shown& ShownThisRun()
{
    static Shown shown;
    return shown;
}

// The archive's file on this host, spelled one way for every spelling of its game path.
std::string ArchiveKey(std::string_view archivePath)
{
    const std::string host = PathResolver::Resolve(archivePath);
    // Paths that resolve to nothing share the empty key, so a text is told once for them all.
    if (host.empty())
        return host;
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(host, error);
    return error ? host : absolute.lexically_normal().string();
}

ArchiveNotice::Teller& InsteadOfBoxes()
{
    static ArchiveNotice::Teller teller;
    return teller;
}

}  // namespace

void ArchiveNotice::ShowOnce(std::string_view archivePath, std::string_view wanted, std::string_view caption,
                             std::string_view text)
{
    // The pair is recorded before the teller is chosen, so a teller too hears each text once.
    if (!ShownThisRun().emplace(ArchiveKey(archivePath), std::string(text)).second)
        return;
    if (const Teller& teller = InsteadOfBoxes()) {
        teller(archivePath, text);
        return;
    }
    std::string box(text);
    box.append("\n\n").append(archivePath).append(" cannot be read");
    if (!wanted.empty())
        box.append(": ").append(wanted).append(" and whatever else the game looks for in it are missing");
    box.append(".");
    MessageBox::Show(caption, box, MessageBox::Icon::None);
}

void ArchiveNotice::TellThrough(Teller teller)
{
    InsteadOfBoxes() = std::move(teller);
}

void ArchiveNotice::Reset()
{
    // Drops the record alone; a teller that was set stays in place.
    ShownThisRun().clear();
}
