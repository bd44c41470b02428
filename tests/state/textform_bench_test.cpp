// The text-form benchmark's "time" run as a process: its figure is only
// printed when each text prints back exactly as it was read.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../common/process.hpp"


namespace quill::state {
namespace {

using test::bytesOf;
using test::TempDir;
using test::writeBytes;

// Each case writes store.txt and params.txt into a fresh directory and runs time mode on "."
// there. The failing texts differ from the first case only by an extra space inside the brackets
// or by a trailing zero in 0.50, and each failure names the file whose print differed.
TEST(TextformBench, TimesOnlyTextsThatPrintBackAsRead) {
  const struct {
    std::string store, params;
    std::string failure;  // empty: the run succeeds
  } cases[] = {
      {"fromList []", "[(0.5,True,\"x\",3,-2.0)]", ""},
      {"fromList [ ]", "[]", "store: the print differs from the text read\n"},
      {"fromList []", "[(0.50,True,\"x\",3,-2.0)]", "params: the print differs from the text read\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.store + " / " + c.params);
    TempDir dir;
    writeBytes(dir.path() / "store.txt", bytesOf(c.store));
    writeBytes(dir.path() / "params.txt", bytesOf(c.params));
    const auto r = test::run("'" QUILL_TEXTFORM_BENCH_EXE "' time .", dir.path());
    if (c.failure.empty()) {
      EXPECT_EQ(r.status, 0);
      // rfind at position 0 checks a prefix, and a single newline in all means the figure is the
      // only line printed.
      EXPECT_EQ(r.out.rfind("read_mb_s ", 0), 0u) << r.out;
      EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
      EXPECT_EQ(r.err.find("differs"), std::string::npos) << r.err;
    } else {
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.err, c.failure);
    }
  }
}

// With params.txt absent, time mode stops with one line naming ./params.txt; generate into a
// directory that does not exist stops naming store.txt under it. Both end with status 1.
TEST(TextformBench, FilesThatCannotBeReadOrWrittenEndWithOneLine) {
  TempDir dir;
  writeBytes(dir.path() / "store.txt", bytesOf("fromList []"));
  const auto timed = test::run("'" QUILL_TEXTFORM_BENCH_EXE "' time .", dir.path());
  EXPECT_EQ(timed.status, 1);
  EXPECT_EQ(timed.out, "");
  EXPECT_EQ(timed.err, "textform_bench: cannot read ./params.txt\n");

  const auto generated =
      test::run("'" QUILL_TEXTFORM_BENCH_EXE "' generate missing/folder", dir.path());
  EXPECT_EQ(generated.status, 1);
  EXPECT_EQ(generated.err, "textform_bench: cannot write missing/folder/store.txt\n");
}

}  // namespace
}  // namespace quill::state
