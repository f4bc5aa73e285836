#pragma once
#include <istream>
#include <string>
#include <vector>

// One sound to make: "<path> <kind> <seconds> [hz]" in the recipe list.
struct SoundRecipe {
    std::string path;  // under the output folder, '/' separated
    std::string kind;  // one of SoundSynth's kinds
    double seconds = 0.0;
    double hz = 0.0;   // 0: the kind's own pitch
};

// The sound maker's recipe list: one recipe a line; blank lines and lines starting
// with '#' are skipped. The whole list is checked before anything is made, so a bad
// line leaves no half-made set of files behind.
class SoundRecipeList final {
public:
    static constexpr double kMinSeconds = 0.05;
    static constexpr double kMaxSeconds = 30.0;
    static constexpr double kMinHz = 20.0;
    static constexpr double kMaxHz = 8000.0;

    // False with "line N: reason" in `error` at the first bad line.
    bool Parse(std::istream& in, std::string& error);
    // Takes a whole set made elsewhere (an area's sounds) under the same rules; false
    // with "<path>: reason" in `error` at the first bad recipe.
    bool Take(const std::vector<SoundRecipe>& recipes, std::string& error);
    const std::vector<SoundRecipe>& Recipes() const { return m_recipes; }

private:
    bool ParseLine(const std::string& line, SoundRecipe& recipe, std::string& reason) const;
    // The rules every recipe keeps, the numbers apart.
    bool CheckPathAndKind(const SoundRecipe& recipe, std::string& reason) const;

    std::vector<SoundRecipe> m_recipes;
};
