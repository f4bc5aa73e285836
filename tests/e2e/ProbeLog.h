#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include "support/HangBound.h"

// The line log a test-only probe program writes as it runs, read by the test while it
// grows: each wait looks only past what earlier waits have already matched.
class ProbeLog {
public:
    explicit ProbeLog(std::filesystem::path file) : m_file(std::move(file)) {}

    std::string Text() const
    {
        std::ifstream in(m_file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Where the next wait starts looking.
    size_t Seen() const { return m_seen; }

    // Waits up to 10 s until `line` stands as a whole line past what was seen.
    bool WaitForLine(const std::string& line)
    {
        const auto deadline = std::chrono::steady_clock::now() + HangBound::OneWait();
        while (std::chrono::steady_clock::now() < deadline) {
            const std::string log = Text();
            const size_t found = log.find(line + "\n", m_seen);
            if (found != std::string::npos && (found == 0 || log[found - 1] == '\n')) {
                m_seen = found + line.size() + 1;
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ADD_FAILURE() << "no line \"" << line << "\" in:\n" << Text();
        return false;
    }

private:
    std::filesystem::path m_file;
    size_t m_seen = 0;
};
