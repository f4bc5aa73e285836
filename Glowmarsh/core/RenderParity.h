#pragma once

// The manager runs every object's Update and Render twice a frame (a plain pass, then
// a blended pass). An object flips its parity in every Render, visible or not, and
// runs its Update logic only while the parity is set: logic once per frame, the opaque
// drawing on the set call and the blended drawing on the clear one, while message
// processing runs on both passes.
class RenderParity final {
public:
    bool IsSet() const { return m_set; }  // Update's logic call, Render's opaque call
    void Flip() { m_set = !m_set; }      // last thing in every Render

private:
    bool m_set = true;
};
