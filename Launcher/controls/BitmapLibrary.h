#pragma once
#include <QHash>
#include <QImage>
#include <QSet>

#include <cstdint>
#include <string>

// Loads the launcher's pictures by resource id (the rows of LauncherBitmaps) from the
// files the build lays into the installation folder, and keeps each one once loaded.
//
// A picture whose file is missing or unreadable comes back as a plain stand-in of the
// row's size (grey, framed, crossed), so a window keeps its layout and the player sees
// where a picture belongs; an id the table does not know comes back null. Either way
// the first failure of each id is told once on stderr.
class BitmapLibrary final {
public:
    // Files are looked for under `folder`, an absolute path; "" means the current
    // directory, which is the installation folder when the launcher runs.
    explicit BitmapLibrary(std::string folder = {}) : m_folder(std::move(folder)) {}

    QImage Load(uint16_t id);
    bool IsMissing(uint16_t id) const { return m_reported.contains(id); }

    // The launcher's own library, reading from the current directory. Tests point it
    // elsewhere with SetFolder.
    static BitmapLibrary& Shared();
    void SetFolder(std::string folder);

    // The stand-in drawn for a picture that could not be loaded.
    static QImage MakeStandIn(int width, int height);

private:
    QImage Read(uint16_t id);
    void Report(uint16_t id, const std::string& file, const char* why);

    std::string m_folder;
    QHash<uint16_t, QImage> m_loaded;
    QSet<uint16_t> m_reported;
};
