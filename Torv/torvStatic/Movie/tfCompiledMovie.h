#pragma once
#include "torvStatic/Movie/tfFontTables.h"
#include "torvStatic/Movie/tfMovieBuilder.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

class SoundManager;
class Texman;
class tfMovie;
class tfShape;

// Builds a movie from its compiled form: 32-bit op codes, one per markup tag, each with
// its payload. Element op codes push their kind on a stack of 20; properties act on the
// element of the kind on top; EOO links that element into its container and pops it.
// The tree is the one the markup gives (without the BUMP pass): the elements are made and
// linked by the markup's element factory.
class tfCompiledMovie {
public:
    static constexpr int kStackSize = 20;

    tfCompiledMovie(tfMovie& movie, Texman& textures, SoundManager& sounds)
        : m_movie(movie), m_textures(textures), m_sounds(sounds), m_builder(movie, textures, sounds) {}

    // False when the file cannot be opened or is empty (then with the loader's box).
    bool LoadFile(std::string_view path);
    // Acts on every op code of the bytes; a payload cut short by the end reads as zeros.
    void Build(std::span<const uint8_t> bytes);

private:
    struct Value {
        int32_t integer = 0;  // bytes and int32 payloads
        float number = 0;
        std::string_view text;
    };

    void Act(int32_t code, std::span<const uint8_t> bytes, size_t& position);
    void PushKind(int32_t code);
    void Eoo();
    void Apply(int32_t code, tfMovieBuilder::Tag kind, tfShape& element, const Value& value);
    void ApplyControl(int32_t code, tfMovieBuilder::Tag kind, tfShape& element, const Value& value);
    int32_t KindAt(int depth) const;  // 0 below the stack

    tfMovie& m_movie;
    Texman& m_textures;
    SoundManager& m_sounds;
    tfMovieBuilder m_builder;
    tfFontTables m_fonts;  // of this movie's text elements
    std::array<int32_t, kStackSize> m_stack{};
    int m_depth = 0;
};
