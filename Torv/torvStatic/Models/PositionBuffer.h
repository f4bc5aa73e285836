#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// A static mesh's corner positions in an OpenGL buffer object, sent to the driver once
// instead of with every draw. Filled at the first draw (models load where no context
// may be current); Release gives the buffer back, and the owner fills it again if the
// mesh is drawn after that. Holds one buffer name; not copied.
class PositionBuffer {
public:
    PositionBuffer() = default;
    ~PositionBuffer();
    PositionBuffer(const PositionBuffer&) = delete;
    PositionBuffer& operator=(const PositionBuffer&) = delete;

    bool IsFilled() const { return m_name != 0; }
    // Sends the positions (x, y, z a corner) to a new buffer; false when the driver
    // gave none, and the caller then draws from memory.
    bool Fill(const std::vector<float>& positions);
    void Release();

    uint32_t Name() const { return m_name; }
    size_t FloatCount() const { return m_floats; }

private:
    uint32_t m_name = 0;
    size_t m_floats = 0;
};
