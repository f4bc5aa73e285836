/*
 * Runs the three kinds of pickup from one table of rows. A row, found by KindOf and kept by
 * reference, decides the models, sound, reward and colours. Collide detects the touch, gives the
 * reward through GiveReward and stores the collected state, after which touching, drawing and the
 * map dot all stop. Points take one step more: they are only noted at the touch and paid by the
 * next UpdatePiece.
 */
#include "Glowmarsh/objects/devices/PowerUp.h"

#include <GL/gl.h>

#include <iterator>
#include <string>

#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/piece/CavernModelPath.h"
#include "Glowmarsh/objects/piece/ScopedPlacement.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/Sound/SoundManager.h"

namespace {

namespace C = DeviceContent;

// KindOf hands out pointers into this table and each PowerUp keeps a reference to its row, so the
// rows must live as long as the program. The order of a row's cores matters: ModelsLoaded and
// DrawCore pick them by index.
constexpr PowerUpKind kPowerUpKinds[] = {
    {
        .typeId = LevelTypeIds::kHealthPowerUp,
        .onState = 2820,
        .reward = PowerUpReward::Health,
        .startValue = 0,
        .cores = {C::kHealthCore, {}},
        .casing = C::kHealthCasing,
        .mapIconPath = "Data\\UI\\Map\\Images\\YellowDot.png",
        .soundName = "HealthPowerUpActivate",
        .soundPath = C::kHealthChimeFile,
    },
    {
        .typeId = LevelTypeIds::kPointsPowerUp,
        .onState = 2860,
        .reward = PowerUpReward::Points,
        .startValue = 250,
        .cores = {C::kPointsCore, {}},
        .casing = C::kPointsCasing,
        .mapIconPath = "Data\\UI\\Map\\Images\\YellowDot.png",
        .soundName = "PointsPowerUpActivate",
        .soundPath = C::kPointsChimeFile,
    },
    {
        .typeId = LevelTypeIds::kTimePowerUp,
        .onState = 2850,
        .reward = PowerUpReward::Time,
        .startValue = 30,
        .cores = {C::kTimeHand, C::kTimeMinutes},
        .casing = C::kTimeCasing,
        .mapIconPath = "Data\\UI\\Map\\Images\\MagentaDot.png",
        .soundName = "TimePowerUpActivate",
        .soundPath = C::kTimeChimeFile,
    },
};

// The core's colour by the reward's size; a size not listed leaves the colour as it is.
struct ValueColour {
    int32_t value;
    float r, g, b;
};
constexpr ValueColour kPointsColours[] = {
    {100, 1.0f, 0.0f, 1.0f}, {250, 1.0f, 0.15f, 0.15f}, {500, 0.0f, 0.85f, 1.0f}, {1000, 1.0f, 0.75f, 0.0f}};
constexpr ValueColour kTimeColours[] = {{30, 1.0f, 0.0f, 0.0f}, {60, 0.0f, 0.85f, 1.0f}, {120, 1.0f, 0.75f, 0.0f}};

// Matches the value exactly: 250 points gives the second row's colour, while 300 finds no row and
// draws in whatever colour is current.
template <size_t N>
void ColourByValue(const ValueColour (&table)[N], int32_t value)
{
    for (const ValueColour& row : table)
        if (row.value == value)
            glColor4f(row.r, row.g, row.b, 1.0f);
}

PieceTraits TraitsOf(const PowerUpKind& kind)
{
    // The extra state is the code between off and collected: for an on state of 2820 it is 2822,
    // with off at 2821 and collected at 2823.
    return PieceTraits{.typeId = kind.typeId,
                       .onState = kind.onState,
                       .horizontalStep = 2.5f,
                       .verticalStep = 2.5f,
                       .extraState = kind.onState + 2};
}

}  // namespace

const PowerUpKind* PowerUp::KindOf(int32_t typeId)
{
    for (const PowerUpKind& kind : kPowerUpKinds)
        if (kind.typeId == typeId)
            return &kind;
    return nullptr;
}

PowerUp::PowerUp(const PowerUpKind& kind) : LevelPiece(TraitsOf(kind)), m_kind(kind), m_value(kind.startValue)
{
    SetTypeId(kind.typeId);
    SetVisibilityRadius(kVisibilityRadius);
}

void PowerUp::SetValue(int32_t value)
{
    if (value > 0)
        m_value = value;
}

void PowerUp::SetPowerUpState(int32_t code)
{
    // The traits handed to the base name the on state and the extra one but not the collected one,
    // so that code is stored directly.
    if (code == CollectedState())
        StoreState(code);
    else
        SetState(code);
}

void PowerUp::Load(const EngineServices& services)
{
    // The health and points rows leave their second core empty; that slot is skipped and stays
    // unloaded.
    for (size_t i = 0; i < std::size(m_cores); ++i)
        if (!m_kind.cores[i].file.empty())
            m_cores[i].Load(services, CavernModelPath(m_kind.cores[i].file), m_kind.cores[i].name);
    m_casing.Load(services, CavernModelPath(m_kind.casing.file), m_kind.casing.name);
    m_mapIcon.Load(services, m_kind.mapIconPath);
    m_sound.Load(services, m_kind.soundName, m_kind.soundPath, PieceSound::kPlayOnce);
}

void PowerUp::ReleaseResources(const EngineServices& services)
{
    for (PieceModel& core : m_cores)
        core.Release(services);
    m_casing.Release(services);
    m_mapIcon.Release(services);
    // The sound may still be playing when the piece goes, so it is stopped while its id is still
    // known.
    if (m_sound.Id() != 0)
        services.sounds.StopSound(m_sound.Id());
    m_sound.Release(services);
}

bool PowerUp::Collide(Vector3& hero, SoundManager& sounds)
{
    // Collected, it is not there: a second touch in the same frame finds nothing.
    if (m_paused || IsCollected())
        return false;
    const Vector3 centre(m_position.x, m_position.y - 1.0f, m_position.z);
    const float distance = centre.DistanceTo(hero);
    // Measured from one unit below the position, while RenderPlain draws one unit above it: placed
    // at height 5, it is collected around height 4 and seen at 6.
    if (distance < kCollectDistance) {
        GiveReward();
        StoreState(CollectedState());
        m_sound.Play(sounds, kSoundVolume);
    }
    LevelHero* levelHero = GetHero();
    if (levelHero && distance < kRadarReach && hero.y - kRadarHeight <= m_position.y &&
        m_position.y <= hero.y + kRadarHeight)
        levelHero->ShowOnRadar(LevelHero::RadarBlip::Reward, m_position.x, m_position.y, m_position.z);
    return false;
}

void PowerUp::GiveReward()
{
    LevelHero* hero = GetHero();
    switch (m_kind.reward) {
    case PowerUpReward::Health:
        if (hero)
            hero->AddPowerUp(1);
        return;
    case PowerUpReward::Points:
        // Paying needs EngineServices, which Collide is not given, so the amount waits here for
        // UpdatePiece.
        m_pendingAmount = m_value;
        m_awardPending = true;
        return;
    case PowerUpReward::Time:
        if (hero)
            hero->AddBonusSeconds(m_value);
        return;
    }
}

void PowerUp::UpdatePiece(const EngineServices& services)
{
    if (m_awardPending) {
        if (LevelHero* hero = GetHero())
            hero->AddPointsDelayed(m_pendingAmount, services);
        // Cleared with or without a hero, so an award is paid at most once and does not linger.
        m_awardPending = false;
    }
    StepMove(services);
}

bool PowerUp::ModelsLoaded() const
{
    // The time power-up draws both cores, so it waits for all three models; the other kinds need
    // only their first core.
    if (m_kind.reward == PowerUpReward::Time)
        return m_cores[0].IsLoaded() && m_cores[1].IsLoaded() && m_casing.IsLoaded();
    return m_cores[0].IsLoaded();
}

void PowerUp::RenderPlain(const EngineServices& services)
{
    if (!ModelsLoaded() || IsCollected())
        return;
    const ScopedPlacement placed(Vector3(m_position.x, m_position.y + 1.0f, m_position.z), m_heading);
    if (m_kind.reward == PowerUpReward::Time)
        glColor4f(1.0f, 1.0f, 0.0f, 1.0f);
    // The spin grows by 45 degrees a second and is drawn at whole multiples of it (2, 4 and 6), so
    // taking 360 off below is a whole number of turns for each part and shows no jump.
    glRotatef(2.0f * m_spin, 0.0f, 1.0f, 0.0f);
    if (!m_paused) {
        // The core turns at 90 degrees a second, the casing tumbles at 270.
        m_spin += 45.0f / services.frameRate.GetFPS();
        if (m_spin > 360.0f)
            m_spin -= 360.0f;
    }
    DrawCore(services);
    // Added on top of the core's turn, which is still on the matrix; DrawCore undoes only the
    // turns it makes itself.
    glRotatef(6.0f * m_spin, 1.0f, -1.0f, 1.0f);
    m_casing.Draw(services);
}

void PowerUp::DrawCore(const EngineServices& services) const
{
    const Colour& own = GetColour();
    switch (m_kind.reward) {
    case PowerUpReward::Health:
        glColor4f(own.r, own.g, own.b, own.a);
        m_cores[0].Draw(services);
        return;
    case PowerUpReward::Points:
        ColourByValue(kPointsColours, m_value);
        m_cores[0].Draw(services);
        // Puts the piece's own colour back, because the casing is drawn next in whatever colour is
        // current.
        glColor4f(own.r, own.g, own.b, own.a);
        return;
    case PowerUpReward::Time:
        // The minutes face turns one way and the hand twice as fast the other.
        ColourByValue(kTimeColours, m_value);
        glPushMatrix();
        glRotatef(2.0f * m_spin, 0.0f, 0.0f, 1.0f);
        m_cores[1].Draw(services);
        glColor4f(1.0f, 1.0f, 0.0f, 1.0f);
        // Applied over the face's turn: at a spin of 30 the face stands at 60 degrees and the hand
        // at 60 - 120 = -60.
        glRotatef(-4.0f * m_spin, 0.0f, 0.0f, 1.0f);
        m_cores[0].Draw(services);
        glPopMatrix();
        return;
    }
}

void PowerUp::DrawOnMap(Texman&, InputDevice&, CameraList&)
{
    if (IsCollected())
        return;
    // The hero's position is the map's centre, so without a hero there is no dot.
    if (const LevelHero* hero = GetHero())
        m_mapIcon.Draw(*this, hero->GetPosition(), 2.0f, 1.0f, 1.0f, 1.0f, 1.0f);
}
