// The high-score service's answers: the bytes as a response body, read as the launcher
// reads a registration's and a sending's answer. The answer line never holds more than
// its capacity nor a carriage return, and the records a sending's answer names are the
// line's whole groups of eight characters.
#include "Launcher/ServiceAnswer.h"
#include "fuzz/FuzzBodies.h"
#include "fuzz/FuzzMovie.h"

#include <string>
#include <string_view>

void FuzzServiceAnswer(std::span<const uint8_t> bytes)
{
    const std::string_view body(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::string line = service_answer::FirstLine(body);
    RequireFuzz(line.size() <= service_answer::kMaxLineLength, "an answer line past its capacity");
    RequireFuzz(line.find('\r') == std::string::npos, "a carriage return kept in an answer line");
    static_cast<void>(service_answer::AcceptsRegistration(line));
    RequireFuzz(service_answer::NamedRecords(line).size() == line.size() / 8, "records named apart from the line");
}
