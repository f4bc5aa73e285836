#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

// Every picture the launcher asks for by number: the bitmaps of its buttons, page
// background, award icons and country flags, and its window icon. This table is the one
// place that knows them: the controls load by id through it, the build's picture maker
// (tools/mkskin) draws one placeholder per row at the row's size, and a test walks it.
// A window that needs a new picture adds a row here, never a constant of its own.

// What a row's picture shows; the picture maker draws each kind in its own way.
enum class BitmapArt : uint8_t {
    ButtonIdle,      // a button at rest
    ButtonHot,       // the same button under the pointer or pressed
    ButtonChosen,    // an option button showing the chosen setting
    ButtonDisabled,  // a button that cannot be used yet (greyed)
    PlayIdle,        // the Play button at rest, drawn over the page where it stands
    PlayHot,         // the same under the pointer or pressed
    PageBackground,  // the panel behind a page's controls
    Award,           // a small medal disc in the row's colour
    Flag,            // a country's flag, drawn from its id
    PlainField,      // one colour all over
    WindowIcon,      // the program's icon
};

struct BitmapResource {
    uint16_t id;
    uint16_t width;
    uint16_t height;
    BitmapArt art;
    const char* caption;  // the text the placeholder shows; "" for none
    uint8_t red, green, blue;  // main colour of awards and plain fields; 0 for the others
};

// Rows in id order, each id once.
std::span<const BitmapResource> LauncherBitmaps();
// The row of `id`, or nothing for an id the launcher never uses.
std::optional<BitmapResource> FindLauncherBitmap(uint16_t id);
// Where the picture of `id` lies, as a path under the installation folder in the
// game's own spelling ("Resources\Launcher\224.png"); resolve it before opening.
std::string LauncherBitmapFile(uint16_t id);
