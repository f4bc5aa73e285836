#pragma once
#include <array>
#include <cstdint>

#include "Glowmarsh/objects/piece/PieceKeyFrameModel.h"

class KeyFrameModel;
struct EngineServices;

// The brick machine's moving parts: the big trolley that runs in depth over the board,
// the small trolley that runs across on it, the holder under it and the brick it holds,
// each played over its key frames. A step forward (toward the far lane or column) takes
// effect on the board once the lead trolley arrives; a step back takes effect at once
// while the parts play the step backwards. A turn completes once the holder has turned.
// A missing model never holds a step or a turn up: it arrives at once.
class BrickTrolleys final {
public:
    enum class Axis : uint8_t { Depth, Across };

    void Load(const EngineServices& services, float fps);
    void Release(const EngineServices& services);

    void StartStep(Axis axis, bool forward);
    bool Moving(Axis axis) const { return m_moving[static_cast<size_t>(axis)]; }
    // True once when the step forward under way on the axis has arrived; the parts rest.
    bool Arrived(Axis axis);

    void StartTurn();
    bool Turning() const { return m_turning; }
    // True once when the turn under way has completed; the holder and the brick rest.
    bool TurnArrived();

    // The holder opens to let the brick go and stays open, the next brick in it, until
    // the next step or turn moves it.
    void StartRelease();
    int32_t HolderFrame() const;  // 0 without a model

    // Every part at rest, nothing under way (a fresh board).
    void RestAll();
    KeyFrameModel* HeldModel() const { return m_held.Model(); }

    // Draws the parts in the machine's frame, the trolleys `depth` lanes and `across`
    // columns on; the held brick unless it is falling.
    void Draw(const EngineServices& services, int depth, int across, bool heldShown, bool animate) const;

private:
    PieceKeyFrameModel m_big;
    PieceKeyFrameModel m_small;
    PieceKeyFrameModel m_holder;
    PieceKeyFrameModel m_held;
    std::array<bool, 2> m_moving{};
    bool m_turning = false;
};
