#pragma once
// The model maker's files for the tests' installation folders, made once for the
// program: every test of a suite lays out the same models in a folder of its own, and
// making them (the shapes, then the file) takes longer than the loader reading them back.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/mkc3d/C3dWriter.h"

// A maker's Named: the shape of that file name, or nothing.
using ShapeMaker = std::optional<C3dFile> (*)(std::string_view);

// The file `maker` writes for `name`; empty when the maker has no such shape (the loader
// refuses an empty file, so the test finds the model missing).
inline const std::vector<uint8_t>& MadeModel(ShapeMaker maker, std::string_view name)
{
    static std::map<std::pair<std::uintptr_t, std::string>, std::vector<uint8_t>> made;
    std::pair<std::uintptr_t, std::string> key(reinterpret_cast<std::uintptr_t>(maker), name);
    auto found = made.find(key);
    if (found == made.end()) {
        const std::optional<C3dFile> shape = maker(name);
        found = made.emplace(std::move(key), shape ? WriteC3d(*shape) : std::vector<uint8_t>()).first;
    }
    return found->second;
}
