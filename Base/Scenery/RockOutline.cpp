/*
 * Reads a rock's collision outline from text rows and pushes the hero out of the rock by it. The
 * constructor parses each row into a Step and lists, for each variant and heading, the steps that
 * apply there. Apply turns the hero's offset into the rock's own frame, runs the listed steps in
 * row order and turns the result back to world coordinates. Each push moves the point that later
 * steps test, and two flags carry the last chain's and the last gate's result onward, so the order
 * of the rows is part of the outline's meaning. One unreadable row disables the whole outline.
 */
#include "Base/Scenery/RockOutline.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using Outline = RockOutline;
using M = RockOutline::Measure;
using C = RockOutline::Compare;

// One bit for each of 0, 90, 180 and 270 degrees, as HeadingBit gives them: 1 + 2 + 4 + 8.
constexpr uint8_t kAllHeadings = 0x0F;

// Returns a view into the same characters, so the result lives only as long as the caller's text.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The pieces of `text` between `separator`s, trimmed.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator)
{
    std::vector<std::string_view> parts;
    for (;;) {
        const size_t at = text.find(separator);
        // Without a separator left, `at` is npos and substr takes the rest. Empty text therefore
        // yields one empty piece, not none, which is why an empty guard column fails in
        // ParseComparison.
        parts.push_back(Trim(text.substr(0, at)));
        if (at == std::string_view::npos)
            return parts;
        text.remove_prefix(at + separator.size());
    }
}

// The whole text must be a number: strtof stops at the first character it can't use, and the end
// check then refuses "3.1x".
std::optional<float> Number(std::string_view text)
{
    // strtof needs a terminated string, which a view into a longer row is not.
    const std::string copy(Trim(text));
    if (copy.empty())
        return std::nullopt;
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size())
        return std::nullopt;
    return value;
}

// Names match exactly, so "u+r" is known and "u + r" is not.
std::optional<M> MeasureNamed(std::string_view name)
{
    constexpr std::pair<std::string_view, M> kNames[] = {
        {"u", M::U},         {"v", M::V},         {"u+r", M::UPlusR}, {"u-r", M::UMinusR},
        {"v+r", M::VPlusR}, {"v-r", M::VMinusR}, {"d", M::D},        {"d0", M::D0},
    };
    for (const auto& [text, measure] : kNames)
        if (text == name)
            return measure;
    return std::nullopt;
}

// The comparison operator at the front of `text` and its length.
std::optional<std::pair<C, size_t>> OperatorAt(std::string_view text)
{
    // The two-character operators come first; otherwise "<=" would be taken for "<" and leave "="
    // on the operand.
    if (text.starts_with("<="))
        return std::pair{C::LessOrEqual, size_t{2}};
    if (text.starts_with(">="))
        return std::pair{C::GreaterOrEqual, size_t{2}};
    if (text.starts_with("<"))
        return std::pair{C::Less, size_t{1}};
    if (text.starts_with(">"))
        return std::pair{C::Greater, size_t{1}};
    return std::nullopt;
}

// "a < x" read as "x > a".
C Mirrored(C compare)
{
    switch (compare) {
    case C::Less: return C::Greater;
    case C::LessOrEqual: return C::GreaterOrEqual;
    case C::Greater: return C::Less;
    case C::GreaterOrEqual: return C::LessOrEqual;
    }
    return compare;
}

// "x op b", "a op x" or "a op x op b": operands and operators, in order.
bool ParseComparison(std::string_view text, Outline::Guard& guard)
{
    // For "2 < u <= 5.125" this collects the operands 2, u, 5.125 and the operators <, <=. They
    // are stored as two conditions, u > 2 and u <= 5.125.
    std::vector<std::string_view> operands;
    std::vector<C> operators;
    size_t start = 0;
    for (size_t i = 0; i < text.size();) {
        const auto op = OperatorAt(text.substr(i));
        if (!op) {
            ++i;
            continue;
        }
        operands.push_back(Trim(text.substr(start, i - start)));
        operators.push_back(op->first);
        i += op->second;
        start = i;
    }
    operands.push_back(Trim(text.substr(start)));
    if (operators.empty() || operators.size() > 2)
        return false;
    // Refuses the row when the guard is full instead of writing past its array; a double
    // comparison takes two places.
    auto add = [&guard](M measure, C compare, float value) {
        if (guard.count == Outline::kMaxConditions)
            return false;
        guard.conditions[guard.count++] = {measure, compare, value};
        return true;
    };
    if (operators.size() == 2) {
        const auto low = Number(operands[0]);
        const auto measure = MeasureNamed(operands[1]);
        const auto high = Number(operands[2]);
        return low && measure && high && add(*measure, Mirrored(operators[0]), *low) &&
               add(*measure, operators[1], *high);
    }
    // The left operand is tried as a measure first, then as a number. Two measures or two numbers,
    // such as "u < v", are refused.
    if (const auto measure = MeasureNamed(operands[0])) {
        const auto value = Number(operands[1]);
        return value && add(*measure, operators[0], *value);
    }
    const auto value = Number(operands[0]);
    const auto measure = MeasureNamed(operands[1]);
    return value && measure && add(*measure, Mirrored(operators[0]), *value);
}

// Commas mean "and". The conditions are appended to `guard`, so the caller passes an empty one and
// drops it on failure, when it may be half filled.
bool ParseGuard(std::string_view text, Outline::Guard& guard)
{
    for (const std::string_view part : Split(text, ","))
        if (!ParseComparison(part, guard))
            return false;
    return true;
}

// Bit n stands for variant n, so "1-3,5" sets bits 1, 2, 3 and 5, which is 46; bit 0 stays clear.
// Variants must fit the 32-bit mask, so lastVariant may be 31 at most.
bool ParseVariants(std::string_view text, int32_t lastVariant, uint32_t& variants)
{
    for (const std::string_view part : Split(text, ",")) {
        const size_t dash = part.find('-');
        const auto first = Number(part.substr(0, dash));
        const auto last = dash == std::string_view::npos ? first : Number(part.substr(dash + 1));
        if (!first || !last || *first < 1 || *last > static_cast<float>(lastVariant) || *first > *last)
            return false;
        for (int n = static_cast<int>(*first); n <= static_cast<int>(*last); ++n)
            variants |= 1u << n;
    }
    return true;
}

// Takes "all" or a list of exact headings: "0,180" gives 1 | 4 = 5.
bool ParseHeadings(std::string_view text, uint8_t& headings)
{
    if (text == "all") {
        headings = kAllHeadings;
        return true;
    }
    for (const std::string_view part : Split(text, ",")) {
        const auto value = Number(part);
        const auto bit = value ? Outline::HeadingBit(*value) : std::nullopt;
        if (!bit)
            return false;
        headings |= *bit;
    }
    return true;
}

// An optional "held " or "failed " ties the row to the last gate's result. A gate itself can't
// carry either word, so gates don't nest.
bool ParseFlow(std::string_view text, Outline::Step& step)
{
    if (text.starts_with("held ")) {
        step.gate = Outline::GateUse::Held;
        text = Trim(text.substr(5));
    } else if (text.starts_with("failed ")) {
        step.gate = Outline::GateUse::Failed;
        text = Trim(text.substr(7));
    }
    if (text == "if")
        step.flow = Outline::Flow::If;
    else if (text == "elif")
        step.flow = Outline::Flow::Elif;
    else if (text == "gate" && step.gate == Outline::GateUse::Any)
        step.flow = Outline::Flow::Gate;
    else
        return false;
    return true;
}

bool ParsePush(std::string_view text, Outline::Push& push)
{
    // A row that pushes nothing still counts as held in Apply, and so can keep the elif rows after
    // it from running.
    if (text == "none") {
        push.kind = Outline::PushKind::None;
        return true;
    }
    if (text.starts_with("u :=") || text.starts_with("v :=")) {
        push.kind = text[0] == 'u' ? Outline::PushKind::SetU : Outline::PushKind::SetV;
        const auto value = Number(text.substr(4));
        push.value = value.value_or(0.0f);
        return value.has_value();
    }
    const bool out = text.starts_with("out ");
    if (!out && !text.starts_with("ring "))
        return false;
    push.kind = out ? Outline::PushKind::Out : Outline::PushKind::Ring;
    // Exactly one blank may stand between the numbers, since two would give an empty piece and a
    // count other than 3.
    const std::vector<std::string_view> numbers = Split(Trim(text.substr(out ? 4 : 5)), " ");
    if (numbers.size() != 3)
        return false;
    const auto u = Number(numbers[0]), v = Number(numbers[1]), radius = Number(numbers[2]);
    if (!u || !v || !radius)
        return false;
    // This centre also serves the measure "d" in the same row's guard and window.
    push.u = *u;
    push.v = *v;
    push.value = *radius;
    return true;
}

// A row has five columns: variants | headings | flow | guard; window | push. An example is "1-3 |
// all | if | u-r < 5.125; v > 0 | u := 7.03925". The window after the semicolon may be left out.
std::optional<Outline::Step> ParseRow(std::string_view row, int32_t lastVariant)
{
    const std::vector<std::string_view> columns = Split(row, "|");
    if (columns.size() != 5)
        return std::nullopt;
    Outline::Step step;
    if (!ParseVariants(columns[0], lastVariant, step.variants) || !ParseHeadings(columns[1], step.headings) ||
        !ParseFlow(columns[2], step) || !ParsePush(columns[4], step.push))
        return std::nullopt;
    const std::vector<std::string_view> guardAndWindow = Split(columns[3], ";");
    if (guardAndWindow.size() > 2)
        return std::nullopt;
    if (guardAndWindow.size() == 2 && !ParseGuard(guardAndWindow[1], step.window))
        return std::nullopt;
    // Only a gate may offer two ways to hold, joined by " or ". In other rows the word stays
    // inside an operand, and the comparison fails to parse.
    if (step.flow == Outline::Flow::Gate) {
        const std::vector<std::string_view> ways = Split(guardAndWindow[0], " or ");
        if (ways.size() > 2 || !ParseGuard(ways[0], step.guard))
            return std::nullopt;
        if (ways.size() == 2 && !ParseGuard(ways[1], step.alternative))
            return std::nullopt;
        return step;
    }
    if (!ParseGuard(guardAndWindow[0], step.guard))
        return std::nullopt;
    return step;
}

// The hero in the rock's frame at its heading, in double precision.
struct Local {
    double u = 0.0, v = 0.0, y = 0.0;
};

// The centre lies at the rock's own height and y counts too, so this is a sphere's distance: 3
// along u and 4 up make 5.
double DistanceTo(const Local& p, double cu, double cv)
{
    const double du = p.u - cu, dv = p.v - cv;
    return std::sqrt(du * du + p.y * p.y + dv * dv);
}

// "d" follows the hero as pushes move it, while "d0" is the value Apply took before the first
// push.
double Measured(const Local& p, M measure, const Outline::Push& push, double d0)
{
    const double r = RockOutline::kHeroRadius;
    switch (measure) {
    case M::U: return p.u;
    case M::V: return p.v;
    case M::UPlusR: return p.u + r;
    case M::UMinusR: return p.u - r;
    case M::VPlusR: return p.v + r;
    case M::VMinusR: return p.v - r;
    case M::D: return DistanceTo(p, push.u, push.v);
    case M::D0: return d0;
    }
    return 0.0;
}

// A guard without conditions holds, which lets a row without a window push whenever its guard
// holds.
bool Holds(const Outline::Guard& guard, const Local& p, const Outline::Push& push, double d0)
{
    for (uint8_t i = 0; i < guard.count; ++i) {
        const Outline::Condition& c = guard.conditions[i];
        const double x = Measured(p, c.measure, push, d0);
        const double bound = c.value;
        bool ok = false;
        switch (c.compare) {
        case C::Less: ok = x < bound; break;
        case C::LessOrEqual: ok = x <= bound; break;
        case C::Greater: ok = x > bound; break;
        case C::GreaterOrEqual: ok = x >= bound; break;
        }
        if (!ok)
            return false;
    }
    return true;
}

// Puts the hero `radius` from (cu, 0, cv) on the line through it; at the centre itself
// there is no line, and the hero stays.
void PushFrom(Local& p, double cu, double cv, double radius)
{
    const double d = DistanceTo(p, cu, cv);
    if (d == 0.0)
        return;
    // All three offsets are scaled, so the push can change the height too. From a centre at 0, u 3
    // and v 4 with radius 10 give scale 2, hence u 6 and v 8.
    const double scale = radius / d;
    p.u = cu + (p.u - cu) * scale;
    p.v = cv + (p.v - cv) * scale;
    p.y *= scale;
}

// Out moves the hero only when it is nearer than the radius; Ring puts it at the radius from
// either side, so it can also pull inward.
void ApplyPush(const Outline::Push& push, Local& p)
{
    switch (push.kind) {
    case Outline::PushKind::None: return;
    case Outline::PushKind::SetU: p.u = push.value; return;
    case Outline::PushKind::SetV: p.v = push.value; return;
    case Outline::PushKind::Out:
        if (DistanceTo(p, push.u, push.v) < push.value)
            PushFrom(p, push.u, push.v, push.value);
        return;
    case Outline::PushKind::Ring: PushFrom(p, push.u, push.v, push.value); return;
    }
}

// The local frame at each legal heading: u and v from the world offsets, and back.
Local ToLocal(uint8_t headingBit, double dx, double dy, double dz)
{
    // The values are in Local's order u, v, y, so the height comes last. At heading 90, dx 1 and
    // dz 2 become u -2 and v 1.
    switch (headingBit) {
    case 1: return {dx, dz, dy};
    case 2: return {-dz, dx, dy};
    case 4: return {-dx, -dz, dy};
    default: return {dz, -dx, dy};
    }
}

void ToWorld(uint8_t headingBit, const Local& p, double& dx, double& dz)
{
    // Must stay the exact inverse of ToLocal: at heading 90, u -2 and v 1 give back dx 1 and dz 2.
    // The height isn't turned and has no part here.
    switch (headingBit) {
    case 1: dx = p.u, dz = p.v; return;
    case 2: dx = p.v, dz = -p.u; return;
    case 4: dx = -p.u, dz = -p.v; return;
    default: dx = -p.v, dz = p.u; return;
    }
}

// The margin widens the box in x and z only, not in height, and points on the edge count as
// inside.
bool InGrownBox(const RockPoint& rock, const Outline::Box& box, const RockPoint& hero)
{
    const double m = RockOutline::kBoxMargin;
    const double x = hero.x, y = hero.y, z = hero.z;
    return x >= double(rock.x) + box.min.x - m && x <= double(rock.x) + box.max.x + m &&
           y >= double(rock.y) + box.min.y && y <= double(rock.y) + box.max.y &&
           z >= double(rock.z) + box.min.z - m && z <= double(rock.z) + box.max.z + m;
}

}  // namespace

RockOutline::RockOutline(const std::vector<std::string_view>& rows, std::optional<std::array<float, 2>> ringCentre,
                         int32_t lastVariant)
    : m_ringCentre(ringCentre), m_lastVariant(lastVariant)
{
    for (const std::string_view row : rows) {
        const std::optional<Step> step = ParseRow(row, lastVariant);
        if (!step) {
            // The length is passed because a view need not end in a zero.
            std::fprintf(stderr, "RockOutline: [%.*s] is no outline row\n", static_cast<int>(row.size()), row.data());
            m_steps.clear();
            m_valid = false;
            return;
        }
        m_steps.push_back(*step);
    }
    // Four slots for each variant from 0 up, so variant 2 at heading index 3 is slot 11. Variant
    // 0's slots stay empty and spare an offset in the index.
    m_rows.resize(static_cast<size_t>(lastVariant + 1) * 4);
    // Steps are added in rising index, which keeps the row order that elif and gate rows depend
    // on.
    for (int32_t variant = 1; variant <= lastVariant; ++variant)
        for (uint8_t heading = 0; heading < 4; ++heading)
            for (size_t i = 0; i < m_steps.size(); ++i)
                if ((m_steps[i].variants & (1u << variant)) != 0 && (m_steps[i].headings & (1u << heading)) != 0)
                    m_rows[static_cast<size_t>(variant) * 4 + heading].push_back(static_cast<uint16_t>(i));
}

// Copies the views, not the text, and keeps the parts' order, so a part that opens with an elif
// continues the chain of the part before it.
std::vector<std::string_view> RockOutline::Join(std::initializer_list<std::span<const std::string_view>> parts)
{
    std::vector<std::string_view> rows;
    for (const std::span<const std::string_view> part : parts)
        rows.insert(rows.end(), part.begin(), part.end());
    return rows;
}

// Checks nothing: the outline must be valid, the variant within 0 to m_lastVariant and the index
// below 4. Apply makes sure of this first.
const std::vector<uint16_t>& RockOutline::RowsOf(int32_t variant, uint8_t headingIndex) const
{
    return m_rows[static_cast<size_t>(variant) * 4 + headingIndex];
}

// Compares exactly, with no wrapping or rounding: 360 or 89.9 gives nullopt, and Apply then leaves
// the hero alone.
std::optional<uint8_t> RockOutline::HeadingBit(float heading)
{
    if (heading == 0.0f)
        return 1;
    if (heading == 90.0f)
        return 2;
    if (heading == 180.0f)
        return 4;
    if (heading == 270.0f)
        return 8;
    return std::nullopt;
}

void RockOutline::Apply(const RockPoint& rock, float heading, int32_t variant, const Box& box, RockPoint& hero) const
{
    if (!m_valid || !InGrownBox(rock, box, hero) || variant < 1 || variant > m_lastVariant)
        return;
    const std::optional<uint8_t> bit = HeadingBit(heading);
    if (!bit)
        return;
    Local p = ToLocal(*bit, double(hero.x) - rock.x, double(hero.y) - rock.y, double(hero.z) - rock.z);
    const Local start = p;
    // Taken once, before any push, so rows can still ask where the hero started relative to the
    // ring.
    const double d0 = m_ringCentre ? DistanceTo(p, (*m_ringCentre)[0], (*m_ringCentre)[1]) : 0.0;
    // With both flags false at the start, a leading elif acts as an if, and before the first gate
    // "failed" rows run while "held" rows don't.
    bool chainHeld = false;
    bool gateHeld = false;
    const uint8_t headingIndex = *bit == 1 ? 0 : *bit == 2 ? 1 : *bit == 4 ? 2 : 3;
    for (const uint16_t row : RowsOf(variant, headingIndex)) {
        const Step& step = m_steps[row];
        // A row skipped here leaves chainHeld as it was, so a following elif still answers to the
        // last row that was tested.
        if ((step.gate == GateUse::Held && !gateHeld) || (step.gate == GateUse::Failed && gateHeld))
            continue;
        if (step.flow == Flow::Gate) {
            // The count is checked because Holds accepts an empty guard; without that, a gate with
            // no second way would hold every time.
            gateHeld = Holds(step.guard, p, step.push, d0) ||
                       (step.alternative.count > 0 && Holds(step.alternative, p, step.push, d0));
            continue;
        }
        if (step.flow == Flow::Elif && chainHeld)
            continue;
        // An elif runs only while its chain has not held, so its result is the chain's.
        const bool held = Holds(step.guard, p, step.push, d0);
        // Only the guard decides the chain. If it holds but the window fails, nothing is pushed,
        // yet the elif rows after it are still skipped.
        chainHeld = held;
        if (held && Holds(step.window, p, step.push, d0))
            ApplyPush(step.push, p);
    }
    // Only what a push changed is written back: the world coordinates a push did not
    // touch keep their single-precision values exactly.
    if (p.u == start.u && p.v == start.v && p.y == start.y)
        return;
    // At heading 90, a push "v := 3.83575" comes back as dx, so a rock at x 100 puts the hero at
    // about x 103.83575.
    double dx = 0.0, dz = 0.0;
    ToWorld(*bit, p, dx, dz);
    hero.x = static_cast<float>(rock.x + dx);
    hero.z = static_cast<float>(rock.z + dz);
    hero.y = static_cast<float>(rock.y + p.y);
}
