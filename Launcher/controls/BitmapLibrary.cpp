/*
 * Serves pictures by id through a cache: the first request for an id finds its file, decodes it
 * and stores the outcome, and later requests answer from the store. Failures are stored like
 * successes, so a missing file is looked for once, until SetFolder empties the store.
 */
#include "Launcher/controls/BitmapLibrary.h"

#include "Launcher/LauncherBitmaps.h"
#include "Platform/PathResolver.h"

#include <QPainter>

#include <cstdio>

QImage BitmapLibrary::Load(uint16_t id)
{
    const auto found = m_loaded.constFind(id);
    if (found != m_loaded.constEnd())
        return *found;
    QImage image = Read(id);
    m_loaded.insert(id, image);
    return image;
}

QImage BitmapLibrary::Read(uint16_t id)
{
    const std::optional<BitmapResource> row = FindLauncherBitmap(id);
    const std::string gamePath = LauncherBitmapFile(id);
    if (!row) {
        Report(id, gamePath, "is no picture of the launcher");
        return {};
    }
    // With no folder the path must stay relative; joining it with "/" would make it absolute.
    const std::string file = PathResolver::Resolve(m_folder.empty() ? gamePath : m_folder + "/" + gamePath);
    QImage image(QString::fromStdString(file));
    if (image.isNull()) {
        Report(id, file, "missing or unreadable; drawing a stand-in");
        return MakeStandIn(row->width, row->height);
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

void BitmapLibrary::Report(uint16_t id, const std::string& file, const char* why)
{
    if (m_reported.contains(id))
        return;
    m_reported.insert(id);
    std::fprintf(stderr, "Launcher: [%s] bitmap %u %s\n", file.c_str(), static_cast<unsigned>(id), why);
}

BitmapLibrary& BitmapLibrary::Shared()
{
    static BitmapLibrary library;
    return library;
}

void BitmapLibrary::SetFolder(std::string folder)
{
    // The reported ids go with the pictures, so a failure in the new folder is told again.
    m_folder = std::move(folder);
    m_loaded.clear();
    m_reported.clear();
}

QImage BitmapLibrary::MakeStandIn(int width, int height)
{
    // No pure black: keyed buttons would turn it transparent.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(160, 160, 160));
    QPainter painter(&image);
    painter.setPen(QColor(96, 96, 96));
    painter.drawRect(0, 0, width - 1, height - 1);
    painter.drawLine(0, 0, width - 1, height - 1);
    painter.drawLine(0, height - 1, width - 1, 0);
    return image;
}
