#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The readable text form of a level file, one block per record with named fields:
//
//   level {
//       name = "Cavern One"
//       level_time = 300
//       ...
//   }
//   record PathStraight 1015 {
//       name = "Straight1"
//       x = 5
//       b1 = 12
//   }
//   record 920 {
//   }
//   raw "\x01\x02"
//
// Fields a block leaves out take the format's defaults (the object count: the number
// of record blocks). A `record <id>` block of an id the format does not know is the
// bare 4-byte id. A `raw` line holds bytes as they are: the dump writes one for data
// it cannot read as a record (a file cut short), so that any file dumps and compiles
// back to the same bytes.
namespace LevelText {

std::string Dump(std::span<const uint8_t> bytes);
// False with a message naming the line when the text is not a level.
bool Compile(std::string_view text, std::vector<uint8_t>& bytes, std::string& error);

}  // namespace LevelText
