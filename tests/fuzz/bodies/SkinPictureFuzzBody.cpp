// The launcher's skin pictures: the bytes as the picture file of a button, a page
// background and a flag (Resources\Launcher\<id>.png), each loaded by id as the
// launcher's controls load them: whatever the file holds, a picture comes back, the
// file's own or the stand-in of the row's size.
#include "Launcher/LauncherBitmaps.h"
#include "Launcher/controls/BitmapLibrary.h"
#include "fuzz/FuzzBodies.h"
#include "fuzz/FuzzFolder.h"
#include "fuzz/FuzzMovie.h"

#include <string>
#include <vector>

namespace {

// One row of each kind the picture maker draws differently, at most this many.
std::vector<BitmapResource> RowsToLoad()
{
    std::vector<BitmapResource> rows;
    for (const BitmapResource& row : LauncherBitmaps()) {
        bool seen = false;
        for (const BitmapResource& kept : rows)
            seen = seen || kept.art == row.art;
        if (!seen)
            rows.push_back(row);
    }
    return rows;
}

}  // namespace

void FuzzSkinPicture(std::span<const uint8_t> bytes)
{
    static const std::vector<BitmapResource> rows = RowsToLoad();
    BitmapLibrary library;  // the current directory: the fuzz folder
    for (const BitmapResource& row : rows) {
        std::string file = LauncherBitmapFile(row.id);
        for (char& c : file)
            if (c == '\\')
                c = '/';
        FuzzFolder::Put(file, bytes);
        const QImage image = library.Load(row.id);
        RequireFuzz(!image.isNull(), "a skin picture came back null");
    }
}
