#pragma once
#include <cstdint>
#include <string_view>

#include "Glowmarsh/objects/piece/PieceKeyFrameModel.h"
#include "torvStatic/Models/KeyFrameModel.h"

struct EngineServices;

// One key-framed moving part of a level piece (a cage's trap or gate, a button's cap,
// a lever's arm, a breaking plank): taken from the model manager at Load, set to its
// speed and rested on frame 1, played over a span of frames on request and given back
// at Unload. A part whose file is missing stays null: it is not drawn and its frame
// reads 0.
class KeyFramePart final {
public:
    static constexpr int32_t kPlayForwardAndHold = KeyFrameModel::kAnimOnce;
    static constexpr int32_t kPlayBackwardAndHold = KeyFrameModel::kAnimOnceDown;

    void Load(const EngineServices& services, std::string_view path, std::string_view name, float speed);
    void Release(const EngineServices& services);
    // Plays from `start` to `end` in `mode` at `speed` key frames a second.
    void Play(int32_t start, int32_t end, int32_t mode, float speed);
    // Moves the pose on at the frame rate (unless paused) and draws it.
    void AnimateAndDraw(const EngineServices& services, bool paused);
    void Animate(const EngineServices& services);

    bool IsLoaded() const { return m_model.IsLoaded(); }
    int32_t CurrentFrame() const;
    int32_t FrameCount() const;
    KeyFrameModel* Model() const { return m_model.Model(); }

private:
    PieceKeyFrameModel m_model;  // the model, taken and given back as every piece's is
};
