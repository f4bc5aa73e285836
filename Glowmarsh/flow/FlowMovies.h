#pragma once
#include <string_view>

struct EngineServices;

// The UI movies that more than one kind of session shows, and the two ways the game
// flow puts movies on the stage and writes into them.
namespace FlowMovies {
inline constexpr std::string_view kTitle = "ZEP_TITLE";

void Load(const EngineServices& services, std::string_view name, std::string_view file);
// Gives `text` to as many as `copies` elements of that name in the movie, searched one
// after the other from the stage's find marks; elements that are not one-line texts
// are passed over.
void SetTexts(const EngineServices& services, std::string_view movie, std::string_view element,
              std::string_view text, int copies);
}  // namespace FlowMovies
