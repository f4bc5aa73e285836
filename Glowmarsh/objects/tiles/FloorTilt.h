#pragma once

// How a flat thing (the hero's shadow, a gem and its shadow) is laid onto a floor that
// leans along a tile's fall line: turned about x at headings 0 and 180 and about z at
// 90 and 270, by the signed tilt the hero gets there as its pitch or roll. The hero's
// own drawing turns by -pitch about x and by roll about z after a half turn, which
// leans it the same way.
struct FloorTilt {
    float angle = 0.0f;  // degrees
    bool aboutZ = false;

    // Nothing at an off-grid heading unless `offGridAboutZ`: then about z as at 90.
    static FloorTilt Of(float heading, float signedTilt, bool offGridAboutZ = false);
    // glRotatef into the current matrix (nothing for a flat floor).
    void Apply() const;
};

// Which way a tile's floor leans at its heading: the sign its tilt magnitudes take
// (0 for a flat tile, whose gems stand upright).
struct FloorLean {
    float heading = 0.0f;
    float sign = 0.0f;

    FloorTilt Tilt(float magnitude) const { return FloorTilt::Of(heading, sign * magnitude); }
};
