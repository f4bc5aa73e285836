/*
 * Draws random bytes from the kernel, looping because one getrandom call may deliver fewer than
 * asked.
 */
#include "Platform/RandomBytes.h"

#include <algorithm>
#include <cerrno>

#include <sys/random.h>

bool FillRandomBytes(std::span<uint8_t> out)
{
    size_t filled = 0;
    while (filled < out.size()) {
        const ssize_t got = ::getrandom(out.data() + filled, out.size() - filled, 0);
        if (got < 0 && errno == EINTR)
            continue;
        // Wipes the bytes already drawn too, leaving no partly random result.
        if (got <= 0) {
            std::fill(out.begin(), out.end(), uint8_t{0});
            return false;
        }
        filled += static_cast<size_t>(got);
    }
    return true;
}
