/*
 * Vets sound recipes and gathers the accepted ones in m_recipes, either from text through Parse or
 * from a ready-made vector through Take. Both clear the list, test one recipe at a time and append
 * it only once it has passed, because CheckPathAndKind finds duplicates by looking through what is
 * already in m_recipes. An empty result counts as a failure too. After a false return the list can
 * still hold the recipes that came before the bad one, so the result has to be looked at before
 * Recipes().
 */
#include "tools/mksound/SoundRecipeList.h"

#include "tools/mksound/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

// A whole token read as a finite number within the bounds.
bool ReadNumber(const std::string& token, double low, double high, double& value)
{
    char* end = nullptr;
    // strtod stops at the first character it cannot use, so comparing `end` with the token's end
    // refuses "1.5s". `value` is overwritten even when the answer is false.
    value = std::strtod(token.c_str(), &end);
    return !token.empty() && end == token.c_str() + token.size() && std::isfinite(value) && value >= low &&
           value <= high;
}

// Relative, and never climbing out of the output folder.
bool StaysInside(const std::string& path)
{
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos)
        return false;
    std::istringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/'))
        if (part.empty() || part == "." || part == "..")
            return false;
    // getline gives no empty last part for "a/", so a trailing slash needs its own test; "a//b" is
    // already refused in the loop.
    return path.back() != '/';
}

}  // namespace

bool SoundRecipeList::Parse(std::istream& in, std::string& error)
{
    m_recipes.clear();
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // getline removes only the '\n'. Left in place, the '\r' of an empty CRLF line would count
        // as content and fail as a recipe without fields.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#')
            continue;
        SoundRecipe recipe;
        std::string reason;
        if (!ParseLine(line, recipe, reason)) {
            error = "line " + std::to_string(number) + ": " + reason;
            return false;
        }
        m_recipes.push_back(std::move(recipe));
    }
    if (m_recipes.empty()) {
        error = "no recipes in the list";
        return false;
    }
    return true;
}

bool SoundRecipeList::ParseLine(const std::string& line, SoundRecipe& recipe, std::string& reason) const
{
    std::istringstream fields(line);
    std::vector<std::string> tokens;
    // Splitting on white space means a path cannot hold a space, and a '#' after the recipe is one
    // more token, not a remark.
    for (std::string token; fields >> token;)
        tokens.push_back(token);
    if (tokens.size() < 3 || tokens.size() > 4) {
        reason = "expected <path> <kind> <seconds> [hz]";
        return false;
    }
    recipe.path = tokens[0];
    recipe.kind = tokens[1];
    if (!CheckPathAndKind(recipe, reason))
        return false;
    if (!ReadNumber(tokens[2], kMinSeconds, kMaxSeconds, recipe.seconds)) {
        reason = "seconds \"" + tokens[2] + "\" must be a number from 0.05 to 30";
        return false;
    }
    // With three tokens hz keeps its default 0.0, the kind's own pitch. A written 0 is refused as
    // below kMinHz, while Take accepts it.
    if (tokens.size() == 4 && !ReadNumber(tokens[3], kMinHz, kMaxHz, recipe.hz)) {
        reason = "hz \"" + tokens[3] + "\" must be a number from 20 to 8000";
        return false;
    }
    return true;
}

bool SoundRecipeList::CheckPathAndKind(const SoundRecipe& recipe, std::string& reason) const
{
    if (!StaysInside(recipe.path)) {
        reason = "the path \"" + recipe.path + "\" must be relative, '/' separated and stay inside the output folder";
        return false;
    }
    const bool twice = std::any_of(m_recipes.begin(), m_recipes.end(),
        [&](const SoundRecipe& made) { return made.path == recipe.path; });
    if (twice) {
        reason = "\"" + recipe.path + "\" is made twice";
        return false;
    }
    if (!SoundSynth::Knows(recipe.kind)) {
        reason = "unknown kind \"" + recipe.kind + "\" (known: " + SoundSynth::KindList() + ")";
        return false;
    }
    return true;
}

bool SoundRecipeList::Take(const std::vector<SoundRecipe>& recipes, std::string& error)
{
    m_recipes.clear();
    for (const SoundRecipe& recipe : recipes) {
        std::string reason;
        if (!CheckPathAndKind(recipe, reason)) {
            error = recipe.path + ": " + reason;
            return false;
        }
        // Written as what must hold, so a NaN fails the comparisons and is refused.
        const bool inBounds = recipe.seconds >= kMinSeconds && recipe.seconds <= kMaxSeconds &&
                              (recipe.hz == 0.0 || (recipe.hz >= kMinHz && recipe.hz <= kMaxHz));
        if (!inBounds) {
            error = recipe.path + ": seconds from 0.05 to 30 and hz from 20 to 8000";
            return false;
        }
        m_recipes.push_back(recipe);
    }
    if (m_recipes.empty()) {
        error = "no recipes in the set";
        return false;
    }
    return true;
}
