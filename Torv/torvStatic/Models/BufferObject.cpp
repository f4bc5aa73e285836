/*
 * Owns one OpenGL buffer name, creating it on the first Fill and deleting it in Release, which the
 * destructor and move assignment also use. A name of 0 means no buffer, and m_bytes tracks the
 * size of its storage. Calls that reach OpenGL need its context to be current.
 */
#include "torvStatic/Models/BufferObject.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <utility>

BufferObject::~BufferObject()
{
    Release();
}

// The source is left with name 0, so its destructor deletes nothing.
BufferObject::BufferObject(BufferObject&& other) noexcept
    : m_kind(other.m_kind), m_name(std::exchange(other.m_name, 0)), m_bytes(std::exchange(other.m_bytes, 0))
{
}

BufferObject& BufferObject::operator=(BufferObject&& other) noexcept
{
    if (this != &other) {
        Release();
        m_kind = other.m_kind;
        m_name = std::exchange(other.m_name, 0);
        m_bytes = std::exchange(other.m_bytes, 0);
    }
    return *this;
}

uint32_t BufferObject::Target() const
{
    switch (m_kind) {
    case Kind::kVertexData:
        return GL_ARRAY_BUFFER;
    case Kind::kCorners:
        return GL_ELEMENT_ARRAY_BUFFER;
    }
    return GL_ARRAY_BUFFER;
}

bool BufferObject::Fill(const void* data, size_t bytes, bool changesOften)
{
    if (bytes == 0) {
        Release();
        return false;
    }
    if (m_name == 0) {
        GLuint name = 0;
        glGenBuffers(1, &name);
        if (name == 0)
            return false;
        m_name = name;
    }
    // Contents of the same size go to the storage the buffer has, which the driver then
    // need not allocate anew.
    Bind();
    // On this path `changesOften` has no effect: the storage keeps the usage it was allocated
    // with.
    if (bytes == m_bytes)
        glBufferSubData(Target(), 0, static_cast<GLsizeiptr>(bytes), data);
    else
        glBufferData(Target(), static_cast<GLsizeiptr>(bytes), data, changesOften ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    // With a buffer left bound, OpenGL would read later client-memory pointers as offsets into it.
    Unbind();
    m_bytes = bytes;
    return true;
}

bool BufferObject::Replace(size_t offset, const void* data, size_t bytes)
{
    // Subtracting avoids the wrap that offset + bytes could have, and the test before it keeps the
    // difference from going below 0. In a buffer of 100 bytes, 20 bytes at offset 90 are refused,
    // as 20 > 10.
    if (m_name == 0 || offset > m_bytes || bytes > m_bytes - offset)
        return false;
    Bind();
    glBufferSubData(Target(), static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes), data);
    Unbind();
    return true;
}

void BufferObject::Release()
{
    if (m_name != 0) {
        const GLuint name = m_name;
        glDeleteBuffers(1, &name);
    }
    m_name = 0;
    m_bytes = 0;
}

void BufferObject::Bind() const
{
    glBindBuffer(Target(), m_name);
}

void BufferObject::Unbind() const
{
    glBindBuffer(Target(), 0);
}
