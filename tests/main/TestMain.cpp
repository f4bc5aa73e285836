// The main of every test program: GoogleTest's, with the sanitizer build's leak check
// taken when the tests are over and before the program's exit handlers run.
//
// LeakSanitizer's own check runs last among the exit handlers, while Mesa's software
// driver and the window library are tearing their threads down; stopping every thread
// while one of them is on its way out can crash the checker ("Tracer caught signal 11")
// after every test has passed. Checked here, the program's threads are all still idle.
#include <gtest/gtest.h>

// GCC names an AddressSanitizer build by a macro, clang by a feature.
#if defined(__SANITIZE_ADDRESS__)
#define TEST_MAIN_CHECKS_LEAKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TEST_MAIN_CHECKS_LEAKS 1
#endif
#endif

#if defined(TEST_MAIN_CHECKS_LEAKS)
#include <sanitizer/lsan_interface.h>
#endif

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
#if defined(TEST_MAIN_CHECKS_LEAKS)
    // Reports what leaked and ends the program with the sanitizer's exit code; the check
    // at exit is then skipped.
    __lsan_do_leak_check();
#endif
    return result;
}
