#pragma once
#include <array>
#include <string>
#include <string_view>

class tfShape;
struct EngineServices;

// The two "CURSOR" elements of the "ZEP_CURSOR" movie: they follow the mouse on the
// virtual 800 x 600 screen, are made visible or invisible by the screens that need a
// pointer, and say what lies under them (the hit text "MOVIE | ELEMENT").
//
// The elements are owned by the movie stage; the cursor only points at them between
// Take and Release (the end of the session, when the stage unloads its movies).
class ScreenCursor {
public:
    // Finds both elements in the loaded cursor movie; `hide` makes them invisible
    // until a screen shows them.
    void Take(const EngineServices& services, bool hide);
    void Release() { m_elements = {}; }

    void SetAlpha(float alpha) const;
    void Follow(const EngineServices& services, int screenWidth, int screenHeight) const;

    // Asks the stage what lies under the first element; nothing without elements.
    void HitTest(const EngineServices& services);
    bool HitIs(std::string_view text) const;  // ignoring case
    const std::string& HitText() const { return m_hitText; }

private:
    std::array<tfShape*, 2> m_elements{};
    std::string m_hitText;
};
