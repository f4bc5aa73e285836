/*
 * Starts the game on a level with a timed key script and turns the pictures it leaves into pixel
 * counts. Both forms of PlayScripted go through StartScripted, which puts the script and the
 * request into the installation folder before the launch, and then focus the window. Screenshot
 * polls that folder for one numbered PNG, and Screenshots gathers a run of them for the static
 * counters to compare. m_drawn is read only at the start, so a test has to set it earlier.
 */
#include "e2e/PlayedLevel.h"
#include "BuildPaths.h"
#include "Handover/SessionRequest.h"

#include <png.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "e2e/UndrawnGame.h"
#include "support/HangBound.h"
#include "support/WaitUntil.h"

namespace fs = std::filesystem;

PlayedLevel::PlayedLevel() : GameRun({"UI", "Levels", "Models", "Images", "Sound"}, "[Sound]\r\nVolume=0\r\n") {}

void PlayedLevel::SetUp()
{
    GameRun::SetUp();
    // A skip inside the base's SetUp returns only from that function, so it has to be asked for
    // here.
    if (IsSkipped())
        return;
    if (std::system("command -v xdotool >/dev/null") != 0)
        GTEST_SKIP() << "xdotool is not installed";
    // Without its camera file a demo level opens on the road at once, not with its
    // fly-over (which has a test of its own).
    fs::remove(m_install / "Data/Levels/Level01_FlyOver.cam");
}

bool PlayedLevel::PlayScripted(const std::string& level, const std::string& script, int frameMs)
{
    return StartScripted(level, script, frameMs) && FocusWindow();
}

bool PlayedLevel::PlayScripted(const SessionRequest& request, const std::string& script, int frameMs)
{
    return StartScripted(request, script, frameMs) && FocusWindow();
}

bool PlayedLevel::StartScripted(const std::string& level, const std::string& script, int frameMs)
{
    SessionRequest request;
    request.sessionFile = level;
    return StartScripted(request, script, frameMs);
}

bool PlayedLevel::StartScripted(const SessionRequest& request, const std::string& script, int frameMs)
{
    m_install.Write("input.txt", script);
    Environment drive = {{"GLOWMARSH_FRAME_MS", std::to_string(frameMs)},
                         {"GLOWMARSH_INPUT_SCRIPT", (m_install / "input.txt").string()}};
    // Drawn::Nothing passes both tests and sets both variables, Pictures sets the first alone and
    // EveryFrame neither.
    if (m_drawn != Drawn::EveryFrame)
        drive.emplace_back("GLOWMARSH_DRAWN_FRAMES", "pictures");
    if (m_drawn == Drawn::Nothing)
        drive.emplace_back(undrawn_game::kVariable, undrawn_game::kValue);
    // The request goes first: when it cannot be written, no game is started.
    return WriteRequest(request) && StartGame(m_game, drive);
}

std::optional<Capture> PlayedLevel::Screenshot(int number, std::chrono::milliseconds timeout) const
{
    char name[64];
    // The number is padded to four digits, so 7 reads ScreenShot0007.png.
    std::snprintf(name, sizeof name, "ScreenShots/ScreenShot%.4d.png", number);
    const std::string path = (m_install / name).string();
    Capture capture;
    // A picture still being written does not read whole; the next look may.
    const bool read = WaitUntil([&] {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&image, path.c_str()))
            return false;
        // Set before the size is asked for, since PNG_IMAGE_SIZE follows the format: three bytes a
        // pixel, 921600 for 640 x 480.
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
    // Waiting for the last picture first spends `timeout` once instead of once for each picture.
    if (count <= 0 || !Screenshot(count - 1, timeout))
        return pictures;
    for (int number = 0; number < count; ++number) {
        std::optional<Capture> picture = Screenshot(number, HangBound::OneWait());
        // One missing picture empties the result, so an index into it always equals the picture's
        // number.
        if (!picture)
            return {};
        pictures.push_back(std::move(*picture));
    }
    return pictures;
}

void PlayedLevel::Keep(const Capture& capture, const std::string& name) const
{
    const fs::path folder(GLOWMARSH_SCREENSHOT_DIR);
    std::error_code error;
    // The error code keeps a folder that cannot be made from throwing; the picture is then simply
    // not kept.
    fs::create_directories(folder, error);
    std::ofstream out(folder / (m_capturePrefix + name + ".ppm"), std::ios::binary);
    out << "P6\n" << capture.width << " " << capture.height << "\n255\n";
    out.write(reinterpret_cast<const char*>(capture.rgb.data()), static_cast<std::streamsize>(capture.rgb.size()));
}

int PlayedLevel::Count(const Capture& c, int x0, int y0, int x1, int y1, bool (*test)(const uint8_t*))
{
    int count = 0;
    // The right and bottom edges are exclusive and the rectangle is clipped to the capture, so an
    // empty capture counts 0.
    for (int y = std::max(y0, 0); y < std::min(y1, c.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, c.width); ++x)
            count += test(c.At(x, y)) ? 1 : 0;
    return count;
}

int PlayedLevel::LivesDigitApart(const Capture& before, const Capture& after)
{
    const auto white = [](const uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
    int apart = 0;
    // This rectangle is not clipped: both captures must be at least 75 pixels wide and 70 high.
    for (int y = 10; y < 70; ++y)
        for (int x = 10; x < 75; ++x)
            apart += white(before.At(x, y)) != white(after.At(x, y)) ? 1 : 0;
    return apart;
}

size_t PlayedLevel::PixelsApart(const Capture& a, const Capture& b, int x0, int y0, int x1, int y1)
{
    // Captures of different sizes count as different all over, whatever rectangle was asked for.
    if (a.width != b.width || a.height != b.height)
        return static_cast<size_t>(kWidth) * kHeight;
    size_t apart = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, a.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, a.width); ++x) {
            const uint8_t* p = a.At(x, y);
            const uint8_t* q = b.At(x, y);
            // A channel may differ by 24 and still match: 100 against 124 is equal, against 125
            // apart. A pixel counts once however many channels differ.
            apart += (std::abs(p[0] - q[0]) > 24 || std::abs(p[1] - q[1]) > 24 || std::abs(p[2] - q[2]) > 24) ? 1 : 0;
        }
    return apart;
}

bool PlayedLevel::IsSand(const uint8_t* p)
{
    // Whole-number form of blue below 62 % of red: at red 200, blue 123 passes (12300 < 12400) and
    // 124 does not. Very dark pixels are left out by the first test.
    return p[0] > 40 && p[2] * 100 < p[0] * 62 && p[1] > p[2] && p[0] > p[1];
}
