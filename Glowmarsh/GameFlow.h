#pragma once
#include <cstdint>
#include <string>

class GameWindow;
struct EngineServices;

// Runs the one play session of a run, from the launcher's request to its result.
//
// Placeholder until the game-flow issue: it takes the request values and finishes
// its session on the first frame with result 1 (victory), taking a screenshot first
// when the screenshot key is down.
class GameFlow {
public:
    void SetSessionFileName(const std::string& name) { m_sessionFile = name.substr(0, 63); }
    void SetCarriedPoints(int32_t points) { m_carriedPoints = points; }
    void SetBronzeThreshold(int32_t score) { m_bronze = score; }
    void SetSilverThreshold(int32_t score) { m_silver = score; }
    void SetGoldThreshold(int32_t score) { m_gold = score; }
    void SetGreenThreshold(int32_t score) { m_green = score; }
    void SetWindow(GameWindow* window) { m_window = window; }
    void SetScreenSize(int width, int height);
    void SetLevelStarted(bool started) { m_levelStarted = started; }

    void SetResult(int8_t result) { m_result = result; }
    int8_t GetResult() const { return m_result; }
    bool IsDone() const { return m_done; }

    void StartSession(const EngineServices& services);
    void RunFrame(const EngineServices& services);
    void EndSession(const EngineServices& services);

    const std::string& SessionFileName() const { return m_sessionFile; }
    int32_t CarriedPoints() const { return m_carriedPoints; }

private:
    std::string m_sessionFile;
    int32_t m_carriedPoints = 0;
    int32_t m_bronze = 0;
    int32_t m_silver = 0;
    int32_t m_gold = 0;
    int32_t m_green = 0;
    GameWindow* m_window = nullptr;  // borrowed from the shell
    int m_screenWidth = 800;
    int m_screenHeight = 600;
    bool m_levelStarted = false;
    int8_t m_result = 0;
    bool m_done = false;
};
