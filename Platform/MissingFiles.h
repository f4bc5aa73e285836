#pragma once
#include <string>
#include <string_view>
#include <vector>

// The content files a load asked for and could not find. The loaders of models,
// textures and sounds note each missing file here; while a Watch is open the names are
// gathered (each once, in the order first asked for), so the game can name them to the
// player together when the load is over instead of leaving one stderr line per request.
// With no Watch open a note is dropped. Watches do not nest.
class MissingFiles {
public:
    MissingFiles() = delete;

    static void Note(std::string_view gamePath);

    class Watch {
    public:
        Watch();
        ~Watch();
        Watch(const Watch&) = delete;
        Watch& operator=(const Watch&) = delete;
        // The names noted since the watch opened.
        std::vector<std::string> Names() const;
    };
};
