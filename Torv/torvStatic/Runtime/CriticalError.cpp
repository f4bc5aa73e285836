/*
 * Sends a failure to a message box when the level is 1 and to stderr otherwise.
 */
#include "torvStatic/Runtime/CriticalError.h"

#include "Platform/MessageBox.h"

#include <cstdio>
#include <string>

namespace {
constexpr std::string_view kSupportText = "Please Contact Quillon Software support.";
constexpr std::string_view kShutdownText = "The application will now shutdown.";
constexpr size_t kBoxTextLimit = 255;  // the box text was built in 256 bytes with its NUL
}  // namespace

void ReportCriticalError(double timeStampMs, uint8_t level, int32_t number1, int32_t number2,
                         std::string_view source, std::string_view operation, std::string_view message)
{
    if (level != 1) {
        // Source and operation are copied because %s needs a terminating NUL, which a string_view
        // does not promise; the message is printed by its length instead.
        std::fprintf(stderr, "%s::%s (%d, %d, level %d, %.0f ms): %.*s\n", std::string(source).c_str(),
                     std::string(operation).c_str(), number1, number2, level, timeStampMs,
                     static_cast<int>(message.size()), message.data());
        return;
    }
    std::string text(message);
    text.append("\n\n").append(kSupportText).append("\n\n").append(kShutdownText);
    // The added lines take 78 characters, so a message longer than 177 starts to cost the end of
    // the shutdown line.
    if (text.size() > kBoxTextLimit)
        text.resize(kBoxTextLimit);
    MessageBox::Show("CRITICAL ERROR", text, MessageBox::Icon::Error);
}
