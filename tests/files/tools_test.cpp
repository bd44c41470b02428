// The tools as whole processes: each runs from a copy placed where the test
// wants its archive, since the packer and the start-up check both work beside
// their own executable.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../common/process.hpp"
#include "../common/waiting_writer.hpp"
#include "files/record.hpp"
#include "files/writer.hpp"

namespace quill::files {
namespace {

using namespace quill::test;
namespace fs = std::filesystem;

class ArchiveTools : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(QUILL_FIXTURE_ROOT, dir.path() / "assets", fs::copy_options::recursive);
    fs::create_directories(dir.path() / "bin");
    fs::copy_file(QUILL_PACKARCHIVE_EXE, dir.path() / "bin" / "packarchive");
    fs::copy_file(QUILL_PROBE_EXE, dir.path() / "bin" / "archive_probe");
  }

  RunResult pack(const std::string& args) {
    return run("'" + (dir.path() / "bin" / "packarchive").string() + "' " + args,
               dir.path() / "assets");
  }
  RunResult probe(const std::string& args = "") {
    return run("'" + (dir.path() / "bin" / "archive_probe").string() + "' " + args + " 2>&1",
               dir.path() / "assets");
  }
  fs::path archive() const { return dir.path() / "bin" / "stuff.dat"; }

  TempDir dir;
};

TEST_F(ArchiveTools, PackerWritesBesideItselfAndTheArchivePassesTheCheck) {
  const RunResult packed = pack("Shaders/plain.vsh Data/dots.png nothing-here Data");
  ASSERT_EQ(packed.status, 0);
  const RunResult listed =
      run("'" + std::string(QUILL_LISTDIGESTS_EXE) + "' Shaders/plain.vsh Data/dots.png",
          dir.path() / "assets");
  ASSERT_EQ(listed.status, 0);
  const std::string lines = listed.out.substr(0, listed.out.size() - 4);  // without "ok.\n"
  const std::size_t split = lines.find('\n') + 1;
  EXPECT_EQ(packed.out, "output = " + archive().string() + "\n" +
                            "processing Shaders/plain.vsh\nsize = 46\nreaded\n" +
                            lines.substr(0, split) +
                            "processing Data/dots.png\nsize = 78\nreaded\n" +
                            lines.substr(split) + "ok.\n");

  const RunResult checked =
      probe("Shaders/plain.vsh Shaders/plain.vsh Data/dots.png Data/dots.png");
  EXPECT_EQ(checked.status, 0);
  EXPECT_EQ(checked.out, "oke\n");
}

TEST_F(ArchiveTools, AFlippedDataByteIsReportedByName) {
  ASSERT_EQ(pack("Rec/store.txt Data/ramp.bin").status, 0);
  auto image = readBytes(archive());
  image[88 + 20 + 88 + 4500] ^= 0x01;  // inside Data/ramp.bin
  writeBytes(archive(), image);
  const RunResult r = probe();
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "data corrupted: Data/ramp.bin\n");
}

TEST_F(ArchiveTools, TruncatedArchiveEndsWithOneLine) {
  ASSERT_EQ(pack("Rec/store.txt").status, 0);
  auto image = readBytes(archive());
  image.resize(50);
  writeBytes(archive(), image);
  const RunResult r = probe();
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "data corrupted: " + archive().string() + "\n");
}

TEST_F(ArchiveTools, NoArchiveBesideTheProgram) {
  const RunResult r = probe();
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "fatal error: file not found: " + archive().string() + "\n");
}

// A tool whose executable was removed before it located itself (started from
// an open descriptor on the unlinked file) ends at once: one line, status 1,
// nothing written beside where it was.
TEST_F(ArchiveTools, AnExecutableThatNoLongerExistsEndsBeforeTouchingAnything) {
  for (const char* tool : {"packarchive", "archive_probe"}) {
    const fs::path exe = dir.path() / "bin" / tool;
    const fs::path out = dir.path() / "out.txt";
    const int status = inChild([&] {
      const int program = ::open(exe.c_str(), O_RDONLY | O_CLOEXEC);
      const int log = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (program < 0 || log < 0 || ::dup2(log, 1) < 0 || ::unlink(exe.c_str()) != 0) return 125;
      if (::chdir((dir.path() / "assets").c_str()) != 0) return 125;
      std::string name = tool, member = "Rec/store.txt";
      char* argv[] = {name.data(), member.data(), member.data(), nullptr};
      ::fexecve(program, argv, environ);
      return 127;
    });
    EXPECT_EQ(status, 1) << tool;
    EXPECT_EQ(readText(out), "fatal error: demo executable not found\n") << tool;
    fs::remove(out);
  }
  EXPECT_TRUE(entriesIn(dir.path() / "bin").empty());
}

TEST_F(ArchiveTools, ArchiveThatIsAFifoFailsAtOnce) {
  ASSERT_EQ(::mkfifo(archive().c_str(), 0600), 0);
  const RunResult r = run("timeout 10 '" + (dir.path() / "bin" / "archive_probe").string() + "'");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "fatal error: file not found: " + archive().string() + "\n");
}

// Only regular files are packed; every other argument is named on standard
// error with the reason, and the log and the archive are as if it were absent.
TEST_F(ArchiveTools, PackerNamesEachArgumentItSkips) {
  ASSERT_EQ(::mkfifo((dir.path() / "assets" / "fifo").c_str(), 0600), 0);
  const RunResult packed = run("timeout 10 '" + (dir.path() / "bin" / "packarchive").string() +
                                   "' fifo Rec/store.txt /dev/zero nothing-here Data",
                               dir.path() / "assets");
  EXPECT_EQ(packed.status, 0);
  EXPECT_EQ(packed.out.find("processing"), packed.out.rfind("processing"));  // one member
  EXPECT_NE(packed.out.find("processing Rec/store.txt\n"), std::string::npos);
  EXPECT_EQ(packed.err,
            "packarchive: skipped fifo: not a regular file\n"
            "packarchive: skipped /dev/zero: not a regular file\n"
            "packarchive: skipped nothing-here: No such file or directory\n"
            "packarchive: skipped Data: not a regular file\n");
  EXPECT_EQ(probe("Rec/store.txt Rec/store.txt").out, "oke\n");
}

// The packer's log goes into a pipe that nobody reads: once the pipe is full
// the packer waits in the middle of its work, part of the new archive
// written. Killed there, it leaves the old archive and nothing else.
TEST_F(ArchiveTools, InterruptedPackLeavesOnlyTheOldArchive) {
  ASSERT_EQ(pack("Rec/store.txt").status, 0);
  const auto good = readBytes(archive());
  const std::string packer = (dir.path() / "bin" / "packarchive").string();
  std::vector<std::string> args{packer};
  for (int i = 0; i < 1000; ++i) {
    args.push_back("many/" + std::to_string(i));
    writeBytes(dir.path() / "assets" / args.back(), noiseBytes(2000, std::uint32_t(i)));
  }
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  for (const int signal : {SIGKILL, SIGTERM, SIGINT}) {
    int log[2];
    ASSERT_EQ(::pipe(log), 0);
    const pid_t pid = startChild([&] {
      ::dup2(log[1], 1);
      ::close(log[0]);
      ::close(log[1]);
      if (::chdir((dir.path() / "assets").c_str()) == 0) ::execv(argv[0], argv.data());
      return 127;
    });
    ::close(log[1]);
    const int capacity = ::fcntl(log[0], F_GETPIPE_SZ);
    int waiting = 0;
    for (int tries = 0; tries < 1000 && waiting < capacity - 256; ++tries) {
      ::usleep(10000);
      ::ioctl(log[0], FIONREAD, &waiting);
    }
    EXPECT_GE(waiting, capacity - 256) << "the packer did not fill its log";
    ::usleep(100000);  // let it reach the blocked write
    ::kill(pid, signal);
    const int status = waitChild(pid);
    ::close(log[0]);
    EXPECT_EQ(status, 128 + signal);
    EXPECT_EQ(entriesIn(dir.path() / "bin"), (std::vector<std::string>{"archive_probe", "packarchive", "stuff.dat"})) << signal;
    EXPECT_EQ(readBytes(archive()), good) << signal;
  }
}

TEST_F(ArchiveTools, PackerFailuresKeepTheOldArchive) {
  ASSERT_EQ(pack("Rec/store.txt").status, 0);
  const auto good = readBytes(archive());
  const std::string longName = std::string(61, 'x');
  writeBytes(dir.path() / "assets" / longName, bytesOf("1"));
  const RunResult r = pack("Data/ramp.bin " + longName + " 2>/dev/null");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out.find("ok."), std::string::npos);
  EXPECT_EQ(readBytes(archive()), good);
  EXPECT_EQ(probe().out, "oke\n");
}

// The packer saves as a plain open would: through a symbolic link into the
// file it leads to, and never over an archive its user may not write.
TEST_F(ArchiveTools, PackerSavesThroughLinksAndKeepsWhatItMayNotWrite) {
  ASSERT_EQ(pack("Rec/store.txt").status, 0);
  const auto good = readBytes(archive());
  fs::rename(archive(), dir.path() / "kept.dat");
  fs::create_symlink("../kept.dat", archive());
  ASSERT_EQ(pack("Data/dots.png").status, 0);
  EXPECT_TRUE(fs::is_symlink(archive()));
  const auto image = readBytes(dir.path() / "kept.dat");
  ASSERT_GE(image.size(), std::size_t(kHeaderSize));
  EXPECT_EQ(readRecordHeader(image.data())->f_name, "Data/dots.png");

  fs::remove(archive());
  writeBytes(archive(), good);
  giveToUnprivileged(archive());
  ASSERT_EQ(::chmod(archive().c_str(), 0444), 0);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod((dir.path() / "bin").c_str(), 0777), 0);
  // As root, the packer runs as nobody, whom permissions bind.
  const std::string asNobody = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  const RunResult refused = run(asNobody + "'" + (dir.path() / "bin" / "packarchive").string() + "' Data/dots.png",
                                dir.path() / "assets");
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "packarchive: cannot write " + archive().string() + ": Permission denied\n");
  EXPECT_EQ(readBytes(archive()), good);
  EXPECT_EQ(entriesIn(dir.path() / "bin"), (std::vector<std::string>{"archive_probe", "packarchive", "stuff.dat"}));
}

TEST_F(ArchiveTools, ListerStopsAtAMissingFile) {
  const RunResult r = run("'" + std::string(QUILL_LISTDIGESTS_EXE) +
                              "' Rec/store.txt missing Data/dots.png 2>/dev/null",
                          dir.path() / "assets");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out.rfind("Rec/store.txt -> ", 0), 0u);
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1);
}

// Every argument that is not a regular file ends the lister at once (a FIFO
// or /dev/zero never hangs it) with one line naming it; what came before
// stays, "ok." does not come.
TEST_F(ArchiveTools, ListerStopsAtWhatIsNotARegularFile) {
  ASSERT_EQ(::mkfifo((dir.path() / "assets" / "fifo").c_str(), 0600), 0);
  const struct {
    std::string argument;
    std::string line;
  } cases[] = {
      {"fifo", "listdigests: fifo: not a regular file"},
      {"/dev/zero", "listdigests: /dev/zero: not a regular file"},
      {"Data", "listdigests: Data: not a regular file"},
      {"nothing-here", "listdigests: nothing-here: No such file or directory"},
  };
  for (const auto& c : cases) {
    const RunResult r = run("timeout 10 '" + std::string(QUILL_LISTDIGESTS_EXE) + "' Rec/store.txt " +
                                c.argument + " Data/dots.png",
                            dir.path() / "assets");
    EXPECT_EQ(r.status, 1) << c.argument;
    EXPECT_EQ(r.out.rfind("Rec/store.txt -> ", 0), 0u) << c.argument;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << c.argument;
    EXPECT_EQ(r.err, c.line + "\n");
  }
}

// A FIFO is refused before it is opened, directly or through a link: an open
// for reading would release a writer waiting in its own open of the FIFO.
TEST_F(ArchiveTools, ToolsRefuseAFifoWithoutOpeningIt) {
  ASSERT_EQ(::mkfifo((dir.path() / "assets" / "fifo").c_str(), 0600), 0);
  fs::create_symlink("fifo", dir.path() / "assets" / "link");
  const test::WaitingWriter writer(dir.path() / "assets" / "fifo");
  ASSERT_TRUE(writer.waiting());
  const std::string packer = "'" + (dir.path() / "bin" / "packarchive").string() + "' ";
  const std::string lister = "'" + std::string(QUILL_LISTDIGESTS_EXE) + "' ";
  const struct {
    std::string command;
    int status;
    std::string err;
  } cases[] = {
      {lister + "fifo", 1, "listdigests: fifo: not a regular file\n"},
      {lister + "link", 1, "listdigests: link: not a regular file\n"},
      {packer + "fifo link", 0,
       "packarchive: skipped fifo: not a regular file\npackarchive: skipped link: not a regular file\n"},
  };
  for (const auto& c : cases) {
    const RunResult r = run("timeout 10 " + c.command, dir.path() / "assets");
    EXPECT_EQ(r.status, c.status) << c.command;
    EXPECT_EQ(r.err, c.err) << c.command;
    EXPECT_TRUE(writer.waiting()) << c.command << " released the writer";
  }
}

// A file whose reported size is not its content (/proc reports 0, /sys 4096)
// is packed as reading it gives it: the size line, the digest that the lister
// prints, and the member that the start-up check and a read by name see.
TEST_F(ArchiveTools, APseudoFileIsPackedAsReadingGivesIt) {
  std::vector<std::string> files{"/proc/version"};
  if (fs::exists("/sys/devices/system/cpu/online")) files.push_back("/sys/devices/system/cpu/online");
  std::string arguments, expected = "output = " + archive().string() + "\n", pairs;
  for (const std::string& f : files) {
    ASSERT_NE(readBytes(f).size(), fs::file_size(f)) << f << " reports its size";
    arguments += f + " ";
    pairs += f + " " + f + " ";
    const RunResult listed = run("'" + std::string(QUILL_LISTDIGESTS_EXE) + "' " + f);
    ASSERT_EQ(listed.status, 0);
    expected += "processing " + f + "\nsize = " + std::to_string(readBytes(f).size()) + "\nreaded\n" +
                listed.out.substr(0, listed.out.size() - 4);  // without "ok.\n"
  }
  const RunResult packed = pack(arguments);
  EXPECT_EQ(packed.status, 0);
  EXPECT_EQ(packed.out, expected + "ok.\n");
  EXPECT_EQ(probe(pairs).out, "oke\n");
}

// A name from outside (an argument, a member name read from an archive)
// never breaks a message into two lines.
TEST_F(ArchiveTools, NamesInMessagesStayOnOneLine) {
  const RunResult skipped = pack("'two\nlines' Rec/store.txt");
  EXPECT_EQ(skipped.status, 0);
  EXPECT_EQ(skipped.err, "packarchive: skipped two\\nlines: No such file or directory\n");

  const std::string longName = "two\nlines" + std::string(52, 'x');
  writeBytes(dir.path() / "assets" / longName, bytesOf("1"));
  const RunResult refused = pack("'" + longName + "'");
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "packarchive: member name longer than 60 bytes: two\\nlines" + std::string(52, 'x') + "\n");

  const RunResult listed = run("'" + std::string(QUILL_LISTDIGESTS_EXE) + "' 'two\nlines'", dir.path() / "assets");
  EXPECT_EQ(listed.status, 1);
  EXPECT_EQ(listed.err, "listdigests: two\\nlines: No such file or directory\n");

  auto image = encodeArchive({{"Rec/store.txt", bytesOf("kept")}, {"bad\rname\n", bytesOf("spoilt")}});
  image.back() ^= 0x01;
  writeBytes(archive(), image);
  const RunResult checked = probe();
  EXPECT_EQ(checked.status, 1);
  EXPECT_EQ(checked.out, "data corrupted: bad\\rname\\n\n");
}

// With standard output or standard error closed, the archive's open would
// take its number and the log or the skip line would land in the archive;
// the tools open them on the null device first. A hard link to the archive
// makes the packer write in place, over the old bytes.
TEST_F(ArchiveTools, ClosedStandardDescriptorsNeverReachTheArchive) {
  ASSERT_EQ(pack("Rec/store.txt").status, 0);
  const auto old = readBytes(archive());
  ASSERT_EQ(pack("Data/dots.png Rec/store.txt").status, 0);
  const auto packed = readBytes(archive());
  const std::string longName(61, 'x');
  writeBytes(dir.path() / "assets" / longName, bytesOf("1"));
  const std::string lostLog = "packarchive: write error: Bad file descriptor\n";
  const struct {
    std::string arguments;
    int status;
    std::string err;
    const std::vector<std::uint8_t>& archive;
  } cases[] = {
      {"Data/dots.png Rec/store.txt >&-", 1, lostLog, packed},
      {"Data/dots.png nothing-here Rec/store.txt 2>&-", 0, "", packed},
      {"Data/dots.png " + longName + " >&-", 1,
       "packarchive: member name longer than 60 bytes: " + longName + "\n" + lostLog, old},
      {"nothing-here Data/dots.png " + longName + " 2>&-", 1, "", old},
  };
  for (const bool linked : {false, true}) {
    for (const auto& c : cases) {
      fs::remove(dir.path() / "link.dat");
      writeBytes(archive(), old);
      if (linked) fs::create_hard_link(archive(), dir.path() / "link.dat");
      const RunResult r = pack(c.arguments);
      EXPECT_EQ(r.status, c.status) << c.arguments;
      EXPECT_EQ(r.err, c.err) << c.arguments;
      EXPECT_TRUE(readBytes(archive()) == c.archive) << c.arguments << (linked ? ", linked" : "");
      EXPECT_EQ(probe().out, "oke\n") << c.arguments;
    }
  }
}

// A tool whose standard output is lost has not done its work.
TEST_F(ArchiveTools, LostOutputIsAFailure) {
  ASSERT_EQ(pack("Rec/store.txt").status, 0);
  const struct {
    std::string tool;
    std::string arguments;
  } cases[] = {
      {QUILL_LISTDIGESTS_EXE, "Rec/store.txt"},
      {(dir.path() / "bin" / "packarchive").string(), "Rec/store.txt"},
      {(dir.path() / "bin" / "archive_probe").string(), "Rec/store.txt Rec/store.txt"},
  };
  for (const auto& c : cases) {
    const RunResult r = run("'" + c.tool + "' " + c.arguments + " >/dev/full", dir.path() / "assets");
    EXPECT_EQ(r.status, 1) << c.tool;
    EXPECT_EQ(r.err,
              fs::path(c.tool).filename().string() + ": write error: No space left on device\n")
        << c.tool;
  }
}

TEST(FixtureArchive, WasPackedByTheBuild) {
  auto image = readBytes(QUILL_FIXTURE_ARCHIVE);
  ASSERT_GE(image.size(), std::size_t(kHeaderSize));
  EXPECT_EQ(readRecordHeader(image.data())->f_name, "Shaders/plain.vsh");
}

}  // namespace
}  // namespace quill::files
