#pragma once
// Pieces for the control tests: boxes whose bounds are known without drawing, and a
// pointer with a left button to script hit tests with.
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Movie/tfShape2DRectangle.h"

#include <memory>
#include <string>

inline std::unique_ptr<tfShape2DRectangle> MakeBox(const std::string& name, float x, float y, float w, float h,
                                                   uint8_t hitTest = 1)
{
    auto box = std::make_unique<tfShape2DRectangle>();
    box->SetName(name);
    box->SetPosition(0, x, y, 0, tfShape::AL_BOTTOMLEFT);
    box->SetWidth(w);
    box->SetHeight(h);
    box->SetHitTest(hitTest);
    box->UpdateBox();  // what drawing does: the stored bounds follow the position
    return box;
}

// Scripted pointer: hit tests at a point with the left button up or down.
struct Pointer {
    InputDevice input;

    template <typename Element>
    std::string Test(Element& element, int x, int y, bool leftDown)
    {
        input.SetMouseButton(1, leftDown ? 1 : 0);
        std::string out(tfShape::kNoHit);
        element.HitTest(x, y, out, input);
        return out;
    }
};
