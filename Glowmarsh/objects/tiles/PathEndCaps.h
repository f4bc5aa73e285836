#pragma once
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "Glowmarsh/objects/piece/PieceModel.h"

struct EngineServices;

// The caps that close the open ends of a path piece's walkway, drawn only near the
// camera, and their zigzag marks along those edges on the in-level map. A piece shows
// them when its record asks for them (b3); they have no collision of their own.
class PathEndCaps final {
public:
    static constexpr float kOffset = 6.25f;
    static constexpr size_t kMaxEnds = 4;

    // The open end a cap closes, in the piece's own axes (heading 0).
    enum class End { PlusZ, MinusZ, MinusX, PlusX };
    struct Cap {
        std::string_view modelName;
        End end;
        float rise = 0.0f;  // above the piece's model origin (the high end of a slope)
    };

    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsEnabled() const { return m_enabled; }

    // Loads a model per cap, only when enabled.
    void Load(const EngineServices& services, std::span<const Cap> caps);
    void Release(const EngineServices& services);
    // Inside the piece's transform.
    void Draw(const EngineServices& services) const;
    // Inside the map outline's frame, in outline units (12.5 to the piece's edge).
    void DrawMapMarks(float mapScale) const;
    // One end's zigzag at a height over the piece (a sloping tile's ends differ).
    static void DrawMapMark(End end, float mapScale, float height = 0.0f);
    size_t LoadedCount() const { return m_count; }

private:
    bool m_enabled = false;
    size_t m_count = 0;
    std::array<End, kMaxEnds> m_ends{};
    std::array<float, kMaxEnds> m_rises{};
    std::array<PieceModel, kMaxEnds> m_models;
};
