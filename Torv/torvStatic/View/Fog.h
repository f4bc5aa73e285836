#pragma once
#include <array>
#include <cstdint>

// The fog of the level view. Each setter keeps its value and hands it to OpenGL at
// once, so what is stored is what OpenGL uses.
class Fog {
public:
    static constexpr int32_t kLinear = 1, kExponential = 2, kSquaredExponential = 3;
    static constexpr int32_t kNicest = 1, kFastest = 2, kDontCare = 3;

    void Enable();
    void Disable();
    void SetColour(float r, float g, float b, float a);
    void SetDensity(float density);  // clamped to 0..1
    // Start and end are at least 0; a start beyond the end (or an end before the
    // start) swaps the two, and both then go to OpenGL.
    void SetStart(float start);
    void SetEnd(float end);
    void SetMode(int32_t mode);  // kLinear..kSquaredExponential; others change nothing
    void SetHint(int32_t hint);  // kNicest..kDontCare; others change nothing

    bool IsEnabled() const { return m_enabled; }
    int32_t GetMode() const { return m_mode; }
    int32_t GetHint() const { return m_hint; }
    float GetDensity() const { return m_density; }
    float GetStart() const { return m_start; }
    float GetEnd() const { return m_end; }
    const std::array<float, 4>& GetColour() const { return m_colour; }

private:
    int32_t m_mode = 0;
    float m_density = 0.0f;
    float m_start = 0.0f;
    float m_end = 0.0f;
    std::array<float, 4> m_colour{};
    int32_t m_hint = 0;
    bool m_enabled = false;
};
