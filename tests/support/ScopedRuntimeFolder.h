#pragma once
// XDG_RUNTIME_DIR names a folder of its own while the object lives: the runtime folder
// of a launcher or game started apart from the test's own.
#include "support/TempFolder.h"

#include <cstdlib>
#include <optional>
#include <string>

class ScopedRuntimeFolder {
public:
    ScopedRuntimeFolder()
    {
        if (const char* old = std::getenv("XDG_RUNTIME_DIR"))
            m_previous = old;
        ::setenv("XDG_RUNTIME_DIR", m_folder.Path().c_str(), 1);
    }
    ~ScopedRuntimeFolder()
    {
        if (m_previous)
            ::setenv("XDG_RUNTIME_DIR", m_previous->c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }
    ScopedRuntimeFolder(const ScopedRuntimeFolder&) = delete;
    ScopedRuntimeFolder& operator=(const ScopedRuntimeFolder&) = delete;

private:
    TempFolder m_folder;
    std::optional<std::string> m_previous;
};
