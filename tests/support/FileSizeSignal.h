#pragma once
// The launcher ignores SIGXFSZ for itself (TreatFileSizeLimitAsWriteError), and an ignored
// signal stays ignored across exec: every program it starts must be given the signal back at
// its default, to run as it does when started by hand. A test ignores the signal as the
// launcher does, starts a program that reports how it has its signals, and reads the report.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// SIGXFSZ ignored in this program until the end of the scope, as the launcher has it.
class IgnoringFileSizeSignal {
public:
    IgnoringFileSizeSignal()
    {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGXFSZ, &ignore, &m_previous);
    }
    ~IgnoringFileSizeSignal() { ::sigaction(SIGXFSZ, &m_previous, nullptr); }
    IgnoringFileSizeSignal(const IgnoringFileSizeSignal&) = delete;
    IgnoringFileSizeSignal& operator=(const IgnoringFileSizeSignal&) = delete;

private:
    struct sigaction m_previous {};
};

// A shell command that writes the SigIgn line of its /proc/self/status (the signals it
// ignores) to `report`. The line is written aside and renamed, so a test that sees the file
// reads all of it.
inline std::string ReportIgnoredSignals(const std::filesystem::path& report)
{
    const std::string whole = "'" + report.string() + "'";
    const std::string part = "'" + report.string() + ".part'";
    return "grep '^SigIgn:' /proc/self/status > " + part + " && mv " + part + " " + whole;
}

// Whether the program that wrote `report` (ReportIgnoredSignals) had SIGXFSZ at its
// default: the SigIgn mask, in hex, has bit n-1 set for each ignored signal n.
inline testing::AssertionResult FileSizeSignalAtDefault(const std::filesystem::path& report)
{
    std::ifstream in(report);
    std::stringstream text;
    text << in.rdbuf();
    const std::string line = text.str();
    if (line.rfind("SigIgn:", 0) != 0)
        return testing::AssertionFailure() << "no SigIgn line in " << report << ": [" << line << "]";
    const unsigned long long ignored = std::stoull(line.substr(7), nullptr, 16);
    if ((ignored & (1ULL << (SIGXFSZ - 1))) != 0)
        return testing::AssertionFailure() << "SIGXFSZ is ignored there: " << line;
    return testing::AssertionSuccess();
}
