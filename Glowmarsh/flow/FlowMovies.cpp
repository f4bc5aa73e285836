/*
 * Hands movie loading the texture, sound and input services it needs, and writes one text into
 * successive elements of a movie.
 */
#include "Glowmarsh/flow/FlowMovies.h"

#include "torvStatic/EngineServices.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/Movie/tfShape.h"
#include "torvStatic/Movie/tfShape2DText.h"

namespace FlowMovies {

void Load(const EngineServices& services, std::string_view name, std::string_view file)
{
    services.movies.LoadMovie(name, file, services.textures, services.sounds, services.input);
}

void SetTexts(const EngineServices& services, std::string_view movie, std::string_view element,
              std::string_view text, int copies)
{
    // A miss or an element that is no text still uses up a turn, so the loop ends after `copies`
    // turns.
    for (int i = 0; i < copies; ++i)
        if (tfShape* found = services.movies.FindNextElement(movie, element))
            if (tfShape2DText* line = found->AsText())
                line->SetElementText(text);
}

}  // namespace FlowMovies
