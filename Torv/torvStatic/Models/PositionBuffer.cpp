#include "torvStatic/Models/PositionBuffer.h"

#include <GL/gl.h>
#include <GL/glext.h>

PositionBuffer::~PositionBuffer()
{
    Release();
}

bool PositionBuffer::Fill(const std::vector<float>& positions)
{
    Release();
    if (positions.empty())
        return false;
    GLuint name = 0;
    glGenBuffers(1, &name);
    if (name == 0)
        return false;
    glBindBuffer(GL_ARRAY_BUFFER, name);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(positions.size() * sizeof(float)), positions.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    m_name = name;
    m_floats = positions.size();
    return true;
}

void PositionBuffer::Release()
{
    if (m_name != 0) {
        const GLuint name = m_name;
        glDeleteBuffers(1, &name);
    }
    m_name = 0;
    m_floats = 0;
}
