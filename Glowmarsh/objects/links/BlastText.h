#pragma once
#include <cstddef>

// The text of a black-powder bomb's blast, the broadcast (10001) that goes to every
// object: "name x y z radius strength", the bomb's name, where it went off, how far it
// reaches and how hard it hits at its centre. The bombs and the breaking plank read it.
namespace BlastText {
inline constexpr size_t kFields = 6;
}  // namespace BlastText
