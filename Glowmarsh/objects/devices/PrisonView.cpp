/*
 * Draws a prison's cage from the state handed in as a Cage, and itself keeps the loaded models,
 * the digits' pictures and the angle the blades have reached. LoadCage picks the parts by the
 * cage's kind and DrawCage branches on the kind again, so both need the same one. What is solid
 * goes into the plain pass; a half-faded gate and the digits go into the blended one.
 */
#include "Glowmarsh/objects/devices/PrisonView.h"

#include <GL/gl.h>

#include "Base/Content/DeviceContent.h"
#include "Glowmarsh/objects/devices/PrisonKind.h"
#include "Glowmarsh/objects/piece/ScopedPlacement.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/View/Camera.h"
#include "torvStatic/View/CameraList.h"

void PrisonView::LoadCage(const EngineServices& services, const PrisonKind& kind)
{
    const DeviceContent::CageModels& models = *kind.models;
    using DeviceContent::ModelPath;
    m_base.Load(services, ModelPath(models.base), models.base.name);
    if (!models.trap.name.empty())
        m_trap.Load(services, ModelPath(models.trap), models.trap.name, kind.trapSpeed);
    // The main cage's gate is a still model, drawn twice and swung by the leaf angles; the other
    // cages' gates are key-frame parts that animate themselves.
    if (kind.IsMainCage())
        m_mainGate.Load(services, ModelPath(models.gate), models.gate.name);
    else
        m_gate.Load(services, ModelPath(models.gate), models.gate.name, kind.gateSpeed);
    if (!models.spinner.name.empty())
        m_spinner.Load(services, ModelPath(models.spinner), models.spinner.name);
}

void PrisonView::LoadDigits(const EngineServices& services)
{
    m_digitTexture.Load(services, "BombCoundownNumbers", "Data\\UI\\InGameGUI\\Images\\WumpetCounter.png");
    m_colonTexture.Load(services, "BombCoundownNumbersColon", "Data\\UI\\InGameGUI\\Images\\WumpetCounterColon.png");
}

void PrisonView::Release(const EngineServices& services)
{
    m_base.Release(services);
    m_trap.Release(services);
    m_gate.Release(services);
    m_spinner.Release(services);
    m_mainGate.Release(services);
    m_digitTexture.Release(services);
    m_colonTexture.Release(services);
}

// The blades' angle is not advanced here: it moves in DrawCage, so an unseen blade cage resumes at
// the angle it last showed.
void PrisonView::AnimateUnseen(const EngineServices& services)
{
    m_trap.Animate(services);
    m_gate.Animate(services);
}

void PrisonView::DrawPlain(const EngineServices& services, const PiecePlacement& placement, const Cage& cage)
{
    const ScopedPlacement placed(placement);
    const GameObject::Colour& colour = placement.colour;
    glColor4f(colour.r, colour.g, colour.b, colour.a);
    if (cage.kind)
        DrawCage(services, cage);
}

void PrisonView::DrawCage(const EngineServices& services, const Cage& cage)
{
    const PrisonKind& kind = *cage.kind;
    m_base.Draw(services);
    if (kind.IsSpikeOrCrusher()) {
        m_trap.AnimateAndDraw(services, cage.paused);
        m_gate.AnimateAndDraw(services, cage.paused);
    } else if (kind.IsBladeCage()) {
        glPushMatrix();
        glRotatef(m_bladeAngle, 0.0f, 1.0f, 0.0f);
        // The blades are modelled at kBladeTop, so the shift is the difference: a bladeHeight of
        // 6.175 moves nothing, 2.175 lowers them by 4.
        glTranslatef(0.0f, cage.bladeHeight - kBladeTop, 0.0f);
        m_spinner.Draw(services);
        for (int i = 0; i < 4; ++i) {
            // This turn stands outside the push, so the turns add up: 0, 90, 270 and 540 degrees,
            // which still puts one blade on each quarter.
            glRotatef(90.0f * static_cast<float>(i), 0.0f, 1.0f, 0.0f);
            glPushMatrix();
            glTranslatef(0.8f, 0.0f, 0.0f);
            m_trap.AnimateAndDraw(services, cage.paused);
            glPopMatrix();
        }
        glPopMatrix();
        if (!cage.paused)
            m_bladeAngle += cage.bladeSpeed / services.frameRate.GetFPS();
        // A gate at full alpha is drawn here and one between 0 and 1 in DrawBlended, so it is
        // never drawn in both passes; at 0 it is gone.
        if (cage.gateAlpha == 1.0f)
            m_gate.AnimateAndDraw(services, cage.paused);
    } else if (kind.IsMainCage()) {
        glPushMatrix();
        glTranslatef(-1.175f, 0.0f, 4.55f);
        glRotatef(-cage.leftLeaf, 0.0f, 1.0f, 0.0f);
        m_mainGate.Draw(services);
        glPopMatrix();
        glPushMatrix();
        glTranslatef(1.175f, 0.0f, 4.55f);
        // The same leaf model is turned half round to face the other from the opposite hinge. With
        // both leaves 90 degrees open the angles are -90 and 270, so they stand parallel.
        glRotatef(180.0f + cage.rightLeaf, 0.0f, 1.0f, 0.0f);
        m_mainGate.Draw(services);
        glPopMatrix();
    }
}

void PrisonView::DrawBlended(const EngineServices& services, const PiecePlacement& placement, const Cage& cage,
                             const CountdownDigits::Digits& digits, const CountdownDigits::Colour& digitColour)
{
    if (cage.kind && cage.kind->IsBladeCage() && cage.gateAlpha > 0.0f && cage.gateAlpha < 1.0f) {
        const ScopedPlacement placed(placement);
        const GameObject::Colour& colour = placement.colour;
        glColor4f(colour.r, colour.g, colour.b, cage.gateAlpha);
        m_gate.AnimateAndDraw(services, cage.paused);
    }
    const Camera* camera = services.cameras.GetActiveCamera();
    if (!camera || !cage.kind || !cage.kind->hasDigits)
        return;
    const Vector3 eye = camera->GetEye();
    // The digits are placed by position and heading passed as arguments, outside any
    // ScopedPlacement; at exactly kDigitsRange they are already left out.
    if (Vector3::Distance(eye, placement.at) >= kDigitsRange)
        return;
    CountdownDigits::DrawForPrison(digits, digitColour, placement.at, placement.heading, cage.kind->digitsOffset,
                                   m_digitTexture.GlName(), m_colonTexture.GlName());
}
