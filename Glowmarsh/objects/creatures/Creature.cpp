/*
 * Runs the behaviour the level creatures share on top of the piece core. Load readies the gesture
 * models, the shadow and the wave; an update steps the mouth track and then the eased move. The
 * plain pass draws the active gesture or the base model, the blended pass the glasses and the
 * shadow. The traits row holds the values that differ, and a subclass hooks in through BaseModel
 * and AfterGestureDrawn.
 */
#include "Glowmarsh/objects/creatures/Creature.h"

#include <GL/gl.h>

#include "Glowmarsh/core/GameClassRegistry.h"
#include "Glowmarsh/objects/face/MouthPatch.h"
#include "Glowmarsh/objects/piece/ScopedPlacement.h"
#include "Glowmarsh/objects/piece/ShadowQuad.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Models/KeyFrameModel.h"
#include "torvStatic/Models/ModelManager.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/Textures/Texman.h"
#include "torvStatic/View/Frustum.h"

namespace {

constexpr GameObject::Colour kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr GameObject::Colour kGlassesColour{1.0f, 0.0f, 0.0f, 0.5f};

CoreTraits CoreOf(const CreatureTraits& traits)
{
    return {
        .block = GameClassRegistry::BlockOf(traits.typeId),
        .onState = traits.onState,
        .offState = traits.offState,
        .startState = traits.offState,
        .offClearsFlag = traits.clearsFlag,
        .horizontalStep = 1.25f,
        .verticalStep = 0.25f,
    };
}

}  // namespace

// The core is built from the parameter, because m_traits is not yet set when the base constructor
// runs.
Creature::Creature(const CreatureTraits& traits)
    : PieceCore(CoreOf(traits)), m_traits(traits), m_lips(traits.loopKind), m_gestures(traits.gestures)
{
    if (!traits.fixedName.empty())
        SetName(traits.fixedName);
    SetVisibilityRadius(2.0f);
}

void Creature::SetMouthShape(int8_t shape)
{
    if (m_traits.mouthFirstCorner == 0)
        return;
    KeyFrameModel* model = CurrentModel();
    // Only the creature's own models carry its mouth patch where it writes.
    if (!model || (model != BaseModel() && model != m_gestures.CurrentGestureModel()))
        return;
    MouthPatch::Show(*model, m_traits.mouthFirstCorner, shape);
}

bool Creature::Collide(Vector3& heroPosition, SoundManager& /*sounds*/)
{
    const Vector3 centre = m_position;
    if (centre.DistanceTo(heroPosition) >= kPushDistance)
        return false;
    Vector3 away = heroPosition - centre;
    if (away.Length() == 0.0f)
        away = Vector3(0.0f, 1.0f, 0.0f);  // a hero exactly at the centre goes out upwards
    away.Normalise();
    // Scaling the unit vector gives the exact distance: a hero 0.5 along x from the centre lands
    // 1.68925 along x.
    heroPosition = centre + away * kPushDistance;
    return false;
}

void Creature::Load(const EngineServices& services)
{
    // The wave is marked after the table is set up and before LoadModels, so that the mark stands
    // when the models load; it is played last, once they are bound.
    m_gestures.InitGestureTable();
    m_gestures.SetHasModel(GestureTable::kWave, true);
    m_gestures.LoadModels(services.models, services.textures);
    m_gestures.BindModels(services.models, services.frameRate.GetFPS());
    LoadShadow(services);
    if (m_traits.loopKindAtLoad > 0)
        m_lips.SetLoopKind(m_traits.loopKindAtLoad);
    if (m_traits.breathingAtLoad > 0)
        m_lips.StartBreathing(m_traits.breathingAtLoad);
    PlayGestureId(GestureTable::kWave);
}

void Creature::LoadShadow(const EngineServices& services)
{
    // One picture under several handles: m_shadowTextureId is the one UnloadShadow releases,
    // m_shadowGlName the one DrawShadow binds.
    m_shadowTextureId = services.textures.CreateTexture(m_traits.shadowName, Texman::kBitmapTexture);
    m_shadowImage = services.textures.LoadTexture(kShadowImage, 0);
    m_shadowGlName = services.textures.UploadTexture(false);
}

void Creature::UnloadShadow(const EngineServices& services)
{
    services.textures.DeleteGLTexture(m_shadowGlName);
    services.textures.ReleaseTexture(m_shadowTextureId);
    m_shadowGlName = 0;
    m_shadowTextureId = 0;
    m_shadowImage = 0;
}

void Creature::Unload(const EngineServices& services)
{
    m_gestures.Unload(services.models, services.textures);
    UnloadShadow(services);
}

void Creature::PauseClocks(bool paused)
{
    if (paused)
        m_lips.PauseClock();
    else
        m_lips.ResumeClock();
}

void Creature::StepMouth()
{
    const int shape = m_lips.Step();
    // Any other value leaves the mouth as it was; the range test also keeps the narrowing to
    // int8_t exact.
    if (shape >= MouthPatch::kFirstShape && shape <= MouthPatch::kLastShape)
        SetMouthShape(static_cast<int8_t>(shape));
}

void Creature::UpdatePiece(const EngineServices& services)
{
    StepMouth();
    StepMove(services);
}

bool Creature::InView(const Frustum& frustum) const
{
    return frustum.IsSphereVisible(m_position.x, m_position.y, m_position.z, m_traits.viewRadius);
}

GameObject::Colour Creature::ModelColour() const
{
    return m_traits.whiteModel ? kWhite : GetColour();
}

void Creature::DrawModel(KeyFrameModel& model, const EngineServices& services, const Colour& colour)
{
    glPushMatrix();
    glTranslatef(m_position.x, m_position.y, m_position.z);
    // Both turns are about y, so they add up: a heading of 90 draws the model at 270.
    glRotatef(180.0f, 0.0f, 1.0f, 0.0f);
    glRotatef(m_heading, 0.0f, 1.0f, 0.0f);
    glColor4f(colour.r, colour.g, colour.b, colour.a);
    // A paused model keeps its frame but is still drawn.
    if (!m_paused)
        model.Animate(services.frameRate.GetFPS());
    model.Render(services.textures);
    glPopMatrix();
}

void Creature::RenderPlain(const EngineServices& services)
{
    KeyFrameModel* gesture = m_gestures.CurrentGestureModel();
    // An active gesture without a model falls back to the base model; a creature with neither
    // draws nothing in this pass.
    if (m_gestures.IsActive() && gesture) {
        DrawModel(*gesture, services, ModelColour());
        AfterGestureDrawn();
    } else if (KeyFrameModel* base = BaseModel()) {
        DrawModel(*base, services, ModelColour());
    }
}

void Creature::RenderBlended(const EngineServices& services)
{
    KeyFrameModel* glasses = m_gestures.CurrentGlassesModel();
    if (m_gestures.IsActive() && glasses)
        DrawModel(*glasses, services, kGlassesColour);
    DrawShadow();
}

void Creature::DrawShadow() const
{
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBindTexture(GL_TEXTURE_2D, m_shadowGlName);
    // The lift raises only the drawn quad, so that it does not share a plane with a floor at the
    // creature's own height and flicker against it.
    const ScopedPlacement placed(Vector3(m_position.x, m_position.y + m_shadowLift, m_position.z));
    ShadowQuad::Draw(kShadowHalfSize);
}
