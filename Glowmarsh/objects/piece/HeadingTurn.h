#pragma once

// Points attached to a piece (gem slots, hit boxes, emitters) are kept at heading 0 and
// turned in the horizontal plane in polar form: angle = atan2(z, x) in degrees, the
// turn added to it, the point rebuilt at the same distance. A piece turned to heading h
// turns its points by -h, the same way glRotatef(h, 0, 1, 0) turns its model.
class HeadingTurn final {
public:
    static void Turn(float& x, float& z, float degrees);
    // The quarter a heading lies on (0 to 3 for 0, 90, 180 and 270 and their turns
    // round), or -1 off the four.
    static int Quarter(float heading);
};
