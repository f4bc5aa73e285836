#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "torvStatic/Maths/Vector3.h"

class KeyFrameModel;
struct EngineServices;

// One key-framed model a level piece animates (a balloon, a gate): taken from the model
// manager at Load by path and name, given back at Unload. A missing file leaves it
// empty: it draws nothing and answers no triangle.
class PieceKeyFrameModel final {
public:
    void Load(const EngineServices& services, std::string_view path, std::string_view name);
    void Release(const EngineServices& services);
    bool IsLoaded() const { return m_model != nullptr; }
    int32_t Id() const { return m_id; }
    KeyFrameModel* Model() const { return m_model; }
    // Whether the animation shows key frame `frame` or one past it, or never can (no
    // model, or one whose file had too few frames), so that nothing waits on it forever.
    bool Reached(uint32_t frame) const;
    // Plays key frames `from` to `to` in the model's animation mode `mode`; nothing
    // without a model.
    void Play(uint32_t from, uint32_t to, int32_t mode) const;

    // Moves the animation on by one frame at `fps`, then draws the pose.
    void AnimateAndDraw(const EngineServices& services, float fps, bool animate) const;
    // The centre of triangle `index` (from 0) of the present pose, in the model's own
    // axes; nothing when the pose has fewer triangles or none was built yet.
    std::optional<Vector3> TriangleCentre(size_t index) const;

private:
    int32_t m_id = 0;
    KeyFrameModel* m_model = nullptr;  // owned by the model manager
};
