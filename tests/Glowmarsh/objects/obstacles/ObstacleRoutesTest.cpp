// The router delivers every id each obstacle class handles to that class (the ids a
// class leaves to the manager need no route).
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "Glowmarsh/core/MessageRoutes.h"

namespace {

struct IdSpan {
    int32_t first, last;
};

TEST(ObstacleRoutes, EveryHandledIdReachesItsClass)
{
    struct Case {
        std::string_view className;
        std::vector<IdSpan> handled;
    };
    const Case cases[] = {
        {"FireObstacle", {{13200, 13215}, {13217, 13220}, {13227, 13234}}},
        {"SpikesObstacle", {{13850, 13859}, {13862, 13870}}},
        {"HoverFireObstacle", {{13900, 13916}, {13920, 13923}}},
        {"HoverHammerObstacle", {{13930, 13946}}},
        {"HoverRockStompObstacle", {{13950, 13968}}},
        {"RockDodgeSlope", {{13550, 13560}, {13562, 13565}, {13570, 13570}}},
        {"RockStompObstacle", {{13600, 13615}, {13631, 13633}, {13635, 13635}}},
        // Its on id has no route of its own (the router gives the class no base).
        {"HoverSpikesObstacle", {{13971, 13979}, {13982, 13990}}},
    };
    for (const Case& c : cases)
        for (const IdSpan& span : c.handled)
            for (int32_t id = span.first; id <= span.last; ++id) {
                SCOPED_TRACE(testing::Message() << c.className << " " << id);
                const MessageRoutes::Route route = MessageRoutes::Find(id);
                EXPECT_NE(route.kind, MessageRoutes::Kind::Refused);
                EXPECT_EQ(route.className, c.className);
            }
}

}  // namespace
