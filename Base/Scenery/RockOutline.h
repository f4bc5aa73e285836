#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <vector>


// The hand-made outline of one rock shape: the thin walls that push a hero back, written
// as rows of steps in the rock's own frame at heading 0 (u the local x, v the local z,
// y the height above the rock) and run in order by one routine for every shape.
//
// A row reads "variants | headings | flow | guard [; window] | push", for example
//     "2-4 | all | if | 5.125 < u+r < 5.4375, -4.625 <= v <= 4.625 | u := 3.83575"
// - variants: the collision variants the row belongs to ("1", "2-4", "2,3,9-11");
// - headings: "all" or the headings it holds at ("0,180", "90");
// - flow: "if" starts a chain; "elif" runs only while no earlier row of its chain
//   held its guard; "gate" tests its guard (or two joined by " or ") once, and a
//   row prefixed "held" or "failed" runs only when the last gate held or failed;
// - guard: comparisons on u, v, u+r, u-r, v+r, v-r, d (three-dimensional distance to
//   the row's own push centre) and d0 (distance to the outline's ring centre, taken
//   once before the first row), written "a < x <= b" or "x > a", strict or inclusive
//   exactly as written; the window after ";" must hold too for the push but does not
//   decide the chain (a ring's zone holds while its square window does not);
// - push: "u := value", "v := value", "out U V R" (a post, bend or cap: a hero nearer
//   than R to (U, V) is put R from it), "ring U V R" (put R from (U, V) whatever the
//   distance: the guard holds the zone), or "none" for a gate.
// Comparisons on sums are made in double precision, so a single-precision bound that
// a sum meets exactly is decided by the rounding of the sum.
// A point in level units: a rock's position or the hero's.
struct RockPoint {
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

class RockOutline final {
public:
    static constexpr float kHeroRadius = 1.28925f;
    static constexpr float kBoxMargin = 1.3f;

    enum class Measure : uint8_t { U, V, UPlusR, UMinusR, VPlusR, VMinusR, D, D0 };
    enum class Compare : uint8_t { Less, LessOrEqual, Greater, GreaterOrEqual };
    enum class Flow : uint8_t { If, Elif, Gate };
    enum class GateUse : uint8_t { Any, Held, Failed };
    enum class PushKind : uint8_t { None, SetU, SetV, Out, Ring };

    struct Condition {
        Measure measure = Measure::U;
        Compare compare = Compare::Less;
        float value = 0.0f;
    };
    static constexpr size_t kMaxConditions = 6;
    struct Guard {
        std::array<Condition, kMaxConditions> conditions{};
        uint8_t count = 0;
    };
    struct Push {
        PushKind kind = PushKind::None;
        float value = 0.0f;  // the coordinate of SetU, SetV; the radius of Out, Ring
        float u = 0.0f, v = 0.0f;
    };
    struct Step {
        uint32_t variants = 0;  // bit n: variant n
        uint8_t headings = 0;   // bit 0: heading 0, bit 1: 90, bit 2: 180, bit 3: 270
        Flow flow = Flow::If;
        GateUse gate = GateUse::Any;
        Guard guard;
        Guard alternative;  // a gate's second way to hold (none when empty)
        Guard window;
        Push push;
    };

    // Rows as described above; a row that does not parse is named on stderr and the
    // outline is left without any step (Valid() false), so a test finds it at once.
    RockOutline(const std::vector<std::string_view>& rows, std::optional<std::array<float, 2>> ringCentre,
                int32_t lastVariant);

    // The rows of several tables one after the other: the shapes' outlines share parts
    // (ends, corners, rings) written once each.
    static std::vector<std::string_view> Join(std::initializer_list<std::span<const std::string_view>> parts);

    // The rock's collision box, corners relative to its position.
    struct Box {
        RockPoint min, max;
    };

    // Moves the hero out of the outline of the rock at `rock` turned by `heading`,
    // drawn with collision variant `variant`. The hero is tested only inside the rock's
    // box grown by 1.3 in x and z (bounds inclusive, no margin in y); a variant the
    // outline does not know, or a heading other than 0, 90, 180 and 270, leaves it where
    // it is. A hero exactly on a push's centre has no way out and is left there.
    void Apply(const RockPoint& rock, float heading, int32_t variant, const Box& box, RockPoint& hero) const;

    bool Valid() const { return m_valid; }
    int32_t LastVariant() const { return m_lastVariant; }
    std::span<const Step> Steps() const { return m_steps; }

    // A heading's bit in Step::headings, or nothing for a heading no outline knows.
    static std::optional<uint8_t> HeadingBit(float heading);

private:
    // The rows of one variant at one heading, in order: found once, so that a call
    // walks only its own rows.
    const std::vector<uint16_t>& RowsOf(int32_t variant, uint8_t headingIndex) const;

    std::vector<Step> m_steps;
    std::vector<std::vector<uint16_t>> m_rows;  // [variant * 4 + heading index]
    std::optional<std::array<float, 2>> m_ringCentre;
    int32_t m_lastVariant;
    bool m_valid = true;
};
