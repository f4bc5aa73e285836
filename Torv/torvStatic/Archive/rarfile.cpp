/*
 * Extracts one named entry from an archive on disk into a malloc'd buffer and logs how it went.
 * Each call opens the archive and builds its own reader. The reader borrows the thread's window
 * while a KeptArchiveWindow is alive on that thread, and otherwise uses one of its own. Ownership
 * of the bytes passes to the caller on success only.
 */
#include "torvStatic/Archive/rarfile.h"

#include "torvStatic/Archive/ArchiveLog.h"
#include "torvStatic/Archive/FileArchiveSource.h"
#include "torvStatic/Archive/RarArchiveReader.h"
#include "torvStatic/Archive/RarWindow.h"

#include <cstdlib>
#include <memory>
#include <new>
#include <string>

namespace {

// Building a std::string from a null pointer is undefined, so null becomes empty text here.
std::string Text(const char* text)
{
    return text ? std::string(text) : std::string();
}

// The window the calls on this thread share while a KeptArchiveWindow lives.
struct SharedWindow {
    RarWindow window;
    // Nested scopes add up; the window is released when the count returns to 0.
    int scopes = 0;
};

SharedWindow& ThreadWindow()
{
    // Each thread has its own window and count, so no lock is needed, but a KeptArchiveWindow must
    // end on the thread that began it.
    thread_local SharedWindow shared;
    return shared;
}

bool Extract(uint8_t*& buffer, uint32_t& size, const std::string& fileName, const std::string& archivePath)
{
    FileArchiveSource source(archivePath);
    if (!source.IsOpen()) {
        ArchiveLog::Write(__LINE__, "Error opening file.");
        return false;
    }
    // The reader (its input buffer and tables) lives for this call only, and so does its
    // own window when no shared one is kept.
    SharedWindow& shared = ThreadWindow();
    // The source is declared before the reader, which refers to it, and so is destroyed after it.
    const std::unique_ptr<RarArchiveReader> reader(
        shared.scopes > 0 ? new (std::nothrow) RarArchiveReader(source, shared.window, archivePath)
                          : new (std::nothrow) RarArchiveReader(source, archivePath));
    if (!reader) {
        ArchiveLog::Write(__LINE__, "Can't allocate memory for decompression!");
        return false;
    }
    return reader->Extract(fileName, buffer, size);
}

}  // namespace

KeptArchiveWindow::KeptArchiveWindow() { ++ThreadWindow().scopes; }

KeptArchiveWindow::~KeptArchiveWindow()
{
    SharedWindow& shared = ThreadWindow();
    if (--shared.scopes == 0)
        shared.window.Release();
}

int ExtractArchiveFile(uint8_t** buffer, uint32_t* size, const char* fileName, const char* archivePath,
                       const char* password)
{
    uint8_t* data = nullptr;
    uint32_t count = 0;
    ArchiveLog::OpenOnce();
    const std::string name = Text(fileName);
    ArchiveLog::Write(__LINE__, "Extracting >" + name + "< from >" + Text(archivePath) + "< (password is >"
                                    + Text(password) + "<)...");
    const bool ok = Extract(data, count, name, Text(archivePath));
    if (ok) {
        ArchiveLog::Write(__LINE__, "Extracted " + std::to_string(count) + " Bytes.");
    } else {
        // On failure data may still be null, which free accepts.
        std::free(data);
        data = nullptr;
        count = 0;
        ArchiveLog::Write(__LINE__, "Error - couldn't extract >" + name + "< and allocated "
                                        + std::to_string(count) + " Bytes of unused memory!");
    }
    // A caller that passes no buffer still gets the result and the size, but the bytes are freed
    // here because nobody else could free them.
    if (buffer)
        *buffer = data;
    else
        std::free(data);
    if (size)
        *size = count;
    return ok ? 1 : 0;
}
