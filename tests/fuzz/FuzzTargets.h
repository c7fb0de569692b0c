#pragma once
// One function per reader of outside files, fed arbitrary bytes. Each returns
// normally for any input and aborts, saying why, when the reader breaks a promise
// (a load, save and reload that disagree). libFuzzer drives them from
// tools/fuzz; the corpus test replays tests/fuzz/corpus through them in every run.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

struct Target {
    const char* name;  // also the corpus folder under tests/fuzz/corpus
    void (*run)(const uint8_t* data, size_t size);
};

const std::vector<Target>& targets();
const Target* find(const std::string& name);

void preferences(const uint8_t* data, size_t size);
void scene(const uint8_t* data, size_t size);
void route(const uint8_t* data, size_t size);

}  // namespace fuzz
