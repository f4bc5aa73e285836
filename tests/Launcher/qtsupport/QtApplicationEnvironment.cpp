// The launcher's window and control tests run in one Qt application on Qt's offscreen
// platform: no X server, no window manager, the same pixels on every machine. The
// application lives from before the first test to after the last; listing the tests
// makes none. Linked as an object library into each launcher GUI test program.
#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

class QtApplicationEnvironment final : public testing::Environment {
public:
    void SetUp() override
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // The tests answer the launcher's boxes themselves, as a player would: the
        // headless switch of test.sh would keep them from showing.
        unsetenv("TORV_BOX_ANSWER");
        m_application = std::make_unique<QApplication>(m_argc, m_argv);
    }
    void TearDown() override { m_application.reset(); }

private:
    int m_argc = 1;
    char m_name[24] = "launcher_qt_tests";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_application;
};

// Registered before main runs; gtest owns the environment.
[[maybe_unused]] testing::Environment* const kQtApplication =
    testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace
