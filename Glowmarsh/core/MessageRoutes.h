#pragma once
#include <cstdint>
#include <string_view>

// The router's fixed table: for each message id, how the manager finds the object it
// is meant for. The table is the router's own; a class may handle ids that are not
// routed and be sent ids it does not handle.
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
