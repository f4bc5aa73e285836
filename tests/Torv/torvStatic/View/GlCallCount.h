#pragma once
#include <array>
#include <cstddef>

// What a piece of drawing asks of OpenGL, counted call by call. The test program
// defines the counted entry points itself: each counts and hands the call on to the
// driver's own, so the code under test runs unchanged. A test resets the counts, draws,
// and reads them.
class GlCallCount {
public:
    enum Call {
        kTexParameter,        // glTexParameteri
        kEnableOrDisable,     // glEnable, glDisable
        kBindTexture,         // glBindTexture
        kDrawArrays,          // glDrawArrays
        kClientVertexArray,   // glVertexPointer with no buffer object bound: vertices sent from memory
        kClientTexCoordArray,  // glTexCoordPointer with no buffer object bound: the same for coordinates
        kBufferData,          // glBufferData, glBufferSubData: data sent to a buffer object
        kDrawElements,        // glDrawElements
        kImmediateBegin,      // glBegin
        // A draw whose corners bring no colour: a glBegin/glEnd run with no glColor4f
        // or glColor4fv inside, or an array draw without a colour array. The software
        // driver stores its whole fragment state afresh for such a draw whenever the
        // colour differs from the last one's.
        kUncolouredDraw,
        // A draw (glBegin, glDrawArrays, glDrawElements) whose texturing, blending or
        // smooth lines switch differs from the draw's before it since the last Reset:
        // the software driver stores its whole fragment state afresh (33 KB) for it.
        kSwitchedDraw,
        // A draw with texturing off: the driver builds shaders of their own for such
        // draws and for their smooth lines (about 1 MB each).
        kUntexturedDraw,
        kCallCount
    };

    static void Reset();
    static size_t Of(Call call);
    // The most vertices (corners) one glDrawArrays or glDrawElements drew, and all they
    // drew together.
    static size_t LargestDraw();
    static size_t DrawnVertices();
    // The deepest the attribute stack was after a glPushAttrib: Mesa keeps a node of
    // 2.6 MB for each depth ever reached.
    static int DeepestAttribStack();
};
