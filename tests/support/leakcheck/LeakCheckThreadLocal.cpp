// The test build's leak check, under the options test.sh gives every program, on a thread
// whose thread-local block of a library loaded at run time lies 16 bytes past a page
// boundary: the place where this compiler's runtime, when it follows each block, reads
// an old C library's header before the block and takes the allocator's bookkeeping for the
// block's bounds. Its tracer then crashed ("Tracer caught signal 11"), failing a test
// program whose tests had all passed. Threads are started, one at a time, until one's
// block lies there; that thread is kept alive through the check.
//
//   leak_check_thread_local <the library>   -> 0 once the check has run and come back
#include <sanitizer/lsan_interface.h>

#include <dlfcn.h>

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <thread>

namespace {

using BlockFunction = char* (*)();

constexpr std::uintptr_t kPageSize = 4096;
constexpr std::uintptr_t kOldHeaderSize = 16;
// The library's blocks come from one size class of the allocator, whose places meet a
// page's sixteenth byte within a few hundred blocks.
constexpr int kMostThreads = 20000;

// One thread's block, told to the main thread; a thread whose block lies where the check
// once crashed waits until the check is over.
class BlockProbe {
public:
    explicit BlockProbe(BlockFunction block) : m_block(block) {}

    // Starts a thread; true when its block lies on the place, the thread then kept.
    bool ThreadMeetsThePlace()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_told = false;
        }
        std::thread thread([this] { Report(); });
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_told; });
        if (m_onThePlace) {
            m_kept = std::move(thread);
            return true;
        }
        lock.unlock();
        thread.join();
        return false;
    }

    void Release()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_released = true;
        }
        m_changed.notify_all();
        if (m_kept.joinable())
            m_kept.join();
    }

private:
    void Report()
    {
        const auto at = reinterpret_cast<std::uintptr_t>(m_block());
        std::unique_lock lock(m_mutex);
        m_onThePlace = at % kPageSize == kOldHeaderSize;
        m_told = true;
        m_changed.notify_all();
        if (m_onThePlace)
            m_changed.wait(lock, [this] { return m_released; });
    }

    BlockFunction m_block;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_told = false;
    bool m_onThePlace = false;
    bool m_released = false;
    std::thread m_kept;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <library with thread-local storage>\n", argv[0]);
        return 2;
    }
    void* library = dlopen(argv[1], RTLD_NOW);
    const auto block = library ? reinterpret_cast<BlockFunction>(dlsym(library, "ThreadLocalBlock")) : nullptr;
    if (block == nullptr) {
        std::fprintf(stderr, "%s: %s\n", argv[1], dlerror());
        return 2;
    }
    BlockProbe probe(block);
    int started = 1;
    while (!probe.ThreadMeetsThePlace())
        if (++started > kMostThreads) {
            std::fprintf(stderr, "no block of %d threads lay 16 bytes past a page\n", kMostThreads);
            return 1;
        }
    std::printf("thread %d's block lies 16 bytes past a page; checking for leaks\n", started);
    std::fflush(stdout);
    // Ends the program with the sanitizer's exit code when it finds a leak.
    __lsan_do_leak_check();
    probe.Release();
    std::printf("the leak check came back\n");
    return 0;
}
