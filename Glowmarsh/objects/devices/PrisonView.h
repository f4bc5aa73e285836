#pragma once
#include "Glowmarsh/objects/devices/CountdownDigits.h"
#include "Glowmarsh/objects/piece/KeyFramePart.h"
#include "Glowmarsh/objects/piece/PieceModel.h"
#include "Glowmarsh/objects/piece/PiecePlacement.h"
#include "Glowmarsh/objects/piece/PieceTexture.h"

struct EngineServices;
struct PrisonKind;

// How a prison looks: its cage by its kind's models (the base; a spike or crusher
// cage's trap and gate; a blade cage's spinner with its four blades and its gate, which
// fades once freed; the main cage's two leaves) and, over a cage that has them, the
// countdown digits, seen from close enough. The prison keeps the states, the timings and
// the prisoners, who draw themselves; it plays the trap and the gate through Trap() and
// Gate() and reads their frames. The models are borrowed from the model manager; a
// missing one draws nothing.
class PrisonView final {
public:
    // What the cage shows at a pass, as the prison holds it.
    struct Cage {
        const PrisonKind* kind;  // null: no cage is drawn
        float bladeHeight;
        float bladeSpeed;  // degrees a second the blades turn at
        float leftLeaf;    // the main cage's leaves, degrees open
        float rightLeaf;
        float gateAlpha;  // the blade cage's gate
        bool paused;
    };

    // The models of the cage's kind; the digits' pictures, which every prison takes.
    void LoadCage(const EngineServices& services, const PrisonKind& kind);
    void LoadDigits(const EngineServices& services);
    void Release(const EngineServices& services);

    KeyFramePart& Trap() { return m_trap; }
    const KeyFramePart& Trap() const { return m_trap; }
    KeyFramePart& Gate() { return m_gate; }
    const KeyFramePart& Gate() const { return m_gate; }
    // Out of view, a trap or gate that has started goes on moving.
    void AnimateUnseen(const EngineServices& services);

    // The parity pass: the cage, its blades turning on unless paused.
    void DrawPlain(const EngineServices& services, const PiecePlacement& placement, const Cage& cage);
    // The blended pass: the blade cage's gate while it fades, and the digits within
    // kDigitsRange of the camera's eye.
    void DrawBlended(const EngineServices& services, const PiecePlacement& placement, const Cage& cage,
                     const CountdownDigits::Digits& digits, const CountdownDigits::Colour& digitColour);

private:
    static constexpr float kDigitsRange = 75.0f;
    static constexpr float kBladeTop = 6.175f;  // the height the blades are modelled at

    void DrawCage(const EngineServices& services, const Cage& cage);

    PieceModel m_base;
    PieceModel m_mainGate;  // the five-prisoner cage's two leaves
    PieceModel m_spinner;
    KeyFramePart m_trap;
    KeyFramePart m_gate;
    float m_bladeAngle = 0.0f;
    PieceTexture m_digitTexture;
    PieceTexture m_colonTexture;
};
