#include "Launcher/UnrecordedResult.h"

#include "Handover/SessionResult.h"
#include "Launcher/LauncherTexts.h"
#include "Launcher/SessionHost.h"

#include "Platform/GameFile.h"

#include <algorithm>
#include <cstdint>
#include <vector>

UnrecordedResult::Kept UnrecordedResult::Keep(std::string_view why) const
{
    return KeepNoted(std::string(launcher_texts::kUnwatchedResultAside) + std::string(why) + ".");
}

UnrecordedResult::Kept UnrecordedResult::KeepNoted(std::string_view note) const
{
    const std::optional<std::string> copy = SetAside();
    ShowNote(note, WhereKept(copy));
    return copy ? Kept::Aside : Kept::InPlace;
}

UnrecordedResult::Kept UnrecordedResult::KeepRefused(std::string_view refusal) const
{
    const std::optional<std::string> copy = SetAside();
    m_host.ShowError(std::string(launcher_texts::kResultNotRecorded) + "\n" + std::string(refusal) + "\n" +
                     WhereKept(copy));
    return copy ? Kept::Aside : Kept::InPlace;
}

UnrecordedResult::Kept UnrecordedResult::KeepInPlace(std::string_view refusal) const
{
    m_host.ShowError(std::string(launcher_texts::kResultNotRecorded) + "\n" + std::string(refusal) + "\n" +
                     launcher_texts::kResultStaysInPlace);
    return Kept::InPlace;
}

UnrecordedResult::Kept UnrecordedResult::KeepJournalled(std::span<const uint8_t> result, std::string_view why) const
{
    std::vector<uint8_t> inPlace;
    const bool resultIsThere = ReadGameFile(SessionResult::kFile, inPlace) && std::ranges::equal(inPlace, result);
    const std::optional<std::string> copy = CopyAside(result, resultIsThere);
    const std::string where = copy || resultIsThere ? WhereKept(copy) : launcher_texts::kResultLeftInJournal;
    ShowNote(std::string(launcher_texts::kUnwatchedResultAside) + std::string(why) + ".", where);
    return copy ? Kept::Aside : Kept::InPlace;
}

UnrecordedResult::Kept UnrecordedResult::KeepFile(std::string_view gamePath, std::string_view why) const
{
    std::vector<uint8_t> bytes;
    std::optional<std::string> copy = ReadGameFile(gamePath, bytes) ? CopyAside(bytes, false) : std::nullopt;
    // Both kept would make the next look keep it once more.
    if (copy && !RemoveGameFile(gamePath)) {
        RemoveGameFile(*copy);
        copy.reset();
    }
    const std::string where =
        copy ? WhereKept(copy) : std::string(launcher_texts::kResultStaysAs) + std::string(gamePath) + ".";
    ShowNote(std::string(launcher_texts::kUnwatchedResultAside) + std::string(why) + ".", where);
    return copy ? Kept::Aside : Kept::InPlace;
}

std::optional<std::string> UnrecordedResult::SetAside()
{
    // A file that cannot be read is never copied as nothing: it stays for a later look.
    std::vector<uint8_t> bytes;
    if (!ReadGameFile(SessionResult::kFile, bytes))
        return std::nullopt;
    return CopyAside(bytes, true);
}

std::optional<std::string> UnrecordedResult::CopyAside(std::span<const uint8_t> bytes, bool resultGoes)
{
    for (int n = 1; n <= kMostCopies; ++n) {
        const std::string copy = std::string(SessionResult::kFile) + ".unrecorded-" + std::to_string(n);
        if (GameFileExists(copy))
            continue;
        if (!ReplaceGameFile(copy, bytes))
            return std::nullopt;
        // Both kept would make the next look keep (or record) it once more.
        if (resultGoes && !RemoveGameFile(SessionResult::kFile)) {
            RemoveGameFile(copy);
            return std::nullopt;
        }
        return copy;
    }
    return std::nullopt;
}

void UnrecordedResult::ShowNote(std::string_view note, const std::string& where) const
{
    m_host.ShowBox(launcher_texts::kApplicationName, std::string(note) + " " + where, SessionHost::Icon::Exclamation);
}

std::string UnrecordedResult::WhereKept(const std::optional<std::string>& copy)
{
    return copy ? std::string(launcher_texts::kResultKeptAs) + *copy + "." : launcher_texts::kResultLeftInPlace;
}
