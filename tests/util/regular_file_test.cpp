#include "util/regular_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

namespace quill {
namespace {

namespace fs = std::filesystem;

class RegularFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(::testing::TempDir()) / ("regular-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    std::ofstream(dir / "plain") << "contents";
    fs::create_symlink(dir / "plain", dir / "link");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path dir;
};

TEST_F(RegularFile, OpensOnlyRegularFilesAndNeverWaits) {
  const struct {
    std::string path;
    std::optional<OpenFailure::Kind> refused;  // none: opened
    const char* text;
  } cases[] = {
      {"plain", std::nullopt, ""},
      {"link", std::nullopt, ""},
      {"missing", OpenFailure::Missing, "no such file"},
      {"plain/below", OpenFailure::Missing, "no such file"},
      {"folder", OpenFailure::NotRegular, "not a regular file"},
      {"fifo", OpenFailure::NotRegular, "not a regular file"},  // no writer: open() would wait
      {"/dev/null", OpenFailure::NotRegular, "not a regular file"},
  };
  ::alarm(10);  // a blocking open ends the test instead of hanging it
  for (const auto& c : cases) {
    const std::string path = c.path.front() == '/' ? c.path : (dir / c.path).string();
    auto opened = openRegularFile(path);
    EXPECT_EQ(isRegularFile(path), !c.refused) << c.path;
    if (!c.refused) {
      ASSERT_TRUE(std::holds_alternative<FileHandle>(opened)) << c.path;
      char text[16] = {};
      EXPECT_EQ(std::fread(text, 1, sizeof text, std::get<FileHandle>(opened).get()), 8u) << c.path;
      EXPECT_STREQ(text, "contents");
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<OpenFailure>(opened)) << c.path;
    EXPECT_EQ(std::get<OpenFailure>(opened).kind, *c.refused) << c.path;
    EXPECT_EQ(std::get<OpenFailure>(opened).text(), c.text) << c.path;
  }
  ::alarm(0);
}

}  // namespace
}  // namespace quill
