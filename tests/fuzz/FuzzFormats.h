#pragma once
// Every file the game and the launcher read, as a fuzz format: a name (the folder of its
// corpus under tests/fuzz/corpus/, the word tests/fuzz/fuzz.sh takes) and its body, the
// one function that takes an input's bytes as that file and puts them through the real
// reader the way the program reads it, then uses what was read. Nothing a body does may
// crash, hang, leak or read out of bounds, whatever the bytes; a body that finds what it
// read broken in a way no file may cause aborts.
//
// The libFuzzer target (target/FuzzTarget.cpp) runs one body; the replay test
// (replay/FuzzCorpusTest.cpp) runs every body over its corpus in the normal test build.
#include <cstdint>
#include <span>
#include <string_view>

using FuzzBody = void (*)(std::span<const uint8_t> bytes);

struct FuzzFormat {
    std::string_view name;  // the corpus folder
    FuzzBody body;
    std::string_view files;  // what the programs read this way, for the script's list
};

std::span<const FuzzFormat> FuzzFormats();
// The format of that name, or null.
const FuzzFormat* FindFuzzFormat(std::string_view name);
