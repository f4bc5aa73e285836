#pragma once
// The occlusion queries (OpenGL 1.5) the drawing tests count fragments with. Declared
// here rather than through <GL/glext.h>'s prototypes: whether those are declared is
// settled by whichever file of a unity batch includes <GL/gl.h> first.
#include <GL/gl.h>
#include <GL/glext.h>

extern "C" {
GLAPI void APIENTRY glGenQueries(GLsizei n, GLuint* ids);
GLAPI void APIENTRY glDeleteQueries(GLsizei n, const GLuint* ids);
GLAPI void APIENTRY glBeginQuery(GLenum target, GLuint id);
GLAPI void APIENTRY glEndQuery(GLenum target);
GLAPI void APIENTRY glGetQueryObjectuiv(GLuint id, GLenum pname, GLuint* params);
}
