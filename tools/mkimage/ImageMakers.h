#pragma once
#include "tools/mkimage/RgbaImage.h"

#include <cstdint>
#include <optional>
#include <string_view>

// Edges of a picture as it is viewed: its first PNG row is the top.
enum class FadeEdge { Top, Bottom, Left, Right };

std::optional<FadeEdge> FadeEdgeNamed(std::string_view name);  // "top", "bottom", "left", "right"

// Black, fully opaque along `opaqueEdge`, alpha falling linearly to 0 at the opposite
// edge. The run along the fade needs two pixels at least (one opaque, one clear).
RgbaImage MakeFade(int width, int height, FadeEdge opaqueEdge);

// Opaque grey clouds from tileable value noise, stretched over the full 0..255 range;
// the same size and seed always give the same picture.
RgbaImage MakeClouds(int size, uint32_t seed);
