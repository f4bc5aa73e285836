// The open-area pieces' rules as tables, on pieces whose boxes come from the demo's own
// models: each class's shape in the collision pass at the four headings and off the
// grid, the box, the blob shadow's zone, the models each variant loads, and the
// message block they share.
#include "Glowmarsh/objects/paths/OapPiece.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "Glowmarsh/objects/ObjectHarness.h"
#include "Glowmarsh/objects/paths/OapCap.h"
#include "Glowmarsh/objects/paths/OapCurve.h"
#include "Glowmarsh/objects/paths/OapEdging.h"
#include "Glowmarsh/objects/paths/OapEntry.h"
#include "Glowmarsh/objects/paths/OapMain.h"
#include "Glowmarsh/objects/paths/OapWiden.h"
#include "OpenAreaFiles.h"

namespace {

// Lays open-area pieces against fake services and passes hero positions to Collide, which may move
// the hero and returns whether the piece holds the hero up. In the main shape table, points are
// written in the piece's own axes and turned into the world, so one row serves several headings.
// The fixture writes the models first, since a piece's box comes from its base model, and unloads
// the pieces while the services still exist. Further tables cover the box, the blob shadow, the
// model choice and the message block, and a sweep over the whole range of variant bytes closes the
// set.
constexpr float kR = 1.28925f;
// Away from the origin on all three axes: at zero, a rule that forgot to take the piece's position
// into account would still pass.
const Vector3 kAt(100.0f, 5.0f, -40.0f);

// The order must match kNames, which is indexed by the enumerator's value.
enum class Kind { Cap, Curve, Edging, Entry, Main, Widen };

// The name serves twice: Lay gives it to the piece, and the message test puts it in the move-to
// text, where the two must agree.
const char* NameOf(Kind kind)
{
    static const char* const kNames[] = {"Cap", "Curve", "Edging", "Entry", "Main", "Widen"};
    return kNames[static_cast<int>(kind)];
}

// Lay dereferences the result at once, so a new Kind needs its case here as well as its entry in
// kNames.
std::unique_ptr<OapPiece> Make(Kind kind)
{
    switch (kind) {
    case Kind::Cap: return std::make_unique<OapCap>();
    case Kind::Curve: return std::make_unique<OapCurve>();
    case Kind::Edging: return std::make_unique<OapEdging>();
    case Kind::Entry: return std::make_unique<OapEntry>();
    case Kind::Main: return std::make_unique<OapMain>();
    case Kind::Widen: return std::make_unique<OapWiden>();
    }
    return nullptr;
}

// A point given in the piece's own axes (x across, z along, as at heading 0), placed in
// the world at a heading of the grid: the model's glRotatef(heading) turn.
Vector3 World(float heading, const Vector3& local)
{
    // Rounding turns the small residue of cos and sin at quarter turns into exact -1, 0 or 1. That
    // limits World to grid headings: at 45 degrees both would round to 1.
    const float c = std::round(std::cos(heading * 3.14159265f / 180.0f));
    const float s = std::round(std::sin(heading * 3.14159265f / 180.0f));
    // At heading 90, c is 0 and s is 1, so a local point 3 across lands at z -40 - 3 = -43 with x
    // unchanged. The height is only shifted, never turned.
    return {kAt.x + local.x * c + local.z * s, kAt.y + local.y, kAt.z - local.x * s + local.z * c};
}

// A point `w` from a corner (cx, cz) of the piece along the diagonal towards its middle.
Vector3 FromCorner(float cx, float cz, float w, float y)
{
    // A diagonal of length w covers w / sqrt(2) on each axis, and copysign makes the step lead
    // inwards from whichever corner is given. From (-6.25, 6.25) with w 12 the step is about
    // 8.485, which gives (2.235, -2.235).
    const float step = w / std::sqrt(2.0f);
    return {cx - std::copysign(step, cx), y, cz - std::copysign(step, cz)};
}

class OapRules : public ::testing::Test {
protected:
    // The models have to be in the folder before the first Load, or the pieces would get no base
    // and no box.
    void SetUp() override { WriteOpenAreaModels(folder); }
    // Unload needs the services, which a destructor is not given, so it is done here while fake is
    // still alive.
    void TearDown() override
    {
        for (auto& piece : laid)
            piece->Unload(fake.Services());
    }

    // Builds a loaded, placed piece and keeps it until TearDown. The reference stays good as more
    // pieces are laid, because the vector holds pointers and only those move when it grows.
    OapPiece& Lay(Kind kind, uint8_t variant, float heading, const Vector3& at = kAt)
    {
        laid.push_back(Make(kind));
        OapPiece& piece = *laid.back();
        piece.SetName(NameOf(kind));
        // Has to come before Load, which picks the models by variant. Position and heading can
        // follow, since the box is kept relative to the piece.
        piece.SetVariant(variant);
        piece.Load(fake.Services());
        piece.SetPosition(at.x, at.y, at.z);
        piece.SetHeading(heading);
        return piece;
    }

    InstallationFolder folder;
    FakeServices fake;
    std::vector<std::unique_ptr<OapPiece>> laid;
};

// One bit for each entry of the headings array, in its order. k0 | k180 | k270 is 13 and leaves
// out 90, where the entry's wide end has another limit.
constexpr int k0 = 1, k90 = 2, k180 = 4, k270 = 8, kAll = 15;

struct ShapeCase {
    Kind kind;
    uint8_t variant;
    Vector3 hero;  // in the piece's axes, y above the floor
    Vector3 held;  // where the piece leaves it
    // What Collide must return. It is separate from the held position, as a piece can move the
    // hero without holding the hero up.
    bool standing;
    int headings;
    const char* what;
};

}  // namespace

TEST_F(OapRules, EachShapeHoldsPushesOrDropsTheHeroAtTheFourHeadings)
{
    // The entry's side starts at 3.8 at z 6.25 and widens by 0.17118 for each unit towards z
    // -6.25, reaching 5.93975 after 12.5. Taking kR off stops the hero at 4.6505.
    const float wideEnd = 3.8f + 0.17118f * 12.5f - kR;  // 5.93975 - r
    // At heading 90 the wide end uses 5.8 instead, so the hero stops at 4.51075, about 0.14
    // further in.
    const float wideAt90 = 5.8f - kR;
    // The middle of the piece is 6.25 from the narrow end, which gives 3.580625.
    const float halfway = 3.8f + 0.17118f * 6.25f - kR;
    // Curve and widen are measured as distances from one corner, in opposite senses: the curve
    // draws the hero in towards its corner, to 10.83575, while the widen pushes the hero away from
    // its corner, to 14.21075.
    const Vector3 curveAt12 = FromCorner(-6.25f, 6.25f, 12.0f, -0.5f);
    const Vector3 curveHeld = FromCorner(-6.25f, 6.25f, 10.83575f, 0.0f);
    const Vector3 widenPushed = FromCorner(6.25f, 6.25f, 14.21075f, 0.0f);
    // Takes the point by value, so changing the height leaves the shared constants above as they
    // are.
    const auto at = [](Vector3 p, float y) {
        p.y = y;
        return p;
    };
    // Position and return value are checked separately because they come apart: the entry clamps
    // the hero sideways at 0.5 above the floor, and the edging moves the hero back at any height
    // in its bounds, both answering false. Exactly on the floor the main piece answers false,
    // while the curve answers true. The -2.1 row lies just under the box, whose bottom is at -2.
    const ShapeCase cases[] = {
        {Kind::Main, 1, {3, -0.5f, 3}, {3, 0, 3}, true, kAll, "main: lifted onto the floor"},
        {Kind::Main, 1, {6.25f, -0.5f, -6.25f}, {6.25f, 0, -6.25f}, true, kAll, "main: its corner is inside"},
        {Kind::Main, 1, {6.3f, -0.5f, 0}, {6.3f, -0.5f, 0}, false, kAll, "main: past its edge"},
        {Kind::Main, 1, {0, 0.5f, 0}, {0, 0.5f, 0}, false, kAll, "main: above the floor"},
        {Kind::Main, 1, {0, 0, 0}, {0, 0, 0}, false, kAll, "main: exactly on it, not lifted"},
        {Kind::Main, 1, {0, -2.1f, 0}, {0, -2.1f, 0}, false, kAll, "main: too far below"},
        {Kind::Main, 13, {0, -0.5f, 0}, {0, -0.5f, 0}, false, kAll, "main 13: no model, no floor"},

        {Kind::Entry, 1, {3, -0.5f, 6.25f}, {3.8f - kR, 0, 6.25f}, true, kAll, "entry: narrow end"},
        {Kind::Entry, 1, {-3, -0.5f, 6.25f}, {-(3.8f - kR), 0, 6.25f}, true, kAll, "entry: the other side"},
        {Kind::Entry, 1, {6, -0.5f, -6.25f}, {wideEnd, 0, -6.25f}, true, k0 | k180 | k270, "entry: wide end"},
        {Kind::Entry, 1, {6, -0.5f, -6.25f}, {wideAt90, 0, -6.25f}, true, k90, "entry at 90: narrower wide end"},
        {Kind::Entry, 1, {-6, -0.5f, 0}, {-halfway, 0, 0}, true, k0 | k180 | k270, "entry: halfway"},
        {Kind::Entry, 1, {2, -0.5f, 0}, {2, 0, 0}, true, kAll, "entry: in the funnel, only the floor"},
        {Kind::Entry, 1, {6, 0.5f, -6.25f}, {wideEnd, 0.5f, -6.25f}, false, k0 | k180 | k270,
         "entry: held across in the air, not lifted"},
        {Kind::Entry, 1, {7, -0.5f, 0}, {7, -0.5f, 0}, false, kAll, "entry: outside its box"},

        {Kind::Edging, 1, {-5.5f, -0.5f, 0}, {-4.6f, -0.5f, 0}, false, kAll, "edging: back to the wall line"},
        {Kind::Edging, 1, {-6.25f, 2.5f, 6.25f}, {-4.6f, 2.5f, 6.25f}, false, kAll, "edging: its bounds inclusive"},
        {Kind::Edging, 3, {-5.5f, -2, -6.25f}, {-4.6f, -2, -6.25f}, false, kAll, "edging: decorated alike"},
        {Kind::Edging, 1, {-6.3f, -0.5f, 0}, {-6.3f, -0.5f, 0}, false, kAll, "edging: beyond the wall"},
        {Kind::Edging, 1, {-4.5f, -0.5f, 0}, {-4.5f, -0.5f, 0}, false, kAll, "edging: short of the wall line"},
        {Kind::Edging, 1, {5.5f, -0.5f, 0}, {5.5f, -0.5f, 0}, false, kAll, "edging: the open side"},
        {Kind::Edging, 1, {-5.5f, -0.5f, 6.3f}, {-5.5f, -0.5f, 6.3f}, false, kAll, "edging: past its end"},
        {Kind::Edging, 1, {-5.5f, 2.6f, 0}, {-5.5f, 2.6f, 0}, false, kAll, "edging: above the wall"},

        {Kind::Curve, 2, curveAt12, curveHeld, true, kAll, "curve: 12 out, pulled back to 10.83575 and held"},
        {Kind::Curve, 2, FromCorner(-6.25f, 6.25f, 13.2f, -0.5f), curveHeld, true, kAll, "curve: 13.2, still held"},
        {Kind::Curve, 2, FromCorner(-6.25f, 6.25f, 14, -0.5f), FromCorner(-6.25f, 6.25f, 14, -0.5f), false, kAll,
         "curve: 14 out, no floor"},
        {Kind::Curve, 1, FromCorner(-6.25f, 6.25f, 5, -0.5f), FromCorner(-6.25f, 6.25f, 5, 0), true, kAll,
         "curve: on the disc"},
        {Kind::Curve, 1, FromCorner(-6.25f, 6.25f, 5, 0), FromCorner(-6.25f, 6.25f, 5, 0), true, kAll,
         "curve: on its floor height, held"},
        {Kind::Curve, 1, at(curveAt12, 0.5f), at(curveAt12, 0.5f), false, kAll, "curve: above it, not pulled"},
        {Kind::Curve, 1, {0, 4, 0}, {0, 4, 0}, false, kAll, "curve: its box reaches 5.5 up"},

        {Kind::Widen, 2, FromCorner(6.25f, 6.25f, 11, -0.5f), at(widenPushed, -0.5f), false, kAll,
         "widen: 11 out, pushed to the rock's face but not held"},
        {Kind::Widen, 2, FromCorner(6.25f, 6.25f, 13, -0.5f), widenPushed, true, kAll,
         "widen: 13 out, pushed and held"},
        {Kind::Widen, 2, FromCorner(6.25f, 6.25f, 10, -0.5f), FromCorner(6.25f, 6.25f, 10, -0.5f), false, kAll,
         "widen: 10 out, nothing holds"},
        {Kind::Widen, 1, FromCorner(6.25f, 6.25f, 15, -0.5f), FromCorner(6.25f, 6.25f, 15, 0), true, kAll,
         "widen: on the floor beyond"},
        {Kind::Widen, 1, {-8, -0.5f, -8}, {-8, 0, -8}, true, kAll, "widen: its box reaches 2 past the piece"},
        {Kind::Widen, 1, {-8.3f, -0.5f, -8}, {-8.3f, -0.5f, -8}, false, kAll, "widen: past its box"},
        {Kind::Widen, 1, FromCorner(6.25f, 6.25f, 13, 0.5f), at(widenPushed, 0.5f), false, kAll,
         "widen: pushed in the air, not pulled down"},

        {Kind::Cap, 1, {0, -0.5f, 0}, {0, -0.5f, 0}, false, kAll, "cap: nothing"},
    };
    const float headings[] = {0.0f, 90.0f, 180.0f, 270.0f};
    for (const ShapeCase& c : cases)
        for (int h = 0; h < 4; ++h) {
            // Skips a heading whose bit is not set; for a mask of 13 that is h = 1, the 90 degree
            // case.
            if (!(c.headings & (1 << h)))
                continue;
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(headings[h]));
            // A new piece for each heading, so nothing kept from an earlier Collide can affect
            // this one.
            OapPiece& piece = Lay(c.kind, c.variant, headings[h]);
            // Start and expected end go through the same turn, so the row can stay in the piece's
            // own axes. Collide changes hero in place, which is why the copy is made afresh for
            // each heading.
            Vector3 hero = World(headings[h], c.hero);
            EXPECT_EQ(piece.Collide(hero, fake.sounds), c.standing);
            const Vector3 expected = World(headings[h], c.held);
            // Across, the points have been through turns, clamps and diagonals and get a wider
            // tolerance than the height, which is only set to the floor or left alone.
            EXPECT_NEAR(hero.x, expected.x, 1e-3f);
            EXPECT_NEAR(hero.y, expected.y, 1e-4f);
            EXPECT_NEAR(hero.z, expected.z, 1e-3f);
        }
}

// Off the grid the shapes give up what needs a heading: the curve is a floor all over,
// the entry a floor without sides, the widen and the edging nothing.
TEST_F(OapRules, OffTheGridOnlyTheFloorsRemain)
{
    struct Case {
        Kind kind;
        Vector3 hero;
        Vector3 held;
        bool standing;
    };
    const Case cases[] = {
        {Kind::Curve, {5.5f, -0.5f, -5.5f}, {5.5f, 0, -5.5f}, true},
        {Kind::Entry, {5.5f, -0.5f, 5.5f}, {5.5f, 0, 5.5f}, true},
        {Kind::Main, {5.5f, -0.5f, 5.5f}, {5.5f, 0, 5.5f}, true},
        {Kind::Widen, {-5.5f, -0.5f, -5.5f}, {-5.5f, -0.5f, -5.5f}, false},
        {Kind::Edging, {-5.5f, -0.5f, 0}, {-5.5f, -0.5f, 0}, false},
    };
    // 360 and -90 point the same way as 0 and 270 but still count as off the grid: the pieces take
    // the heading as it stands, without wrapping it first.
    for (const float heading : {45.0f, 360.0f, -90.0f})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(NameOf(c.kind)) + " at " + std::to_string(heading));
            OapPiece& piece = Lay(c.kind, 2, heading);
            // World is not used, since its rounding fits quarter turns only; the offsets are along
            // the world's axes. The floors' boxes are not turned either: a square turned by 45
            // degrees would leave (5.5, 5.5) out, as that point is 7.78 from the middle along the
            // turned axis, past 6.25.
            Vector3 hero(kAt.x + c.hero.x, kAt.y + c.hero.y, kAt.z + c.hero.z);
            EXPECT_EQ(piece.Collide(hero, fake.sounds), c.standing);
            EXPECT_NEAR(hero.x, kAt.x + c.held.x, 1e-4f);
            EXPECT_NEAR(hero.y, kAt.y + c.held.y, 1e-4f);
            EXPECT_NEAR(hero.z, kAt.z + c.held.z, 1e-4f);
        }
}

TEST_F(OapRules, TheBoxComesFromTheBaseWithEachClassesHeightAndMargin)
{
    struct Case {
        Kind kind;
        float half, top;
    };
    // Half the base's width is 6.25. The widen adds a margin of 2 on each side, hence 8.25, and
    // the curve's box is the one that reaches higher, to 5.5 instead of 2.5.
    const Case cases[] = {{Kind::Main, 6.25f, 2.5f}, {Kind::Entry, 6.25f, 2.5f}, {Kind::Curve, 6.25f, 5.5f},
                          {Kind::Widen, 8.25f, 2.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(NameOf(c.kind));
        // The piece stands at kAt, yet the limits are expected around zero, so the box is held in
        // the piece's own space and not in the world.
        const TileBox& box = Lay(c.kind, 1, 0.0f).Box();
        EXPECT_NEAR(box.minX, -c.half, 1e-5f);
        EXPECT_NEAR(box.maxX, c.half, 1e-5f);
        EXPECT_NEAR(box.minZ, -c.half, 1e-5f);
        EXPECT_NEAR(box.maxZ, c.half, 1e-5f);
        // The heights are compared exactly, while the sides, which come from the model's vertices,
        // get a small tolerance.
        EXPECT_EQ(box.minY, -2.0f);
        EXPECT_EQ(box.maxY, c.top);
    }
    // Variant 13 is past the main piece's last model, so there is no base to measure and the box
    // has no width.
    const TileBox& none = Lay(Kind::Main, 13, 0.0f).Box();
    EXPECT_EQ(none.maxX - none.minX, 0.0f) << "no base, no box";
}

// The shadow sits where the hero came in on the corners, where it was left on the
// floors; within 0.85 of the box and from 0.5 below to 7.5 above; never on the edging
// or the cap.
TEST_F(OapRules, TheBlobShadowFollowsTheHeroOverTheShadowClassesOnly)
{
    struct Case {
        Kind kind;
        Vector3 hero;
        bool on;
        Vector3 under;  // x and z of the shadow
        const char* what;
    };
    const Vector3 curveAt12 = FromCorner(-6.25f, 6.25f, 12.0f, -0.5f);
    const Vector3 widenAt11 = FromCorner(6.25f, 6.25f, 11.0f, -0.5f);
    // The side limit is 6.25 + 0.85 = 7.1, so 7.1 has a shadow and 7.15 has none. A hero 0.6 below
    // the floor is past the 0.5 allowed, but still gets one because the floor lifts the hero
    // before the test. For the curve and the widen the expected point is the one passed in,
    // although Collide moves the hero away from it.
    const Case cases[] = {
        {Kind::Main, {3, -0.5f, 3}, true, {3, 0, 3}, "main"},
        {Kind::Main, {7.1f, 7.5f, 0}, true, {7.1f, 0, 0}, "main: 0.85 out, 7.5 up"},
        {Kind::Main, {7.15f, 0, 0}, false, {}, "main: past the margin"},
        {Kind::Main, {0, 7.6f, 0}, false, {}, "main: too high"},
        {Kind::Main, {0, -0.6f + 0.0f, 0}, true, {0, 0, 0}, "main: lifted, then tested"},
        {Kind::Entry, {6, -0.5f, -6.25f}, true, {3.8f + 0.17118f * 12.5f - kR, 0, -6.25f}, "entry: after its clamp"},
        {Kind::Curve, curveAt12, true, curveAt12, "curve: where the hero came in"},
        {Kind::Widen, widenAt11, true, widenAt11, "widen: where the hero came in"},
        {Kind::Edging, {-5.5f, 0.5f, 0}, false, {}, "edging: none"},
        {Kind::Cap, {0, 0.5f, 0}, false, {}, "cap: none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Heading 0 keeps the piece's axes and the world's the same, so the offsets below can be
        // added without a turn.
        OapPiece& piece = Lay(c.kind, 2, 0.0f);
        Vector3 hero(kAt.x + c.hero.x, kAt.y + c.hero.y, kAt.z + c.hero.z);
        // Called for its side effect: the shadow is placed during the collision pass. The return
        // value is not of interest here.
        piece.Collide(hero, fake.sounds);
        EXPECT_EQ(piece.Shadow().IsOn(), c.on);
        // With the shadow off its position means nothing, so the rows without one leave the
        // expected point empty.
        if (c.on) {
            EXPECT_NEAR(piece.Shadow().Position().x, kAt.x + c.under.x, 1e-3f);
            // The shadow lies 0.05 above the piece's floor whatever the hero's height, so even the
            // hero 7.5 up has it at 5.05.
            EXPECT_NEAR(piece.Shadow().Position().y, kAt.y + 0.05f, 1e-4f);
            EXPECT_NEAR(piece.Shadow().Position().z, kAt.z + c.under.z, 1e-3f);
        }
    }
}

// Which file each variant loads, under which model name; outside a class's range none.
TEST_F(OapRules, VariantsPickTheirModelsFromTheClassTables)
{
    struct Case {
        Kind kind;
        uint8_t variant;
        const char* baseName;
        const char* baseFile;
        const char* decorationName;
        const char* decorationFile;
    };
    // The curve and widen rows fit groups of five variants: the group gives the base, the place in
    // the group gives the decoration, and the first place has none. Widen 19 is 3 * 5 + 4, the
    // fourth place of the fourth group, so it takes base 04 and decoration 03. Outside its range a
    // curve loads nothing, the edging keeps its bare base, and the cap ignores the variant, as row
    // 77 shows.
    const Case cases[] = {
        {Kind::Cap, 1, "OAP_Cap", "OAP_Cap", "", ""},
        {Kind::Cap, 77, "OAP_Cap", "OAP_Cap", "", ""},
        {Kind::Curve, 1, "OAP_CurveBase", "OAP_Curve_Base_01", "", ""},
        {Kind::Curve, 2, "OAP_CurveBase", "OAP_Curve_Base_01", "OAP_Curve", "OAP_Curve_01"},
        {Kind::Curve, 3, "OAP_CurveBase", "OAP_Curve_Base_01", "OAP_Curve", "OAP_Curve_02"},
        {Kind::Curve, 4, "OAP_CurveBase", "OAP_Curve_Base_01", "OAP_Curve", "OAP_Curve_02"},
        {Kind::Curve, 5, "OAP_CurveBase", "OAP_Curve_Base_01", "OAP_Curve", "OAP_Curve_03"},
        {Kind::Curve, 6, "OAP_CurveBase", "OAP_Curve_Base_02", "", ""},
        {Kind::Curve, 12, "OAP_CurveBase", "OAP_Curve_Base_03", "OAP_Curve", "OAP_Curve_01"},
        {Kind::Curve, 20, "OAP_CurveBase", "OAP_Curve_Base_04", "OAP_Curve", "OAP_Curve_03"},
        {Kind::Curve, 21, "", "", "", ""},
        {Kind::Curve, 0, "", "", "", ""},
        {Kind::Edging, 0, "OAP_EdgingBase", "OAP_Edging_Base", "", ""},
        {Kind::Edging, 1, "OAP_EdgingBase", "OAP_Edging_Base", "", ""},
        {Kind::Edging, 2, "OAP_EdgingBase", "OAP_Edging_Base", "OAP_Edging", "OAP_Edging_01"},
        {Kind::Edging, 5, "OAP_EdgingBase", "OAP_Edging_Base", "OAP_Edging", "OAP_Edging_04"},
        {Kind::Edging, 6, "OAP_EdgingBase", "OAP_Edging_Base", "", ""},
        {Kind::Entry, 1, "CavPathEntry", "OAP_Entry_Base", "OAP_Entry", "OAP_Entry_01"},
        {Kind::Entry, 6, "CavPathEntry", "OAP_Entry_Base", "OAP_Entry", "OAP_Entry_06"},
        {Kind::Entry, 7, "CavPathEntry", "OAP_Entry_Base", "", ""},
        {Kind::Main, 1, "OAP_Main", "OAP_Main_01", "", ""},
        {Kind::Main, 12, "OAP_Main", "OAP_Main_12", "", ""},
        {Kind::Main, 13, "", "", "", ""},
        {Kind::Widen, 1, "OAP_WidenBase01", "OAP_Widen_Base_01", "", ""},
        {Kind::Widen, 2, "OAP_WidenBase01", "OAP_Widen_Base_01", "OAP_Widen01", "OAP_Widen_01"},
        {Kind::Widen, 10, "OAP_WidenBase02", "OAP_Widen_Base_02", "OAP_Widen04", "OAP_Widen_04"},
        {Kind::Widen, 11, "OAP_WidenBase03", "OAP_Widen_Base_03", "", ""},
        {Kind::Widen, 19, "OAP_WidenBase04", "OAP_Widen_Base_04", "OAP_Widen03", "OAP_Widen_03"},
        {Kind::Widen, 255, "", "", "", ""},
    };
    // For gives null when a variant has no model. Turning that into an empty string lets one
    // comparison cover both the named and the missing models.
    const auto nameOf = [](const TileModelFile* model) { return model ? std::string(model->name) : std::string(); };
    const auto fileOf = [](const TileModelFile* model) { return model ? std::string(model->file) : std::string(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.kind)) + " variant " + std::to_string(c.variant));
        OapPiece& piece = Lay(c.kind, c.variant, 0.0f);
        const OapTraits& traits = piece.Oap();
        EXPECT_EQ(nameOf(traits.base.For(c.variant)), c.baseName);
        EXPECT_EQ(fileOf(traits.base.For(c.variant)), c.baseFile);
        EXPECT_EQ(nameOf(traits.decoration.For(c.variant)), c.decorationName);
        EXPECT_EQ(fileOf(traits.decoration.For(c.variant)), c.decorationFile);
        // The checks above look at the table's choice; this one also needs Load to have found and
        // read the file.
        EXPECT_EQ(piece.HasBase(), *c.baseFile != '\0') << "every demo model is there";
        EXPECT_EQ(piece.HasDecoration(), *c.decorationFile != '\0');
    }
}

// The block every open-area class shares, from its base: on and off, nudges and turns,
// steps, the on-flag, B + 14 and B + 15 passed on (and, with no manager, kept), the
// move-to at B + 16, 10000 and 10001.
TEST_F(OapRules, EachClassTakesTheSameBlockFromItsOwnBase)
{
    struct Block {
        Kind kind;
        int32_t base;
        // The on state is always one less, so the cap, off at 1511, is on at 1510.
        int32_t offState;
    };
    // Each block starts on a multiple of 20, which leaves room for the offsets up to 17 sent
    // below. Main follows Entry at 40, not 20, so its base cannot be worked out from its place in
    // the list.
    const Block blocks[] = {{Kind::Cap, 45000, 1511},   {Kind::Curve, 45020, 1521}, {Kind::Edging, 45040, 1531},
                            {Kind::Entry, 45060, 1541}, {Kind::Main, 45100, 1561},  {Kind::Widen, 45120, 1571}};
    for (const Block& b : blocks) {
        SCOPED_TRACE(NameOf(b.kind));
        // Laid at the origin, not at kAt, so the nudged position can be read directly as the sum
        // of the steps.
        OapPiece& piece = Lay(b.kind, 1, 0.0f, {0, 0, 0});
        // Sends straight to the piece. No manager is set, so an id the piece does not take itself
        // has nowhere to go and comes back false.
        const auto send = [&](int32_t id, std::string_view text = "") {
            return piece.HandleMessage(GameMessage::Make(id, 0.0f, text));
        };
        EXPECT_TRUE(send(b.base));
        EXPECT_EQ(piece.State(), b.offState - 1);
        EXPECT_TRUE(piece.OnFlag());
        EXPECT_TRUE(send(10000));
        EXPECT_EQ(piece.State(), b.offState);
        EXPECT_FALSE(piece.OnFlag());
        // One nudge up, one across and one turn forward are sent before anything is checked. They
        // act on separate values, so the sums are simply 2.5, 12.5 and 90.
        EXPECT_TRUE(send(b.base + 2));
        EXPECT_TRUE(send(b.base + 7));
        EXPECT_TRUE(send(b.base + 9));
        EXPECT_EQ(piece.Position().y, 2.5f);
        EXPECT_EQ(piece.Position().x, 12.5f);
        EXPECT_EQ(piece.Heading(), 90.0f);
        // Sets the flag again after the reset cleared it, this time through the id for the flag
        // alone.
        EXPECT_TRUE(send(b.base + 12));
        EXPECT_TRUE(piece.OnFlag());
        EXPECT_TRUE(send(b.base + 13));
        EXPECT_FALSE(piece.OnFlag());
        EXPECT_TRUE(send(10001));
        // Besides the two ids left to the class, this tries the ids just outside the commands: one
        // past the move-to, and the one before the block.
        for (const int32_t passed : {b.base + 14, b.base + 15, b.base + 17, b.base - 1})
            EXPECT_FALSE(send(passed)) << passed << ": no manager to pass it to";
        // The name has to be the one Lay gave the piece. The time is 0, but no update runs here,
        // so the move is still pending when IsMoving is asked.
        EXPECT_TRUE(send(b.base + 16, std::string(NameOf(b.kind)) + " 1 2 3 0"));
        EXPECT_TRUE(piece.IsMoving());
    }
}

// Every variant the record's byte allows at the four headings and odd ones: each piece
// loads what its tables name or nothing, never more than it can hold, and a hero over it
// is held, moved or left without the piece reading past its tables.
TEST_F(OapRules, EveryVariantAndHeadingStaysWithinTheTables)
{
    // The last two can never match a grid heading: 1e30 is far off, and NaN compares unequal to
    // everything, itself included.
    const float headings[] = {0.0f, 90.0f, 180.0f, 270.0f, 45.0f, -90.0f, 1e30f, std::nanf("")};
    for (const Kind kind : {Kind::Cap, Kind::Curve, Kind::Edging, Kind::Entry, Kind::Main, Kind::Widen})
        for (int variant = 0; variant <= 255; ++variant) {
            SCOPED_TRACE(std::string(NameOf(kind)) + " variant " + std::to_string(variant));
            // Picks one heading for each variant, in turn: 13 % 8 is 5, so variant 13 is laid at
            // -90. Over 256 variants each heading comes up 32 times for every kind.
            const float heading = headings[variant % std::size(headings)];
            // The counter is an int and is narrowed only here; a uint8_t would wrap from 255 to 0
            // and the loop would never end.
            OapPiece& piece = Lay(kind, static_cast<uint8_t>(variant), heading);
            const OapTraits& traits = piece.Oap();
            // What was loaded must agree with the table in both directions: a model where it names
            // one, nothing where it gives null.
            EXPECT_EQ(piece.HasBase(), traits.base.For(piece.Variant()) != nullptr);
            EXPECT_EQ(piece.HasDecoration(), traits.decoration.For(piece.Variant()) != nullptr);
            // The first two points lie under the floor, at the middle and near a corner. The
            // third, 7 out on both axes, is outside a box of 6.25 but inside the widen's 8.25.
            for (const Vector3& offset : {Vector3(0, -0.5f, 0), Vector3(5, -0.5f, -5), Vector3(-7, 0, 7)}) {
                Vector3 hero = kAt + offset;
                const bool standing = piece.Collide(hero, fake.sounds);
                // Reads as "if standing, then at the floor". The comparison is exact, so a holding
                // piece must set the height to its own y and not merely come near it.
                EXPECT_TRUE(!standing || hero.y == kAt.y) << "held only at the floor's height";
                // The furthest start is about 9.9 from the middle, so 30 leaves ample room for a
                // push. A NaN in the hero's position would fail too, as no comparison with it
                // holds.
                EXPECT_LE((Vector3(hero.x, 0, hero.z) - Vector3(kAt.x, 0, kAt.z)).Length(), 30.0f);
            }
            // Each piece is unloaded and dropped at once, so the 1536 pieces of the sweep do not
            // pile up until TearDown. Unload must come first, and neither piece nor traits may be
            // used after the pop; taking it off the list also keeps TearDown from unloading it
            // again.
            piece.Unload(fake.Services());
            laid.pop_back();
        }
}
