/*
 * Opens one small OpenGL window on a private X server and gives tests the means to draw in it,
 * read it back and compare pictures. Tests take the window from Shared(), check Ready(), and call
 * Reset() for a known GL state before drawing. Frames are read bottom row first, as OpenGL stores
 * them, and turned so that row 0 is the top. The image helpers below need no window: they start
 * DevIL themselves and keep the same top-first, tightly packed rows.
 */
#include "GlTestWindow.h"

#include <GL/gl.h>
#include <IL/il.h>
#include <IL/ilu.h>

#include <cstdlib>
#include <cstring>

// Each early return leaves m_ready false, which turns Reset() into a no-op and lets tests skip
// themselves. The destructor still frees a window that opened but got no context.
GlTestWindow::GlTestWindow(int width, int height) : m_width(width), m_height(height)
{
    if (m_display.Name().empty())
        return;
    // Set before the window opens, since an X client that names no display connects to the one in
    // DISPLAY.
    setenv("DISPLAY", m_display.Name().c_str(), 1);
    m_window = new GameWindow;
    if (!m_window->Open("torv test", width, height, 24) ||
        m_window->CreateContext() != GameWindow::ContextResult::Ok)
        return;
    ilInit();
    iluInit();
    m_ready = true;
    Reset();
}

GlTestWindow::~GlTestWindow()
{
    delete m_window;
}

GlTestWindow& GlTestWindow::Shared()
{
    // Built on the first call only: if that start fails, later callers get the same unready
    // window.
    static GlTestWindow window(kWidth, kHeight);
    return window;
}

// Blending and line smoothing are left as they are, so a test that depends on them sets them
// itself.
void GlTestWindow::Reset() const
{
    if (!m_ready)
        return;
    // The program's window serves every test of the process (a batch of suites runs in
    // one): an error an earlier test left pending is not this test's.
    while (glGetError() != GL_NO_ERROR) {
    }
    glViewport(0, 0, m_width, m_height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1, 1, -1, 1, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
    glClearColor(0, 0, 0, 1);
    // Comes before the clear, because glClear touches only the scissor box while the scissor test
    // is on.
    glDisable(GL_SCISSOR_TEST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glClear(GL_COLOR_BUFFER_BIT);
}

std::vector<uint8_t> GlTestWindow::ReadFrameTopDown() const
{
    const size_t row = static_cast<size_t>(m_width) * 3;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(m_height));
    // With the default alignment of 4, rows whose length is no multiple of 4 would be padded and
    // overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> topDown(bottomUp.size());
    for (int y = 0; y < m_height; ++y)
        std::memcpy(&topDown[static_cast<size_t>(y) * row], &bottomUp[static_cast<size_t>(m_height - 1 - y) * row],
                    row);
    return topDown;
}

std::array<uint8_t, 3> GlTestWindow::Pixel(int x, int yFromTop) const
{
    std::array<uint8_t, 3> rgb{};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // OpenGL counts rows from the bottom: in a window 48 high, yFromTop 0 reads row 47.
    glReadPixels(x, m_height - 1 - yFromTop, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

std::array<uint8_t, 3> RgbImage::At(int x, int y) const
{
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    return {rgb[at], rgb[at + 1], rgb[at + 2]};
}

namespace {

// Pixels of `channels` bytes each, top row first, saved as a PNG.
bool SavePng(const std::string& hostPath, int width, int height, ILubyte channels, ILenum format,
             const std::vector<uint8_t>& pixels)
{
    ilInit();
    ILuint name = 0;
    ilGenImages(1, &name);
    ilBindImage(name);
    bool ok = ilTexImage(static_cast<ILuint>(width), static_cast<ILuint>(height), 1, channels, format,
                         IL_UNSIGNED_BYTE, const_cast<uint8_t*>(pixels.data())) == IL_TRUE;
    // Follows ilTexImage, which marks the new image as lower-left; otherwise the file would come
    // out upside down.
    ilRegisterOrigin(IL_ORIGIN_UPPER_LEFT);
    // Without this DevIL refuses to save over an existing file.
    ilEnable(IL_FILE_OVERWRITE);
    ok = ok && ilSave(IL_PNG, hostPath.c_str()) == IL_TRUE;
    ilDeleteImages(1, &name);
    return ok;
}

}  // namespace

bool WritePng(const std::string& hostPath, const RgbImage& image)
{
    return SavePng(hostPath, image.width, image.height, 3, IL_RGB, image.rgb);
}

bool WriteRgbaPng(const std::string& hostPath, int width, int height, const std::vector<uint8_t>& rgba)
{
    return SavePng(hostPath, width, height, 4, IL_RGBA, rgba);
}

bool ReadImage(const std::string& hostPath, RgbImage& image)
{
    ilInit();
    ILuint name = 0;
    ilGenImages(1, &name);
    ilBindImage(name);
    bool ok = ilLoadImage(hostPath.c_str()) == IL_TRUE;
    // A failed load leaves `image` untouched, while a failed copy has already changed its size.
    if (ok) {
        image.width = ilGetInteger(IL_IMAGE_WIDTH);
        image.height = ilGetInteger(IL_IMAGE_HEIGHT);
        image.rgb.assign(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3, 0);
        ok = ilCopyPixels(0, 0, 0, static_cast<ILuint>(image.width), static_cast<ILuint>(image.height), 1, IL_RGB,
                          IL_UNSIGNED_BYTE, image.rgb.data()) != 0;
        // The copied rows keep the file's own order, so a bottom-first image is flipped here.
        if (ok && ilGetInteger(IL_IMAGE_ORIGIN) == IL_ORIGIN_LOWER_LEFT) {
            RgbImage flipped = image;
            const size_t row = static_cast<size_t>(image.width) * 3;
            for (int y = 0; y < image.height; ++y)
                std::memcpy(&flipped.rgb[static_cast<size_t>(y) * row],
                            &image.rgb[static_cast<size_t>(image.height - 1 - y) * row], row);
            image = flipped;
        }
    }
    ilDeleteImages(1, &name);
    return ok;
}

RgbImage TwoBands(int width, int height, std::array<uint8_t, 3> top, std::array<uint8_t, 3> bottom)
{
    RgbImage image{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // An odd height gives the spare row to the bottom: of 5 rows, 2 are `top` and 3
            // `bottom`.
            const auto& colour = y < height / 2 ? top : bottom;
            image.rgb.insert(image.rgb.end(), colour.begin(), colour.end());
        }
    return image;
}

size_t PixelsApart(const RgbImage& a, const RgbImage& b, int tolerance)
{
    if (a.width != b.width || a.height != b.height)
        return static_cast<size_t>(std::max(a.width * a.height, b.width * b.height));
    size_t apart = 0;
    for (size_t i = 0; i < a.rgb.size(); i += 3)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(int{a.rgb[i + c]} - int{b.rgb[i + c]}) > tolerance) {
                ++apart;
                // One channel is enough, so a pixel counts once however many of its channels
                // differ.
                break;
            }
    return apart;
}
