// Runs every file of one fuzz seed corpus through its fuzz entry, so the test
// suite exercises the corpora on every build, with or without a fuzzer. The
// file is compiled once per fuzz entry: VIDOKA_FUZZ_CORPUS names the folder
// under corpus/, VIDOKA_FUZZ_TEST the test.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);

namespace {

std::vector<std::filesystem::path> CorpusFiles(const char* name) {
  std::vector<std::filesystem::path> files;
  const auto dir = std::filesystem::path(VIDOKA_SOURCE_DIR) / "tests/fuzz/corpus" / name;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  return files;
}

TEST(SeedCorpus, VIDOKA_FUZZ_TEST) {
  const auto files = CorpusFiles(VIDOKA_FUZZ_CORPUS);
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SCOPED_TRACE(file.filename().string());
    EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
  }
}

}  // namespace
