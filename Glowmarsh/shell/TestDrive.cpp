/*
 * Turns three optional settings into a repeatable run: a stepped clock, a key script and a limit
 * on what is drawn. Read checks the values and builds the object, and Attach then lends the
 * services pointers to the clock and script stored inside it, which Detach takes back. Each frame
 * needs StepFrame before DrawsFrame, because the frame number is derived from the count of steps.
 */
#include "Glowmarsh/shell/TestDrive.h"

#include "torvStatic/EngineServices.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Runtime/FrameRateController.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <ctime>

std::optional<TestDrive> TestDrive::Read(const char* frameMs, const char* scriptPath, const char* drawnFrames,
                                         std::string& error)
{
    TestDrive drive;
    if (frameMs) {
        uint32_t ms = 0;
        const char* end = frameMs + std::strlen(frameMs);
        // The whole text must be digits: "16ms" parses as 16 but stops at the 'm', so stop differs
        // from end and the value is refused.
        const auto [stop, failure] = std::from_chars(frameMs, end, ms);
        if (failure != std::errc() || stop != end || ms == 0 || ms > kMaxFrameMs) {
            error = std::string(kFrameMsVariable) + "='" + frameMs + "' is not a frame time of 1 to " +
                    std::to_string(kMaxFrameMs) + " ms";
            return std::nullopt;
        }
        drive.m_clock.emplace(ms);
    }
    if (scriptPath) {
        std::string scriptError;
        drive.m_script = InputScript::Load(scriptPath, scriptError);
        if (!drive.m_script) {
            error = std::string(kInputScriptVariable) + ": " + scriptError;
            return std::nullopt;
        }
    }
    if (drawnFrames) {
        if (std::strcmp(drawnFrames, kPicturesOnly) != 0 || !scriptPath) {
            error = std::string(kDrawnFramesVariable) + "='" + drawnFrames + "': only '" + kPicturesOnly +
                    "' is known, and only beside " + kInputScriptVariable;
            return std::nullopt;
        }
        drive.m_picturesOnly = true;
    }
    return drive;
}

std::optional<TestDrive> TestDrive::FromEnvironment(std::string& error)
{
    return Read(std::getenv(kFrameMsVariable), std::getenv(kInputScriptVariable), std::getenv(kDrawnFramesVariable),
                error);
}

void TestDrive::Attach(const EngineServices& services) const
{
    if (m_clock) {
        // The pointer leads into this object's own optional, so moving or destroying the object
        // before Detach would leave it dangling.
        SetTimerClock(&*m_clock);
        services.frameRate.SetFixedFrameMs(m_clock->StepMs());
    }
    if (m_script)
        services.input.FollowScript(&*m_script);
}

void TestDrive::Detach(const EngineServices& services) const
{
    if (m_clock) {
        SetTimerClock(nullptr);
        services.frameRate.SetFixedFrameMs(0);
    }
    if (m_script)
        services.input.FollowScript(nullptr);
}

void TestDrive::StepFrame()
{
    if (m_clock)
        m_clock->Step();
    ++m_framesStepped;
}

// The script's frames count from the first frame stepped, as the input device reads them.
bool TestDrive::DrawsFrame(const InputDevice& input) const
{
    if (!m_picturesOnly || !m_script)
        return true;
    // The count is one ahead of the script's numbering: after the third step it is 3 and the frame
    // is 2. Zero is kept apart because subtracting from it would wrap to 4294967295.
    const uint32_t frame = m_framesStepped == 0 ? 0 : m_framesStepped - 1;
    return frame >= m_script->LastFrame() || input.IsKeyDown(InputDevice::kActionScreenshot);
}

void TestDrive::SeedRandom() const
{
    if (m_clock) {
        std::srand(kReplaySeed);
        return;
    }
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    std::srand(static_cast<unsigned>(std::rand() % 1000000));
}
