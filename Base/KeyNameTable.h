#pragma once
#include <optional>
#include <span>
#include <string_view>

// The key names a player's bindings are stored under in the settings file, each with
// the DirectInput scan code of its key. The launcher writes these names and the game
// binds by them; they compare without regard to ASCII case.
class KeyNameTable {
public:
    struct Entry {
        const char* name;
        int scanCode;
    };

    KeyNameTable() = delete;

    static std::optional<int> ScanCodeOf(std::string_view name);
    static std::span<const Entry> All();  // the 106 names, for tests and pickers
};
