#pragma once
#include "torvStatic/Movie/tfShape.h"

// Every element kind but the button derives from here; it adds nothing to tfShape.
class tfElement : public tfShape {};
