#pragma once
// The archive reader's debug log and boxes in a test: a private log folder and a run
// that has shown no box yet, for as long as the object lives.
#include "support/TempFolder.h"
#include "torvStatic/Archive/ArchiveLog.h"
#include "torvStatic/Archive/ArchiveNotice.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

// The debug log and the boxes shown, started afresh on demand.
struct FreshArchiveLog : ArchiveLog {
    using ArchiveLog::Reset;
};
struct FreshArchiveNotice : ArchiveNotice {
    using ArchiveNotice::Reset;
};

// Points "C:\temp\" at a private folder and starts a fresh debug log there, and a run
// that has shown no box yet.
class PrivateArchiveLog {
public:
    PrivateArchiveLog()
    {
        const char* old = std::getenv("TMPDIR");
        m_oldTmp = old ? old : "";
        m_hadTmp = old != nullptr;
        setenv("TMPDIR", m_folder.Path().c_str(), 1);
        FreshArchiveLog::Reset();
        FreshArchiveNotice::Reset();
    }
    ~PrivateArchiveLog()
    {
        if (m_hadTmp)
            setenv("TMPDIR", m_oldTmp.c_str(), 1);
        else
            unsetenv("TMPDIR");
        FreshArchiveLog::Reset();
        FreshArchiveNotice::Reset();
    }
    PrivateArchiveLog(const PrivateArchiveLog&) = delete;
    PrivateArchiveLog& operator=(const PrivateArchiveLog&) = delete;

    std::string Text() const
    {
        std::ifstream in(m_folder / "debug_rar.txt", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    const TempFolder& Folder() const { return m_folder; }

private:
    TempFolder m_folder;
    std::string m_oldTmp;
    bool m_hadTmp = false;
};
