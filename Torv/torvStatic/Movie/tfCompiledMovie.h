#pragma once
#include "torvStatic/Movie/tfMovieBuilder.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

class SoundManager;
class Texman;
class tfMovie;

// Builds a movie from its compiled form: 32-bit op codes, one per markup tag, each with
// its payload. Element op codes push their kind on a stack of 20; properties act on the
// element of the kind on top; EOO links that element into its container and pops it.
// The tree is the one the markup gives (without the BUMP pass): the elements are made and
// linked by the markup's element factory.
class tfCompiledMovie {
public:
    static constexpr int kStackSize = 20;

    tfCompiledMovie(tfMovie& movie, Texman& textures, SoundManager& sounds) : m_builder(movie, textures, sounds) {}

    // False when the file cannot be opened or is empty (then with the loader's box).
    bool LoadFile(std::string_view path);
    // Acts on every op code of the bytes; a payload cut short by the end reads as zeros.
    void Build(std::span<const uint8_t> bytes);

private:
    void Act(int32_t code, std::span<const uint8_t> bytes, size_t& position);
    void PushKind(int32_t code);
    void Eoo();
    // A property op code: reads its payload and sets the property of the element on top.
    void ReadProperty(int32_t code, std::span<const uint8_t> bytes, size_t& position);
    int32_t KindAt(int depth) const;  // 0 below the stack

    tfMovieBuilder m_builder;
    std::array<int32_t, kStackSize> m_stack{};
    int m_depth = 0;
};
