// The score reports' frame: the bytes split at their first NUL (or in half) into
// Data\Profiles\Head.dat and Tail.dat, read with the launcher's other files as the scores
// page reads them, and every report kind made and saved: each page must start with the
// head and end with the tail, whatever they hold.
#include "Launcher/ReportKind.h"
#include "Launcher/ScoreReport.h"
#include "Launcher/SoleWriter.h"
#include "fuzz/FuzzBodies.h"
#include "fuzz/FuzzFolder.h"
#include "fuzz/FuzzMovie.h"

#include <algorithm>
#include <string>

void FuzzReportFrame(std::span<const uint8_t> bytes)
{
    const auto nul = std::find(bytes.begin(), bytes.end(), uint8_t{0});
    const size_t split = nul != bytes.end() ? static_cast<size_t>(nul - bytes.begin()) : bytes.size() / 2;
    FuzzFolder::Put("Data/Profiles/Head.dat", bytes.first(split));
    FuzzFolder::Put("Data/Profiles/Tail.dat", bytes.subspan(std::min(split + 1, bytes.size())));
    const ReportSources sources = score_report::ReadSources();
    for (const ReportKindInfo& info : ReportKinds()) {
        ReportSubject subject;
        subject.kind = info.kind;
        subject.levelText = sources.head.substr(0, 40);
        const std::string page = score_report::MakePage(subject, sources);
        RequireFuzz(page.compare(0, sources.head.size(), sources.head) == 0, "a report does not start with its head");
        RequireFuzz(page.size() >= sources.tail.size() &&
                        page.compare(page.size() - sources.tail.size(), sources.tail.size(), sources.tail) == 0,
                    "a report does not end with its tail");
        score_report::SavePage(info.kind, page, SoleWriter());
    }
}
