#pragma once
#include <cstdint>
#include <vector>

#include "tools/mkcam/CameraScene.h"

// A cinematic camera file, little-endian with no header: the path count and the paths
// (id, name, key count, total time, then 136-byte keys: id, segment time and four
// 32-byte points of tag, x, y, z and 16 zero bytes), the shot count and the shots (id;
// unless it is -1, name, then the eye's and the target's kind byte, each followed by
// x, y, z for kind 4, a path index for kind 1, an object name for kind 2), the
// sequence count and the sequences (id, name, step count byte, then 46-byte steps:
// flag, shot name, byte, value, start and duration in seconds). Names take 32 bytes,
// padded with zeros; a longer name is cut to 32 bytes and so has no NUL.
namespace CameraFileWriter {

constexpr size_t kNameBytes = 32;

std::vector<uint8_t> Write(const CameraScene& scene);

}  // namespace CameraFileWriter
