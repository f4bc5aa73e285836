#include "Platform/UserStateFolder.h"

#include "support/InstallationFolder.h"
#include "support/ScopedVariable.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

// Its own namespace: the unity batch compiles it beside the other platform tests.
namespace user_state_folder_test {
namespace {

// XDG_STATE_HOME names the folder when it is absolute; else HOME's .local/state does, as
// the XDG rules say; with neither, there is none.
TEST(UserStateFolder, FollowsTheXdgRules)
{
    struct Case {
        const char* what;
        const char* stateHome;
        const char* home;
        std::optional<std::string> folder;
    };
    const Case cases[] = {
        {"XDG_STATE_HOME", "/var/state/ann", "/home/ann", "/var/state/ann/prog"},
        {"XDG_STATE_HOME with a slash at its end", "/var/state/ann//", "/home/ann", "/var/state/ann/prog"},
        {"no XDG_STATE_HOME", nullptr, "/home/ann", "/home/ann/.local/state/prog"},
        {"an empty XDG_STATE_HOME", "", "/home/ann/", "/home/ann/.local/state/prog"},
        {"a relative XDG_STATE_HOME", "state", "/home/ann", "/home/ann/.local/state/prog"},
        {"HOME the root", nullptr, "/", "/.local/state/prog"},
        {"neither", nullptr, nullptr, std::nullopt},
        {"a relative HOME", nullptr, "ann", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScopedVariable stateHome("XDG_STATE_HOME", c.stateHome);
        const ScopedVariable home("HOME", c.home);
        EXPECT_EQ(UserStateFolder("prog"), c.folder);
    }
}

// One installation folder reached through a link is the folder itself.
TEST(UserStateFolder, TheInstallationFolderIsItsOwnPathThroughALink)
{
    const TempFolder parent;
    const InstallationFolder install(parent.Path());
    const std::filesystem::path link = parent / "link";
    std::filesystem::create_directory_symlink(install.Path(), link);
    const std::string real = std::filesystem::canonical(install.Path()).string();
    EXPECT_EQ(InstallationFolderPath(), real);
    std::filesystem::current_path(link);
    EXPECT_EQ(InstallationFolderPath(), real);
    std::filesystem::current_path(install.Path());
}

}  // namespace
}  // namespace user_state_folder_test
