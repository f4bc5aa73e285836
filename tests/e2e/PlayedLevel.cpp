#include "e2e/PlayedLevel.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "BuildPaths.h"
#include "Handover/SessionRequest.h"
#include "e2e/HudProbe.h"
#include "support/WaitUntil.h"

namespace fs = std::filesystem;

void PlayedLevel::SetUp()
{
    if (m_display.Name().empty() || !m_x11.Connected())
        GTEST_SKIP() << "Xvfb could not be started";
    if (std::system("command -v xdotool >/dev/null") != 0)
        GTEST_SKIP() << "xdotool is not installed";
    fs::create_directories(m_install / "run");
    fs::create_directories(m_install / "Data/Profiles");
    m_install.Write("Data/config/Settings.ini",
                    "[Video]\r\nWidth=640\r\nHeight=480\r\nWindowType=Window\r\n[Sound]\r\nVolume=0\r\n");
    const fs::path demo(GLOWMARSH_INSTALL_DIR);
    for (const char* folder : {"UI", "Levels", "Models", "Images", "Sound"})
        if (fs::exists(demo / "Data" / folder))
            fs::copy(demo / "Data" / folder, m_install / "Data" / folder, fs::copy_options::recursive);
    fs::copy_file(demo / "Data.ccf", m_install / "Data.ccf");
    // Without its camera file a demo level opens on the road at once, not with its
    // fly-over (which has a test of its own).
    fs::remove(m_install / "Data/Levels/Level01_FlyOver.cam");
}

void PlayedLevel::TearDown()
{
    if (m_game.Pid() > 0)
        Xdotool("keydown alt keydown F4 keyup F4 keyup alt");
    m_game.WaitExit(10000);
}

bool PlayedLevel::Play(const std::string& level)
{
    return StartGame(level, {}) && FocusWindow();
}

bool PlayedLevel::PlayScripted(const std::string& level, const std::string& script, int frameMs)
{
    return StartScripted(level, script, frameMs) && FocusWindow();
}

bool PlayedLevel::StartScripted(const std::string& level, const std::string& script, int frameMs)
{
    m_install.Write("input.txt", script);
    return StartGame(level, {{"GLOWMARSH_FRAME_MS", std::to_string(frameMs)},
                             {"GLOWMARSH_INPUT_SCRIPT", (m_install / "input.txt").string()}});
}

std::optional<Capture> PlayedLevel::Screenshot(int number, std::chrono::milliseconds timeout) const
{
    char name[64];
    std::snprintf(name, sizeof name, "ScreenShots/ScreenShot%.4d.png", number);
    const std::string path = (m_install / name).string();
    Capture capture;
    // A picture still being written does not read whole; the next look may.
    const bool read = WaitUntil([&] {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&image, path.c_str()))
            return false;
        image.format = PNG_FORMAT_RGB;
        capture.width = static_cast<int>(image.width);
        capture.height = static_cast<int>(image.height);
        capture.rgb.assign(PNG_IMAGE_SIZE(image), 0);
        return png_image_finish_read(&image, nullptr, capture.rgb.data(), 0, nullptr) != 0;
    }, timeout, std::chrono::milliseconds(100));
    if (!read)
        return std::nullopt;
    return capture;
}

std::vector<Capture> PlayedLevel::Screenshots(int count, std::chrono::milliseconds timeout) const
{
    std::vector<Capture> pictures;
    if (count <= 0 || !Screenshot(count - 1, timeout))
        return pictures;
    for (int number = 0; number < count; ++number) {
        std::optional<Capture> picture = Screenshot(number, std::chrono::seconds(5));
        if (!picture)
            return {};
        pictures.push_back(std::move(*picture));
    }
    return pictures;
}

bool PlayedLevel::StartGame(const std::string& level, const std::vector<std::pair<std::string, std::string>>& drive)
{
    SessionRequest request;
    request.sessionFile = level;
    const auto bytes = request.Encode();
    if (!bytes)
        return false;
    m_install.Write("Data/Profiles/temp.tmp", std::string(bytes->begin(), bytes->end()));
    std::vector<std::pair<std::string, std::string>> environment = {{"XDG_RUNTIME_DIR", (m_install / "run").string()},
                                                                     {"DISPLAY", m_display.Name()},
                                                                     {"TORV_BOX_ANSWER", "no"},
                                                                     {"ASAN_OPTIONS", "detect_leaks=0"}};
    environment.insert(environment.end(), drive.begin(), drive.end());
    return m_game.Start(std::string(GLOWMARSH_INSTALL_DIR) + "/Glowmarsh", m_install.Path().string(), environment,
                        (m_install / "stderr.txt").string());
}

bool PlayedLevel::FocusWindow()
{
    const auto window = m_x11.WaitForWindow(m_game.Pid(), 30000);
    if (!window)
        return false;
    m_window = *window;
    return Xdotool("windowfocus --sync " + std::to_string(m_window)) == 0;
}

void PlayedLevel::StartPlaying(Capture& moved, const std::string& level)
{
    ASSERT_TRUE(Play(level)) << Stderr();
    ASSERT_TRUE(WaitUntil([&] { return m_x11.PixelsNear(m_window, 89, 25, 115, 12) > 40000; },
                          std::chrono::seconds(30), std::chrono::milliseconds(100)))
        << "objectives screen" << Stderr();
    ASSERT_TRUE(WaitUntil([&] {
        Hold("j", 250);
        return SandBelow(Grab()) > 20000;
    }, std::chrono::seconds(30), std::chrono::milliseconds(500))) << "the road under the camera";
    ASSERT_TRUE(AtRest()) << "the camera never came to rest";
    ASSERT_TRUE(WaitUntil([&] {
        const Capture before = Grab();
        Hold("w", 120);
        moved = Grab();
        return PixelsApart(before, moved) > 4000;
    }, std::chrono::seconds(20), std::chrono::milliseconds(200))) << "the controls never came";
}

int PlayedLevel::Xdotool(const std::string& arguments) const
{
    return std::system(("DISPLAY=" + m_display.Name() + " xdotool " + arguments).c_str());
}

void PlayedLevel::Hold(const std::string& key, int ms) const
{
    Xdotool("keydown " + key);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    Xdotool("keyup " + key);
}

void PlayedLevel::Walk(std::initializer_list<RouteStep> route) const
{
    for (const RouteStep& step : route) {
        if (step.key)
            Hold(step.key, step.ms);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(step.ms));
    }
}

Capture PlayedLevel::Grab() const
{
    Capture capture;
    Display* display = XOpenDisplay(m_display.Name().c_str());
    if (!display)
        return capture;
    if (XImage* image = XGetImage(display, m_window, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap)) {
        capture.width = kWidth;
        capture.height = kHeight;
        capture.rgb.resize(static_cast<size_t>(kWidth * kHeight * 3));
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                uint8_t* out = &capture.rgb[static_cast<size_t>((y * kWidth + x) * 3)];
                out[0] = static_cast<uint8_t>(pixel >> 16);
                out[1] = static_cast<uint8_t>(pixel >> 8);
                out[2] = static_cast<uint8_t>(pixel);
            }
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return capture;
}

void PlayedLevel::Keep(const Capture& capture, const std::string& name) const
{
    const fs::path folder(GLOWMARSH_SCREENSHOT_DIR);
    std::error_code error;
    fs::create_directories(folder, error);
    std::ofstream out(folder / (m_capturePrefix + name + ".ppm"), std::ios::binary);
    out << "P6\n" << capture.width << " " << capture.height << "\n255\n";
    out.write(reinterpret_cast<const char*>(capture.rgb.data()), static_cast<std::streamsize>(capture.rgb.size()));
}

bool PlayedLevel::AtRest() const
{
    return WaitUntil([&] {
        const Capture a = Grab();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return PixelsApart(a, Grab(), kWidth / 5, kHeight / 2, kWidth * 4 / 5, kHeight) < 2500;
    }, std::chrono::seconds(15), std::chrono::milliseconds(50));
}

int PlayedLevel::Count(const Capture& c, int x0, int y0, int x1, int y1, bool (*test)(const uint8_t*))
{
    int count = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, c.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, c.width); ++x)
            count += test(c.At(x, y)) ? 1 : 0;
    return count;
}

size_t PlayedLevel::PixelsApart(const Capture& a, const Capture& b, int x0, int y0, int x1, int y1)
{
    if (a.width != b.width || a.height != b.height)
        return static_cast<size_t>(kWidth) * kHeight;
    size_t apart = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, a.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, a.width); ++x) {
            const uint8_t* p = a.At(x, y);
            const uint8_t* q = b.At(x, y);
            apart += (std::abs(p[0] - q[0]) > 24 || std::abs(p[1] - q[1]) > 24 || std::abs(p[2] - q[2]) > 24) ? 1 : 0;
        }
    return apart;
}

bool PlayedLevel::IsSand(const uint8_t* p)
{
    return p[0] > 40 && p[2] * 100 < p[0] * 62 && p[1] > p[2] && p[0] > p[1];
}

bool PlayedLevel::Exists(const std::string& relative) const
{
    return fs::exists(m_install / relative);
}

std::string PlayedLevel::Stderr() const
{
    std::ifstream in(m_install / "stderr.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

double PlayedLevel::Compass() const
{
    return HudProbe::CompassDegrees(HudProbe::Live(m_x11, m_window));
}

bool PlayedLevel::TurnToCompass(double degrees) const
{
    return HudProbe::TurnToCompass(m_x11, m_window, degrees, [this](const std::string& key, int ms) { Hold(key, ms); });
}
