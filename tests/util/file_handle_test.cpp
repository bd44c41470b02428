#include "util/file_handle.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>

namespace quill {
namespace {

std::string pattern(std::size_t size) {
  std::string s(size, '\0');
  for (std::size_t i = 0; i < size; ++i) s[i] = char(i * 7 + i / 251);
  return s;
}

// Sizes around the read chunk, through a pipe (no length known beforehand),
// with zero bytes inside the data.
TEST(ReadToEnd, ReadsAPipeWholeAcrossChunks) {
  for (const std::size_t size : {0u, 1u, 65535u, 65536u, 65537u, 3u * 65536u + 11u}) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const std::string sent = pattern(size);
    std::thread writer([&] {
      for (std::size_t at = 0; at < sent.size();) {
        const ssize_t n = ::write(fds[1], sent.data() + at, sent.size() - at);
        if (n <= 0) break;
        at += std::size_t(n);
      }
      ::close(fds[1]);
    });
    FileHandle in(::fdopen(fds[0], "rb"));
    ASSERT_TRUE(in);
    const std::string got = readToEnd(in.get());
    writer.join();
    EXPECT_FALSE(std::ferror(in.get())) << size;
    EXPECT_EQ(got.size(), size);
    EXPECT_TRUE(got == sent) << size;
  }
}

TEST(ReadToEnd, StartsAtTheCurrentPositionAndReportsFailureThroughTheStream) {
  FileHandle file(std::tmpfile());
  ASSERT_TRUE(file);
  const std::string contents = pattern(70000);
  ASSERT_EQ(std::fwrite(contents.data(), 1, contents.size(), file.get()), contents.size());
  ASSERT_EQ(std::fseek(file.get(), 5, SEEK_SET), 0);
  std::uint8_t head[3];
  ASSERT_EQ(readFully(file.get(), head, sizeof head), 3u);
  EXPECT_TRUE(readToEnd(file.get()) == contents.substr(8));
  EXPECT_FALSE(std::ferror(file.get()));

  // A folder opens as a stream but every read fails: nothing, and the error flag.
  FileHandle folder(std::fopen(::testing::TempDir().c_str(), "rb"));
  ASSERT_TRUE(folder);
  EXPECT_EQ(readToEnd(folder.get()), "");
  EXPECT_TRUE(std::ferror(folder.get()));
}

}  // namespace
}  // namespace quill
