#include "Glowmarsh/flow/ScreenCursor.h"

#include "Glowmarsh/core/MovieNames.h"
#include "Base/AsciiCase.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/Movie/tfShape.h"

namespace {
constexpr std::string_view kElement = "CURSOR";
}  // namespace

void ScreenCursor::Take(const EngineServices& services, bool hide)
{
    services.movies.ResetFindMarks();
    for (tfShape*& element : m_elements) {
        element = services.movies.FindNextElement(MovieNames::kCursor, kElement);
        if (element && hide)
            element->SetFillColour(1.0f, 1.0f, 1.0f, 0.0f);  // invisible until a screen shows it
    }
}

void ScreenCursor::SetAlpha(float alpha) const
{
    for (tfShape* element : m_elements)
        if (element)
            element->SetFillColour(1.0f, 1.0f, 1.0f, alpha);
}

// The cursor elements follow the mouse on the virtual 800 x 600 screen. The window's
// origin is taken off before scaling: subtracted after it, as a screen-wide formula
// would, the cursor drifts from the pointer in any window not at the desktop's corner.
void ScreenCursor::Follow(const EngineServices& services, int screenWidth, int screenHeight) const
{
    const float x = static_cast<float>(services.input.GetMouseX() - services.input.GetWindowLeft()) /
                    (static_cast<float>(screenWidth) * 0.00125f);
    const float y = 600.0f - static_cast<float>(services.input.GetMouseY() - services.input.GetWindowTop()) /
                                 (static_cast<float>(screenHeight) * 0.0016667f);
    for (tfShape* element : m_elements)
        if (element) {
            element->SetPositionComponent(0, x);
            element->SetPositionComponent(1, y);
        }
}

void ScreenCursor::HitTest(const EngineServices& services)
{
    m_hitText.clear();
    if (m_elements[0])
        services.movies.HitTest(static_cast<int>(m_elements[0]->X()), static_cast<int>(m_elements[0]->Y()),
                                m_hitText, services.input);
}

bool ScreenCursor::HitIs(std::string_view text) const
{
    return EqualsIgnoreCase(m_hitText, text);
}
