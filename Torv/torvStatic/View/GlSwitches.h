#pragma once
#include <array>
#include <cstdint>

// The OpenGL switches the movie elements turn on and off around each of their draws:
// texturing, blending and smooth lines. Each element turns what it needs on and, once
// drawn, back to what the next expects, so most switches are turned back before any
// draw has seen them; the software driver still takes its whole texturing state afresh
// for the next draw (tens of kilobytes copied) whenever texturing was switched at all.
//
// The texture an element draws with is held the same way, with the wrap the element
// gives its edges: changing the bound texture makes the driver validate its texturing
// state again at the next draw, so an element that binds and then draws nothing (a fill
// at alpha 0) costs no change, and elements drawing the same picture in a row bind it
// once and give it its wrap once.
//
// Inside a Pass a switch is only noted, and BeforeDraw sends OpenGL those that differ
// from what it has: every draw sees the switches it would have seen had each call gone
// through, and the pass leaves OpenGL as those calls would have (a texture bound and
// never drawn inside the pass is not given its wrap: the wrap is the drawing's; smooth
// lines are sent for line draws only, and as wanted at the end). Outside
// a pass every call goes straight to OpenGL. Code inside a pass that switches these or
// binds textures through OpenGL itself, or draws without BeforeDraw, would see the
// wrong state: the movie elements' drawing is the only user.
class GlSwitches {
public:
    enum Switch { kTexture2D, kBlend, kLineSmooth, kSwitchCount };

    static void Enable(Switch which) { Set(which, true); }
    static void Disable(Switch which) { Set(which, false); }
    static void Set(Switch which, bool on);
    // The 2D texture the next draw uses and the wrap (GL_CLAMP_TO_EDGE, GL_REPEAT) both
    // its edges get; 0 leaves the texture's wrap as it is.
    static void BindTexture(uint32_t glName, int32_t wrap = 0);
    // What the texture manager tells a pass when it binds or deletes a texture itself
    // (an upload from inside a movie's drawing), so the held binding stays true.
    static void NoteTextureBound(uint32_t glName);
    static void NoteTextureDeleted(uint32_t glName);
    // What a draw makes of its corners. Smooth lines change nothing in the drawing of
    // faces, so a draw of faces leaves that switch as the last line draw had it: the HUD
    // turns it on and off around each of its lines, and the driver would store its whole
    // fragment state afresh at the draw after each turn.
    enum Primitives { kFaces, kLines };
    // Before every draw call (glBegin, glDrawArrays, glCallLists) of the movie elements.
    static void BeforeDraw(Primitives drawn = kFaces);

private:
    struct Held {
        std::array<bool, kSwitchCount> wanted{};
        std::array<bool, kSwitchCount> sent{};
        uint32_t wantedTexture = 0;
        uint32_t sentTexture = 0;
        int32_t wantedWrap = 0;
        int32_t sentWrap = 0;  // the wrap given to sentTexture since it was bound; 0: none
    };

public:
    // Holds the switches back from its construction, reading what OpenGL has then, to its
    // destruction, which sends what differs. A pass inside another does nothing. One pass
    // a thread, as an OpenGL context is current on one thread.
    class Pass {
    public:
        Pass();
        ~Pass();
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;

    private:
        Held m_held;
        bool m_outermost = false;
    };

private:
    static void Send(Switch which, bool on);
    static void SendSwitches(Held& held, Primitives drawn);
    static void SendTexture(Held& held);
    static thread_local Held* t_held;  // the outermost pass's, while it lasts
};
