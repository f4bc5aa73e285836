/*
 * Asks the X server about windows, pointer and pixels over one connection, which the constructor
 * opens and the destructor closes. Nothing learnt about a window is kept between calls, so each
 * answer is as fresh as its request. Waiting for a window is repeated searching by process id; the
 * pixel methods first ask for the window's current size, then fetch one image and read it on the
 * client's side. Without a connection the queries give zeros or nothing, and a close request does
 * nothing.
 */
#include "e2e/X11Probe.h"

#include <algorithm>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <thread>

namespace {

// Windows come and go while we look (the game's own closing, for one): an error
// about a window that has just gone is expected, not fatal.
int IgnoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

}  // namespace

X11Probe::X11Probe(const char* displayName) : m_display(XOpenDisplay(displayName))
{
    // The handler belongs to the whole process, not to this connection. Xlib's default one ends
    // the program on a protocol error; with this one the failing call returns and its result
    // tells.
    XSetErrorHandler(IgnoreErrors);
}

X11Probe::~X11Probe()
{
    if (m_display)
        XCloseDisplay(m_display);
}

void X11Probe::ScreenSize(int& width, int& height) const
{
    width = height = 0;
    if (!m_display)
        return;
    width = DisplayWidth(m_display, DefaultScreen(m_display));
    height = DisplayHeight(m_display, DefaultScreen(m_display));
}

std::optional<unsigned long> X11Probe::FindWindow(pid_t pid) const
{
    if (!m_display)
        return std::nullopt;
    // True means the atom is looked up but not created. None says that no client has named this
    // property on the server yet, so no window can carry it.
    const Atom pidAtom = XInternAtom(m_display, "_NET_WM_PID", True);
    if (pidAtom == None)
        return std::nullopt;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // Lists only the direct children of the root, in stacking order from the bottom up, so the
    // lowest matching window wins.
    if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
        return std::nullopt;
    std::optional<unsigned long> found;
    for (unsigned int i = 0; i < count && !found; ++i) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        // Success alone is not enough: a window without the property also gives Success, with no
        // data.
        if (XGetWindowProperty(m_display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                               &after, &data) == Success && data) {
            // Xlib hands over 32-bit items as longs, 8 bytes each on 64-bit systems, hence the
            // read through unsigned long.
            if (items == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid) {
                XWindowAttributes attributes{};
                // A process may own windows it never shows; only one that is mapped, with its
                // ancestors mapped too, counts.
                if (XGetWindowAttributes(m_display, children[i], &attributes) && attributes.map_state == IsViewable)
                    found = children[i];
            }
            XFree(data);
        }
    }
    if (children)
        XFree(children);
    return found;
}

std::optional<unsigned long> X11Probe::WaitForWindow(pid_t pid, int timeoutMs) const
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The deadline is tested before each look, so a timeout of 0 returns nothing without looking
    // once.
    while (std::chrono::steady_clock::now() < deadline) {
        if (auto window = FindWindow(pid))
            return window;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

X11Probe::Geometry X11Probe::GeometryOf(unsigned long window) const
{
    Geometry geometry;
    XWindowAttributes attributes{};
    // A window that has gone leaves the geometry all zero, which the pixel methods then treat as
    // having no pixels.
    if (m_display && XGetWindowAttributes(m_display, window, &attributes)) {
        Window child = 0;
        // The attributes give a position relative to the parent window; translating the window's
        // own corner (0, 0) to the root gives it on the screen.
        XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &geometry.x, &geometry.y, &child);
        geometry.width = attributes.width;
        geometry.height = attributes.height;
    }
    return geometry;
}

std::optional<X11Probe::Point> X11Probe::Pointer() const
{
    Window root = 0, child = 0;
    Point at;
    int windowX = 0, windowY = 0;
    unsigned int buttons = 0;
    // Also false when the pointer is on another screen than the root asked about.
    if (!m_display || !XQueryPointer(m_display, DefaultRootWindow(m_display), &root, &child, &at.x, &at.y, &windowX,
                                     &windowY, &buttons))
        return std::nullopt;
    return at;
}

namespace {

// Counts the pixels of an image the X server sent that `accept` takes by colour. The
// usual 32-bit true colour is read straight from the image's bytes: a test that waits
// for a screen looks at a whole window ten times a second, and a call into Xlib per
// pixel would cost more than the game it waits for draws.
template <typename Accept>
int CountAccepted(XImage& image, int width, int height, Accept&& accept)
{
    // All of these must hold for the byte offsets below to be right; any other layout goes through
    // XGetPixel, which heeds the image's depth and byte order.
    const bool direct = image.bits_per_pixel == 32 && image.byte_order == LSBFirst && image.red_mask == 0xff0000
                        && image.green_mask == 0xff00 && image.blue_mask == 0xff;
    int count = 0;
    for (int y = 0; y < height; ++y) {
        // Rows are stepped by bytes_per_line, since a row may be padded beyond its pixels.
        const auto* row =
            reinterpret_cast<const uint8_t*>(image.data) + static_cast<ptrdiff_t>(y) * image.bytes_per_line;
        for (int x = 0; x < width; ++x) {
            if (direct) {
                const uint8_t* pixel = row + 4 * x;  // blue, green, red, unused
                count += accept(pixel[2], pixel[1], pixel[0]) ? 1 : 0;
                continue;
            }
            const unsigned long pixel = XGetPixel(&image, x, y);
            count += accept(static_cast<int>((pixel & image.red_mask) >> 16),
                            static_cast<int>((pixel & image.green_mask) >> 8),
                            static_cast<int>(pixel & image.blue_mask))
                         ? 1
                         : 0;
        }
    }
    return count;
}

}  // namespace

template <typename Accept>
int X11Probe::CountIn(unsigned long window, const Geometry& area, Accept&& accept) const
{
    const Geometry geometry = GeometryOf(window);
    // Clips the area to the window, as the server refuses a rectangle reaching outside it. In a
    // 640x480 window, an area at (-5, 10) of 20x20 becomes x 0 to 15 and y 10 to 30: 15x20 pixels
    // are looked at.
    const int x0 = std::max(area.x, 0), y0 = std::max(area.y, 0);
    const int x1 = std::min(area.x + area.width, geometry.width), y1 = std::min(area.y + area.height, geometry.height);
    if (!m_display || x1 <= x0 || y1 <= y0)
        return 0;
    XImage* image = XGetImage(m_display, window, x0, y0, static_cast<unsigned>(x1 - x0),
                              static_cast<unsigned>(y1 - y0), AllPlanes, ZPixmap);
    if (!image)
        return 0;
    const int count = CountAccepted(*image, x1 - x0, y1 - y0, accept);
    XDestroyImage(image);
    return count;
}

int X11Probe::PixelsNear(unsigned long window, int r, int g, int b, int tolerance) const
{
    const Geometry geometry = GeometryOf(window);
    // The tolerance is inclusive: with 0 only the exact colour counts, with 2 a red of 89 takes 87
    // to 91.
    return CountIn(window, {0, 0, geometry.width, geometry.height}, [&](int pr, int pg, int pb) {
        return std::abs(pr - r) <= tolerance && std::abs(pg - g) <= tolerance && std::abs(pb - b) <= tolerance;
    });
}

int X11Probe::CountPixels(unsigned long window, const Geometry& area,
                          const std::function<bool(int r, int g, int b)>& accept) const
{
    return CountIn(window, area, accept);
}

std::vector<uint32_t> X11Probe::Pixels(unsigned long window, const Geometry& area) const
{
    const Geometry geometry = GeometryOf(window);
    // Refused rather than clipped, unlike the counting methods: a result that is not empty has
    // exactly width * height entries, so a caller can find (x, y) at y * width + x.
    if (!m_display || area.x < 0 || area.y < 0 || area.width <= 0 || area.height <= 0 ||
        area.x + area.width > geometry.width || area.y + area.height > geometry.height)
        return {};
    XImage* image = XGetImage(m_display, window, area.x, area.y, static_cast<unsigned>(area.width),
                              static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
    if (!image)
        return {};
    std::vector<uint32_t> pixels;
    pixels.reserve(static_cast<size_t>(area.width) * static_cast<size_t>(area.height));
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // The masks drop the unused top byte: 0xff0d1224 is stored as 0x0d1224.
            pixels.push_back(static_cast<uint32_t>(((pixel & image->red_mask) >> 16) << 16 |
                                                   ((pixel & image->green_mask) >> 8) << 8 |
                                                   (pixel & image->blue_mask)));
        }
    XDestroyImage(image);
    return pixels;
}

void X11Probe::RequestClose(unsigned long window) const
{
    if (!m_display)
        return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    // The protocol's name goes in the first item and a timestamp in the second, as window managers
    // send it.
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window, whatever events it selected.
    XSendEvent(m_display, window, False, NoEventMask, &event);
    XSync(m_display, False);  // the server has passed it on once this returns
}
