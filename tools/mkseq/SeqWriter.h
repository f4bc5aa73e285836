#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A sequence game's .seq file: speed, time limit in seconds and spacing, each a number
// in exactly four characters (zero-padded), then the step symbols as given (U D R L for
// the arrows, 1 and 2 for the faces, K for doom, a blank for a gap; any other byte is
// one the game skips, such as the line ends that lay a long sequence out). The writer
// writes what it is given, so tests can also make files the game must refuse or cut.
namespace SeqWriter {

// The head's three fields; a value that does not fit in four characters is refused
// (empty result).
std::string Head(int speed, int seconds, int spacing);
std::vector<uint8_t> Write(int speed, int seconds, int spacing, std::string_view symbols);

}  // namespace SeqWriter
