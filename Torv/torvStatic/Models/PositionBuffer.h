#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "torvStatic/Models/BufferObject.h"

// A static mesh's corner positions in an OpenGL buffer object, sent to the driver once
// instead of with every draw. Filled at the first draw (models load where no context
// may be current); Release gives the buffer back, and the owner fills it again if the
// mesh is drawn after that. Holds one buffer name; not copied.
class PositionBuffer {
public:
    bool IsFilled() const { return m_buffer.IsFilled(); }
    // Sends the positions (x, y, z a corner) to a new buffer; false when the driver
    // gave none, and the caller then draws from memory.
    bool Fill(const std::vector<float>& positions);
    void Release() { m_buffer.Release(); }

    uint32_t Name() const { return m_buffer.Name(); }
    size_t FloatCount() const { return m_buffer.Bytes() / sizeof(float); }

private:
    BufferObject m_buffer{BufferObject::Kind::kVertexData};
};
