#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Turns movie markup into the compiled form: one little-endian int32 op code per tag,
// followed by the tag's payload (a byte, an int32, a float or a fixed-size text field);
// the closing tag of a state list (STATEUP, STATEHOVER, STATEDOWN) becomes an EOO.
// Tags the compiled form has no code for (TYPE, SOUNDVOLUME, BUMP and unknown ones) and
// keyword values it cannot express are left out and reported in `warnings`, one line each.
std::vector<uint8_t> CompileMovie(std::string_view markup, std::string& warnings);
