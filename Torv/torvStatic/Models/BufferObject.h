#pragma once
#include <cstddef>
#include <cstdint>

// One OpenGL buffer object: data the driver keeps, so that a draw reads it from there
// instead of the caller sending it again with every draw. Made at the first Fill (models
// load where no context may be current); a later Fill sends new contents to the same
// buffer. Release gives the buffer back. Holds one buffer name: moved, never copied.
class BufferObject {
public:
    // What the buffer holds, which says where OpenGL binds it.
    enum class Kind {
        kVertexData,  // positions or texture coordinates, read through a vertex array
        kCorners,     // the faces' corners, indices into the vertex arrays
    };

    explicit BufferObject(Kind kind) : m_kind(kind) {}
    ~BufferObject();
    BufferObject(const BufferObject&) = delete;
    BufferObject& operator=(const BufferObject&) = delete;
    BufferObject(BufferObject&& other) noexcept;
    BufferObject& operator=(BufferObject&& other) noexcept;

    bool IsFilled() const { return m_name != 0; }
    // Sends `bytes` bytes to the buffer, making it first; false (and the buffer
    // released) for no bytes or when the driver gave no buffer: the caller then draws
    // from memory. `changesOften` tells the driver the contents are sent again often.
    bool Fill(const void* data, size_t bytes, bool changesOften);
    // Sends `bytes` bytes over the buffer's contents from byte `offset` on; false (and
    // nothing sent) when the buffer holds no such part.
    bool Replace(size_t offset, const void* data, size_t bytes);
    void Release();

    uint32_t Name() const { return m_name; }
    size_t Bytes() const { return m_bytes; }
    // Binds the buffer where its kind is read from; Unbind binds none there again.
    void Bind() const;
    void Unbind() const;

private:
    uint32_t Target() const;

    Kind m_kind;
    uint32_t m_name = 0;
    size_t m_bytes = 0;
};
