#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "Glowmarsh/core/PieceCore.h"
#include "Glowmarsh/core/TargetMessage.h"
#include "torvStatic/Input/ControlBindings.h"

class CameraList;
class InputDevice;
class MovieStage;

// What sets one mini-game class apart in the frame they share.
struct MiniGameTraits {
    int32_t typeId = 0;
    int32_t onState = 0;  // its off code is one above
    // B: B+10 and B+11 are the class's own, the steps at B+12/13, the flag at B+14/15.
    PieceLayout layout = PieceLayout::B;
    StateCodes stateCodes = StateCodes::Any;
    bool nudgesNeedOnFlag = false;  // the nudges and turns act only while the flag is set
    bool pausesOnKey = true;
    // The joystick's Jump, Cam, PU1 and PU2 buttons set their actions at each update.
    bool mapsJoystick = true;
    bool xNudgesMirrored = false;  // B+6 moves x up, B+7 down
    float visibilityRadius = 0.0f;
};

// The frame every mini-game shares, so that a game is only its board and its
// presentation:
// - the level object's core (PieceCore): the class's block of messages, the render
//   parity, the first update and the pause key, the eased move-to;
// - the player's controls as the settings give them (ReadControlBindings at Load), the
//   joystick's buttons mapped onto the actions and the four directions of play read
//   alike in keyboard and joystick mode;
// - one Update order: pending one-shot requests, the eased move, then nothing more once
//   the game is finished; while the game holds the screen the map key is eaten (and
//   the hero, asking the manager, keeps the map shut whichever comes first in the
//   level); then the game's own frame;
// - taking the screen, camera and hero over and giving them back, the hero's points,
//   the opt-out with its points threshold, and the completion message the record names.
// A mini-game works, or safely does nothing, with no hero in the level.
class MiniGame : public PieceCore {
public:
    enum class Direction : uint8_t { Forward, Backward, Left, Right };

    // Stick deflection beyond which a direction counts (strictly).
    static constexpr float kStickThreshold = 0.5f;
    // Points a hero needs to give up a puzzle.
    static constexpr int32_t kOptOutPoints = 5000;
    // When the completion message is due after the moment it is posted, unless the
    // class says otherwise.
    static constexpr float kCompletionDelayMs = 1000.0f;
    // The screen movies the games play about their start and end (MovieNames): how long
    // the black flash holds the picture still, when it ends, and how long the bars that
    // narrow the picture to wide screen take.
    static constexpr double kFlashFreezeMs = 100.0;
    static constexpr double kFlashDoneMs = 200.0;
    static constexpr double kWideScreenMs = 1750.0;
    // The first of the class's own ids (B+10 and B+11): every game takes it as its start.
    static constexpr int32_t kStartOffset = 10;
    // The walkway a game is laid on: its side walls either side of the game's line, and
    // the hero's radius that keeps it off them.
    static constexpr float kWalkwayHalfWidth = 3.75f;
    static constexpr float kHeroRadius = 1.28925f;

    // Record setters.
    void SetEndCaps(bool on) { m_endCaps = on; }
    bool EndCaps() const { return m_endCaps; }
    // Two flags some records carry spare: kept as the record holds them, read by no game.
    void SetSpareFlags(uint8_t a, uint8_t b) { m_spareFlags = {a, b}; }
    void SetMessageOn(bool on) { m_completion.SetEnabled(on); }
    void SetMessageTarget(std::string_view target) { m_completion.SetTarget(target); }
    void SetMessageId(int32_t id) { m_completion.SetId(id); }
    void SetMessageText(std::string_view text) { m_completion.SetParameter(text); }
    const TargetMessage& Completion() const { return m_completion; }

    const ControlBindings& Bindings() const { return m_bindings; }
    // The stick's two axes as the last update read them (joystick mode only).
    float ForwardBackwardValue() const { return m_forwardBackward; }
    float LeftRightValue() const { return m_leftRight; }
    // One direction of play: its action in keyboard mode; the stick beyond half way or
    // the hat pointing that way in joystick mode.
    bool IsDirectionDown(Direction direction, const InputDevice& input) const;

    // The heading and the quarter-turn messages turn the game's own parts with it.
    void SetHeading(float degrees) override;
    // While the game holds the screen the map key is eaten and the hero leaves the map
    // shut (it asks the manager, so the order of the two in the level does not matter).
    bool HoldsScreen() const override = 0;

    // Plays `element` of `movie` (the first of that name) again from its start and shows
    // the movie: the flashes, fades and wide-screen bars the games start and end with.
    static void ReplayMovie(MovieStage& movies, std::string_view movie, std::string_view element);

protected:
    explicit MiniGame(const MiniGameTraits& traits);

    // Load's common step: the control settings, which also bind the keyboard's keys.
    void ReadControls(InputDevice& input) { m_bindings.ReadControlBindings(input, ControlBindings::Reader::Object); }
    void ReadUseControl(InputDevice& input) { m_bindings.ReadUseControlBinding(input); }

    void TurnBackward() override;
    void TurnForward() override;
    // The game's own parts (its boxes and zones, kept at heading 0) follow the heading:
    // turned by the record's heading once it is set, then by each quarter turn (+-90).
    virtual void TurnParts(float) {}

    // The frame's hooks, in the order UpdatePiece calls them.
    virtual void BeforeMove(const EngineServices&) {}  // one-shot requests
    virtual void AfterMoveStep() {}                   // a step of the eased move ran
    virtual bool IsFinished() const = 0;               // nothing more runs
    virtual void PlayFrame(const EngineServices& services) = 0;

    // Taking over and giving back.
    static void ShowInGameGui(MovieStage& movies, bool shown);  // hiding also hides the cursor
    static void FreezeCamera(CameraList& cameras, bool frozen);
    void SetHeroControl(bool enabled) const;
    void AwardPoints(int32_t points, const EngineServices& services) const;
    // The opt-out: taken (and counted against the level) when the hero has at least
    // kOptOutPoints; refused without a hero.
    bool TakeOptOut() const;
    // Posts the completion message on this object, due delayMs after now on the game
    // clock, or due at once. Nothing without one.
    void PostCompletion(const EngineServices& services, float delayMs);
    void PostCompletionNow();
    // The hero inside the game's walkway: kept between its side walls (less the hero's
    // radius) and not below its floor. True when the hero was raised onto the floor.
    bool KeepHeroOnWalkway(Vector3& hero) const;
    // The map outline of a game laid on `tiles` tiles of path, its own tile about its
    // position and the others behind it: the side lines and, with end caps, a zigzag
    // at either end.
    void DrawPathOnMap(int tiles) const;

private:
    void UpdatePiece(const EngineServices& services) final;
    void MapJoystickToActions(InputDevice& input);

    const bool m_mapsJoystick;
    ControlBindings m_bindings;
    float m_forwardBackward = 0.0f;
    float m_leftRight = 0.0f;
    bool m_endCaps = false;
    std::array<uint8_t, 2> m_spareFlags{};
    TargetMessage m_completion;
};
