// A library with thread-local storage of its own, loaded at run time: each thread that
// reads it is given a block of its own from the heap, as Mesa's driver gives them.
namespace {
thread_local char block[32];
}

extern "C" char* ThreadLocalBlock()
{
    return block;
}
