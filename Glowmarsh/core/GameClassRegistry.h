#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "Glowmarsh/core/MessageBlock.h"
#include "Glowmarsh/core/MessageRoutes.h"

// What the core knows of one level class: its type id and name, the block of message
// ids it owns and how the router reaches it.
struct GameClass {
    int32_t typeId = 0;
    std::string_view className;
    MessageBlock block{0, 0, -1};  // a class with no ids of its own holds an empty block
    ClassRoutes routes;
};

// The level classes the manager accepts and the router routes to. The core knows no
// class itself: the game's objects register theirs once at start-up, before the first
// object is added or message sent (see RegisterLevelClasses). Asking before that is a
// fault of the program's start and stops a debug build.
class GameClassRegistry final {
public:
    // Takes the classes in type id order. Registering the same classes again changes
    // nothing.
    static void Register(std::span<const GameClass> classes);
    static bool IsRegistered();

    static std::span<const GameClass> All();
    // The class of a type id, or null for an id no class has.
    static const GameClass* Find(int32_t typeId);
    // The message block of a class by its type id: what its HandleMessage classifies
    // with. An id no class has gives an empty block (every id foreign).
    static MessageBlock BlockOf(int32_t typeId);

private:
    static std::vector<GameClass>& Classes();
    static bool& Registered();
};
