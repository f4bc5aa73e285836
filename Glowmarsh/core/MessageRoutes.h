#pragma once
#include <array>
#include <cstdint>
#include <string_view>

// The router's fixed table: for each message id, how the manager finds the object it
// is meant for. Each registered level class (GameClassRegistry) holds its ClassRoutes; a class
// may handle ids that are not routed and be sent ids it does not handle.
class MessageRoutes final {
public:
    enum class Kind {
        Refused,         // no route: the manager keeps the message
        Broadcast,       // 10000 and 10001: to every object
        Base,            // a class's on id: reset to every object, then to the addressee
        WholeText,       // to the object named by the whole text
        FirstToken,      // to the object named by the text's first token
        WholeThenFirst,  // whole text, and when that finds nothing the first token
    };

    struct Route {
        Kind kind = Kind::Refused;
        // A missing addressee drops the message instead of keeping it.
        bool dropWhenMissing = false;
        std::string_view className;  // empty for broadcasts and refused ids
    };

    static Route Find(int32_t id);
};

// A run of message ids, both ends included.
struct IdRange {
    int32_t first = 0;
    int32_t last = -1;  // an empty range by default
    constexpr bool Holds(int32_t id) const { return id >= first && id <= last; }
    constexpr bool Empty() const { return last < first; }
};

// How the router reaches one class. Up to three ranges of each kind are enough for
// every class.
struct ClassRoutes {
    static constexpr int32_t kNoBase = -1;

    int32_t base = kNoBase;  // the on id: routed as Kind::Base
    std::array<IdRange, 3> wholeText{};
    std::array<IdRange, 3> firstToken{};
    IdRange wholeThenFirst{};  // checked before the whole-text ranges that enclose it
    bool dropMissingWholeText = false;

    // The common shape: B+1 .. B+lastWhole by whole text, B+firstTokenFrom ..
    // B+firstTokenTo by the text's first token (the move-to "name x y z ms" among them).
    static constexpr ClassRoutes Common(int32_t base, int32_t lastWhole, int32_t firstTokenFrom, int32_t firstTokenTo)
    {
        ClassRoutes routes;
        routes.base = base;
        routes.wholeText[0] = {base + 1, base + lastWhole};
        routes.firstToken[0] = {base + firstTokenFrom, base + firstTokenTo};
        return routes;
    }
    // What the route of `id` is by these ranges, or Kind::Refused.
    MessageRoutes::Kind KindOf(int32_t id) const;
};
