#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

// Keeps the pieces of OpenGL state a short stretch of drawing changes, read at
// construction and given back at destruction: for drawing nested inside a
// glPushAttrib, in place of a second push. Mesa allocates a node of 2.6 MB for
// each depth of its attribute stack a program ever reaches, whatever the mask
// pushed, and keeps it to the end; the game's frames push at depth 0 only, so
// its stack costs one node. The stretch names what it changes: switches
// (glEnable capabilities) and values.
class GlStateKeeper {
public:
    enum class Value {
        kDepthFunc,
        kDepthMask,
        kColourMask,
        kTexEnvMode,      // of GL_TEXTURE_ENV
        kBoundTexture2D,  // of the active unit
        kCurrentColour,
        kViewport,
        kMatrixMode,
    };

    GlStateKeeper(std::initializer_list<uint32_t> switches, std::initializer_list<Value> values);
    ~GlStateKeeper();
    GlStateKeeper(const GlStateKeeper&) = delete;
    GlStateKeeper& operator=(const GlStateKeeper&) = delete;

private:
    static constexpr size_t kMost = 8;
    struct KeptSwitch {
        uint32_t capability = 0;
        bool on = false;
    };
    struct KeptValue {
        Value value = Value::kDepthFunc;
        std::array<int32_t, 4> whole{};
        std::array<float, 4> colour{};
    };
    static KeptValue Read(Value value);
    static void GiveBack(const KeptValue& kept);

    std::array<KeptSwitch, kMost> m_switches{};
    std::array<KeptValue, kMost> m_values{};
    size_t m_switchCount = 0;
    size_t m_valueCount = 0;
};
