#pragma once
#include "Glowmarsh/core/GameObject.h"
#include "torvStatic/Maths/Vector3.h"

// Where a level piece stands and how it is lit, as its view draws it: the models about
// `at`, turned by `heading` as glRotatef turns them, in the piece's colour.
struct PiecePlacement {
    Vector3 at;
    float heading = 0.0f;
    GameObject::Colour colour;
};
