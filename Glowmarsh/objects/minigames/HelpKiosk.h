#pragma once
#include <cstdint>

#include "Glowmarsh/objects/minigames/MiniGame.h"
#include "Glowmarsh/objects/piece/PieceKeyFrameModel.h"
#include "Glowmarsh/objects/piece/PieceModel.h"
#include "Glowmarsh/objects/piece/PieceTexture.h"
#include "torvStatic/Runtime/Stopwatch.h"

// A standing kiosk beside a mini-game (level type 1092). A hero within 3 of it sees the
// help billboard; the use control (the Jump binding) opens the help screen of the game
// its record names, full screen over a frozen camera, and closes it again, each press
// at least a second after the last. It keeps the hero out of its body and shows as a
// blue dot on the map. It has no game: no pause, no map lock, no completion message.
class HelpKiosk final : public MiniGame {
public:
    static constexpr int32_t kOnState = 2770;
    static constexpr float kVisibilityRadius = 2.0f;
    static constexpr float kPushRadius = 1.5f;
    static constexpr float kNearRadius = 3.0f;
    static constexpr double kUseRepeatMs = 1000.0;
    static constexpr int32_t kHelpBillboard = 2;

    HelpKiosk();

    void SetHelpIndex(int32_t index) { m_helpIndex = index; }
    int32_t HelpIndex() const { return m_helpIndex; }

    void Load(const EngineServices& services) override;
    void Unload(const EngineServices& services) override;
    bool Collide(Vector3& hero, SoundManager& sounds) override;
    void Render(const EngineServices& services, const Frustum& frustum) override;
    void DrawOnMap(Texman& textures, InputDevice& input, CameraList& cameras) override;

    bool IsNear() const { return m_near; }
    bool IsShowing() const { return m_showing; }

protected:
    bool IsFinished() const override { return false; }
    bool HoldsScreen() const override { return false; }
    void PlayFrame(const EngineServices& services) override;
    void RenderPlain(const EngineServices& services) override;

private:
    bool UsePressed(const InputDevice& input) const;
    void ConsumeUse(InputDevice& input) const;
    void Open(const EngineServices& services);
    void Close(const EngineServices& services);
    void ShowBillboard(bool shown);

    int32_t m_helpIndex = 0;
    Stopwatch m_useTimer;  // never started: the first press is taken at once
    bool m_near = false;
    bool m_showing = false;
    bool m_billboard = false;
    bool m_boxSet = false;
    PieceModel m_body;
    PieceKeyFrameModel m_button;
    PieceTexture m_mapDot;
};
