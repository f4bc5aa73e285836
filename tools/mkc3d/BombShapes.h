#pragma once
#include "tools/mkc3d/C3dWriter.h"

// The bomb's models: the keg, and its explosion flying out over its frames.
namespace BombShapes {

// The keg: wooden staves with iron hoops, the fuse standing up from its lid.
C3dFile BombKeg();
// The explosion: shards of the keg flying out and up over its frames.
C3dFile BombBlast();

}  // namespace BombShapes
