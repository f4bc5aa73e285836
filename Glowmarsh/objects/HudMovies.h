#pragma once
#include <string_view>

// The head-up display's movies beside those LevelHero::kHudMovies lists: the message bar
// and the cursor. The in-game GUI shows and fills them; a cutscene hides them with the
// rest of the HUD.
namespace HudMovies {
inline constexpr std::string_view kMessage = "ZEP_INGAMEGUI_MESSAGE";
inline constexpr std::string_view kCursor = "ZEP_CURSOR";
}  // namespace HudMovies
