/* Preloaded into a program that draws through SDL2 (the game, the bare window,
 * Neverball), it times the program's frames at their buffer swaps, so every program of
 * a run is measured the same way without a line of its own:
 *   SWAP_TIMER_START    the launch time (seconds since the epoch, `date +%s.%N`)
 *   SWAP_TIMER_WARM     swaps to let go by before the count starts (default 120)
 *   SWAP_TIMER_SECONDS  how long to count frames (default 5)
 *   SWAP_TIMER_OUT      the file that gets one line when the count ends:
 *                       <first frame, s> <frames per second> <peak RSS, KiB>
 *                       <main-thread CPU time per counted frame, ms>
 * The main thread is the one that swaps; the software rasteriser's own threads fill the
 * pixels, so its time is what the program itself asks of the processor per frame.
 * after which the program is ended at once (its own clean-up is not measured). */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef void (*SwapFunction)(void*);

static double Now(clockid_t clock)
{
    struct timespec t;
    clock_gettime(clock, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

static double Setting(const char* name, double fallback)
{
    const char* text = getenv(name);
    return text && *text ? strtod(text, NULL) : fallback;
}

/* VmHWM of /proc/self/status: the most resident memory the process has had. */
static long PeakResidentKib(void)
{
    FILE* status = fopen("/proc/self/status", "r");
    char line[256];
    long kib = -1;
    while (status && fgets(line, sizeof line, status))
        if (strncmp(line, "VmHWM:", 6) == 0)
            kib = strtol(line + 6, NULL, 10);
    if (status)
        fclose(status);
    return kib;
}

static void Report(double firstFrame, double fps, double mainMsPerFrame)
{
    const char* path = getenv("SWAP_TIMER_OUT");
    FILE* out = path ? fopen(path, "w") : stderr;
    if (!out)
        return;
    fprintf(out, "%.3f %.1f %ld %.3f\n", firstFrame, fps, PeakResidentKib(), mainMsPerFrame);
    if (out != stderr)
        fclose(out);
}

void SDL_GL_SwapWindow(void* window)
{
    static SwapFunction swap;
    static long swaps;
    static double firstFrame = -1.0;
    static double countFrom;
    static double cpuFrom;
    if (!swap)
        swap = (SwapFunction)dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    swap(window);
    if (firstFrame < 0.0)
        firstFrame = Now(CLOCK_REALTIME) - Setting("SWAP_TIMER_START", Now(CLOCK_REALTIME));
    ++swaps;
    const long warm = (long)Setting("SWAP_TIMER_WARM", 120);
    if (swaps == warm + 1) {
        countFrom = Now(CLOCK_MONOTONIC);
        cpuFrom = Now(CLOCK_THREAD_CPUTIME_ID);
    }
    if (swaps <= warm + 1)
        return;
    const double elapsed = Now(CLOCK_MONOTONIC) - countFrom;
    if (elapsed >= Setting("SWAP_TIMER_SECONDS", 5.0)) {
        const double frames = (double)(swaps - warm - 1);
        Report(firstFrame, frames / elapsed, (Now(CLOCK_THREAD_CPUTIME_ID) - cpuFrom) * 1000.0 / frames);
        _exit(0);
    }
}
