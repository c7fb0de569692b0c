#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "FuzzTargets.h"

namespace fs = std::filesystem;

namespace {

class FuzzCorpus : public ::testing::TestWithParam<fuzz::Target> {};

std::string nameOf(const ::testing::TestParamInfo<fuzz::Target>& info) { return info.param.name; }

}  // namespace

// Inputs that once crashed a reader, or reached new code while fuzzing, stay
// here so that a fixed fault stays fixed. A target aborts on a broken promise.
TEST_P(FuzzCorpus, TheReaderTakesEveryStoredInputInItsStride) {
    const fuzz::Target& t = GetParam();
    const fs::path dir = fs::path(TRUCKGAME_ASSET_DIR).parent_path() / "tests" / "fuzz" / "corpus" / t.name;
    ASSERT_TRUE(fs::is_directory(dir)) << dir;
    size_t inputs = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(entry.path().filename().string());
        t.run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        ++inputs;
    }
    EXPECT_GT(inputs, 0u) << "no stored inputs in " << dir;
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzCorpus, ::testing::ValuesIn(fuzz::targets()), nameOf);
