#pragma once
#include <istream>
#include <string>
#include <vector>

#include "tools/mkcam/CameraScene.h"

// The camera file maker's text: one record a line; blank lines and lines starting
// with '#' are skipped; names are single words. Paths, shots and sequences are
// numbered (their ids) in the order they come.
//
//     path <name> <total ms>
//     key <segment ms> <start x y z> <control 1 x y z> <control 2 x y z> <end x y z>
//     shot <name> eye <aim> target <aim>      aim: path <index> | object <name> |
//                                                  fixed <x> <y> <z> | none
//     empty
//     sequence <name>
//     step <shot name> <start s> <duration s>
//
// A key belongs to the path above it and a step to the sequence above it. The whole
// text is checked before anything is written.
class CameraScript final {
public:
    static constexpr size_t kMaxSteps = 64;

    // False with "line N: reason" in `error` at the first bad line.
    bool Parse(std::istream& in, std::string& error);
    const CameraScene& Scene() const { return m_scene; }

private:
    bool ParseLine(const std::vector<std::string>& words, std::string& reason);
    bool ParseKey(const std::vector<std::string>& words, std::string& reason);
    bool ParseShot(const std::vector<std::string>& words, std::string& reason);
    bool ParseStep(const std::vector<std::string>& words, std::string& reason);

    CameraScene m_scene;
};
