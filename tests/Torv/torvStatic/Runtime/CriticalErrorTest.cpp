// ReportCriticalError: what the player is shown, and when.
#include "torvStatic/Runtime/CriticalError.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Reported(uint8_t level, const std::string& message)
{
    // The message box text and the log line both come out on stderr here, so one capture serves
    // every level. The call returns even at level 1, although its text announces a shutdown.
    testing::internal::CaptureStderr();
    ReportCriticalError(0.0, level, 2, 20, "BitmapTexture", "Load", message);
    return testing::internal::GetCapturedStderr();
}

TEST(CriticalError, Level1ShowsTheMessageWithTheSupportTextInAtMost255Bytes)
{
    EXPECT_EQ(Reported(1, "Disk on fire"),
              "[CRITICAL ERROR] Disk on fire\n\nPlease Contact Quillon Software support.\n\n"
              "The application will now shutdown.\n");
    const std::string longMessage(300, 'x');
    // The limit covers message and support text together but not the prefix, so 300 letters fill
    // all 255 bytes and the support text is lost.
    EXPECT_EQ(Reported(1, longMessage), "[CRITICAL ERROR] " + std::string(255, 'x') + "\n");
}

TEST(CriticalError, OtherLevelsShowNoBox)
{
    const std::string log = Reported(2, "Texture Exporter has not been set");
    EXPECT_EQ(log.find("[CRITICAL ERROR]"), std::string::npos);
    EXPECT_NE(log.find("Texture Exporter has not been set"), std::string::npos) << "but leave a line in the log";
}

}  // namespace
