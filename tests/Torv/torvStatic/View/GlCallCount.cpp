/*
 * Defines OpenGL entry points under their own names, so the test program's calls arrive here, are
 * counted, and go on to the driver's function of the same name. The counters are plain globals
 * shared by the whole program and have no locking; a test resets them, draws, then reads them.
 * Draws are also judged by the state in force at that moment, which is why the helpers query
 * OpenGL before the call is passed on. The macro has to come before the GL headers, or the buffer
 * functions would not be declared.
 */
#define GL_GLEXT_PROTOTYPES
#include "GlCallCount.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <dlfcn.h>

#include <algorithm>
#include <optional>

namespace {

// Indexed by the Call values, with kCallCount as the size, so a new kind of call gets its slot by
// being listed before it.
std::array<size_t, GlCallCount::kCallCount> g_counts{};
size_t g_largestDraw = 0;
size_t g_drawnVertices = 0;
int g_deepestAttribStack = 0;
bool g_inRun = false;        // between glBegin and glEnd
bool g_runColoured = false;  // a colour was given inside the run
// The switches the last draw since Reset saw: texturing, blending, smooth lines.
std::optional<std::array<bool, 3>> g_lastSwitches;

// The driver's own entry point of that name, looked up once.
template <typename Function>
Function Driver(const char* name)
{
    // RTLD_NEXT searches the libraries loaded after this one. An ordinary lookup could find the
    // function defined here, which would then call itself without end.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool ArrayBufferBound()
{
    // With buffer 0 bound, the pointer passed to an array call is an address in the program's
    // memory; otherwise it is an offset into the buffer.
    GLint buffer = 0;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &buffer);
    return buffer != 0;
}

void CountArrayDrawColour()
{
    if (!glIsEnabled(GL_COLOR_ARRAY))
        ++g_counts[GlCallCount::kUncolouredDraw];
}

void CountSwitchedDraw()
{
    const std::array<bool, 3> switches{glIsEnabled(GL_TEXTURE_2D) == GL_TRUE, glIsEnabled(GL_BLEND) == GL_TRUE,
                                       glIsEnabled(GL_LINE_SMOOTH) == GL_TRUE};
    // The first draw after a reset has nothing to be compared with and is not counted. Draws that
    // are textured, textured, untextured, textured count two switches and one untextured draw.
    if (g_lastSwitches && *g_lastSwitches != switches)
        ++g_counts[GlCallCount::kSwitchedDraw];
    if (!switches[0])
        ++g_counts[GlCallCount::kUntexturedDraw];
    g_lastSwitches = switches;
}

void CountDrawn(GLsizei count)
{
    // A negative count is taken as zero, as the cast to size_t would turn it into a huge number.
    const size_t vertices = count > 0 ? static_cast<size_t>(count) : 0;
    g_largestDraw = std::max(g_largestDraw, vertices);
    g_drawnVertices += vertices;
}

}  // namespace

// Leaves the two run flags alone, because they follow glBegin and glEnd and not the counting.
void GlCallCount::Reset()
{
    g_counts.fill(0);
    g_lastSwitches.reset();
    g_largestDraw = 0;
    g_drawnVertices = 0;
    g_deepestAttribStack = 0;
}

size_t GlCallCount::LargestDraw()
{
    return g_largestDraw;
}

size_t GlCallCount::DrawnVertices()
{
    return g_drawnVertices;
}

int GlCallCount::DeepestAttribStack()
{
    return g_deepestAttribStack;
}

size_t GlCallCount::Of(Call call)
{
    return g_counts[call];
}

extern "C" {

void glPushAttrib(GLbitfield mask)
{
    static const auto driver = Driver<void (*)(GLbitfield)>("glPushAttrib");
    driver(mask);
    // Asked after the driver has pushed, so a push on an empty stack reads 1. Pops are not
    // watched; only the maximum is kept.
    GLint depth = 0;
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth);
    g_deepestAttribStack = std::max(g_deepestAttribStack, static_cast<int>(depth));
}

void glTexParameteri(GLenum target, GLenum name, GLint value)
{
    static const auto driver = Driver<void (*)(GLenum, GLenum, GLint)>("glTexParameteri");
    ++g_counts[GlCallCount::kTexParameter];
    driver(target, name, value);
}

void glEnable(GLenum capability)
{
    static const auto driver = Driver<void (*)(GLenum)>("glEnable");
    ++g_counts[GlCallCount::kEnableOrDisable];
    driver(capability);
}

void glDisable(GLenum capability)
{
    static const auto driver = Driver<void (*)(GLenum)>("glDisable");
    ++g_counts[GlCallCount::kEnableOrDisable];
    driver(capability);
}

void glBindTexture(GLenum target, GLuint texture)
{
    static const auto driver = Driver<void (*)(GLenum, GLuint)>("glBindTexture");
    ++g_counts[GlCallCount::kBindTexture];
    driver(target, texture);
}

void glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    static const auto driver = Driver<void (*)(GLenum, GLint, GLsizei)>("glDrawArrays");
    ++g_counts[GlCallCount::kDrawArrays];
    // The helpers run before the driver call and see the switches this draw will use. Their
    // queries are not among the counted calls.
    CountArrayDrawColour();
    CountSwitchedDraw();
    CountDrawn(count);
    driver(mode, first, count);
}

void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    static const auto driver = Driver<void (*)(GLenum, GLsizei, GLenum, const void*)>("glDrawElements");
    ++g_counts[GlCallCount::kDrawElements];
    CountArrayDrawColour();
    CountSwitchedDraw();
    CountDrawn(count);
    driver(mode, count, type, indices);
}

void glVertexPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer)
{
    static const auto driver = Driver<void (*)(GLint, GLenum, GLsizei, const GLvoid*)>("glVertexPointer");
    // The array takes its data from the buffer bound at this call, not at the later draw, so the
    // binding is checked here.
    if (!ArrayBufferBound())
        ++g_counts[GlCallCount::kClientVertexArray];
    driver(size, type, stride, pointer);
}

void glTexCoordPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer)
{
    static const auto driver = Driver<void (*)(GLint, GLenum, GLsizei, const GLvoid*)>("glTexCoordPointer");
    if (!ArrayBufferBound())
        ++g_counts[GlCallCount::kClientTexCoordArray];
    driver(size, type, stride, pointer);
}

void glBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage)
{
    static const auto driver = Driver<void (*)(GLenum, GLsizeiptr, const void*, GLenum)>("glBufferData");
    ++g_counts[GlCallCount::kBufferData];
    driver(target, size, data, usage);
}

void glBufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data)
{
    static const auto driver = Driver<void (*)(GLenum, GLintptr, GLsizeiptr, const void*)>("glBufferSubData");
    ++g_counts[GlCallCount::kBufferData];
    driver(target, offset, size, data);
}

void glBegin(GLenum mode)
{
    static const auto driver = Driver<void (*)(GLenum)>("glBegin");
    ++g_counts[GlCallCount::kImmediateBegin];
    // Has to come before the driver's glBegin, since OpenGL does not allow state queries between
    // glBegin and glEnd. Vertices of such a run are not added to the drawn totals.
    CountSwitchedDraw();
    g_inRun = true;
    g_runColoured = false;
    driver(mode);
}

void glEnd()
{
    static const auto driver = Driver<void (*)()>("glEnd");
    // Judged only at the end, as a colour may come at any point inside the run.
    if (g_inRun && !g_runColoured)
        ++g_counts[GlCallCount::kUncolouredDraw];
    g_inRun = false;
    driver();
}

void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    static const auto driver = Driver<void (*)(GLfloat, GLfloat, GLfloat, GLfloat)>("glColor4f");
    // A colour given outside a run does not count for the next one. Once set inside a run, the
    // flag holds until the next glBegin.
    g_runColoured = g_runColoured || g_inRun;
    driver(r, g, b, a);
}

void glColor4fv(const GLfloat* colour)
{
    static const auto driver = Driver<void (*)(const GLfloat*)>("glColor4fv");
    g_runColoured = g_runColoured || g_inRun;
    driver(colour);
}

}  // extern "C"
