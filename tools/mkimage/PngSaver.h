#pragma once
#include "tools/mkimage/RgbaImage.h"

#include <string>

// Writes the image as an RGBA PNG through DevIL, top row first, replacing any file of
// that name. On failure `error` says why and no claim of success is made.
bool SavePng(const RgbaImage& image, const std::string& path, std::string& error);
