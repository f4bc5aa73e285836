#pragma once
#include "support/ScopedCurrentDir.h"
#include "support/TempFolder.h"

// A fresh temporary folder as the current directory until the end of the scope: the game
// names its files from its installation folder, the current one.
class InTempFolder {
public:
    InTempFolder() : m_current(m_folder.Path()) {}

    const TempFolder& Folder() const { return m_folder; }

private:
    TempFolder m_folder;  // made before it becomes current, removed after it is left
    ScopedCurrentDir m_current;
};
