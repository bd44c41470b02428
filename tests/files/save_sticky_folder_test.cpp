// In a sticky folder everyone may write, such as /tmp, the kernel refuses a
// plain open that may create (O_CREAT) of another user's file or FIFO
// (fs.protected_regular, fs.protected_fifos; Debian turns both on), and
// refuses to follow another user's symbolic link (fs.protected_symlinks). A
// save is refused there too, with the same reason, and writes nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "injected_faults.hpp"
#include "save_helpers.hpp"

namespace quill::files {
namespace {

using namespace quill::test;

// A kernel setting held at a value for the object's life, then put back.
class KernelSetting {
 public:
  KernelSetting(std::string path, const std::string& value) : path_(std::move(path)) {
    std::ifstream in(path_);
    held_ = static_cast<bool>(std::getline(in, old_)) && put(value);
  }
  ~KernelSetting() {
    if (held_) put(old_);
  }
  KernelSetting(const KernelSetting&) = delete;
  KernelSetting& operator=(const KernelSetting&) = delete;

  bool held() const { return held_; }

 private:
  bool put(const std::string& value) const {
    std::ofstream out(path_);
    out << value << '\n';
    out.flush();
    return static_cast<bool>(out);
  }

  std::string path_, old_;
  bool held_ = false;
};

// Neither the folder's owner (root) nor the user who saves.
constexpr uid_t planter = 4242;

// What a plain open for writing says of path, "" where it would open it.
std::string plainOpenRefusal(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd >= 0) {
    ::close(fd);
    return "";
  }
  return std::strerror(errno);
}

TEST(SaveStickyFolder, AnotherUsersFileOrFifoIsRefusedAsThePlainOpenRefusesIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "the kernel's settings and other users' files need root";
  const KernelSetting regular("/proc/sys/fs/protected_regular", "2"), fifos("/proc/sys/fs/protected_fifos", "1");
  if (!regular.held() || !fifos.held()) GTEST_SKIP() << "cannot set fs.protected_regular and fs.protected_fifos here";
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  const fs::path sticky = dir.path() / "sticky";
  fs::create_directory(sticky);
  ASSERT_EQ(::chmod(sticky.c_str(), 01777), 0);

  // A world-writable file planted for another user's save.
  const fs::path planted = sticky / "planted.txt";
  writeFile(planted, "planted", 0666);
  ASSERT_EQ(::chown(planted.c_str(), planter, planter), 0);
  const auto refusedAsThePlainOpen = [&] {
    const std::string reason = plainOpenRefusal(planted);
    return !reason.empty() && saveFailure(planted, "secret") == "cannot write " + planted.string() + ": " + reason;
  };
  EXPECT_EQ(inChild([&] { return refusedAsThePlainOpen() ? 0 : 1; }, true), 0);
  EXPECT_EQ(readText(planted), "planted");
  EXPECT_EQ(statOf(planted).st_uid, planter);

  // A FIFO whose planter reads what root's save would send; even root's
  // plain open is refused.
  const fs::path fifo = sticky / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
  ASSERT_EQ(::chown(fifo.c_str(), planter, planter), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  const std::string reason = plainOpenRefusal(fifo);
  EXPECT_FALSE(reason.empty());
  EXPECT_EQ(saveFailure(fifo, "secret"), "cannot write " + fifo.string() + ": " + reason);
  char got[16];
  EXPECT_LE(::read(reader, got, sizeof got), 0) << "the save wrote into the FIFO";
  ::close(reader);
  EXPECT_EQ(entriesIn(sticky), std::vector<std::string>({"fifo", "planted.txt"}));
}

// A link planted at a new file's name, leading to a file that only root may
// change, at any moment of root's save: before it looks, right after it
// finds the name free, or just before it commits. The save follows the link
// only as the plain open would, with the kernel's checks: another user's
// link is refused and changes nothing; root's own is followed, and the file
// it leads to takes the text in place, as the plain open would write it.
TEST(SaveStickyFolder, ALinkPlantedAtANewFilesNameIsFollowedOnlyAsThePlainOpenFollowsIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "the kernel's settings and other users' links need root";
  const KernelSetting symlinks("/proc/sys/fs/protected_symlinks", "1");
  if (!symlinks.held()) GTEST_SKIP() << "cannot set fs.protected_symlinks here";
  enum When { BeforeTheSave, AfterTheNameIsFound, BeforeTheCommit };
  const struct {
    const char* name;
    When when;
    uid_t linkOwner;
    bool named;  // the temporary has a name of its own, and is renamed
  } cases[] = {
      {"another user's, before the save", BeforeTheSave, planter, false},
      {"another user's, once the name is found free", AfterTheNameIsFound, planter, false},
      {"another user's, before the commit", BeforeTheCommit, planter, false},
      {"another user's, before the commit, named temporary", BeforeTheCommit, planter, true},
      {"root's own, once the name is found free", AfterTheNameIsFound, 0, false},
      {"root's own, before the commit", BeforeTheCommit, 0, false},
      {"root's own, before the commit, named temporary", BeforeTheCommit, 0, true},
  };
  for (const auto& c : cases) {
    std::optional<InjectedFault> named;
    if (c.named) named.emplace(Fault::NoTmpfile);
    TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const fs::path sticky = dir.path() / "sticky", secret = dir.path() / "secret";
    fs::create_directory(sticky);
    ASSERT_EQ(::chmod(sticky.c_str(), 01777), 0);
    fs::create_directory(secret);
    ASSERT_EQ(::chmod(secret.c_str(), 0700), 0);
    const fs::path config = secret / "config", name = sticky / "new.txt";
    writeFile(config, "root's config", 0640);
    const ino_t inode = statOf(config).st_ino;
    const auto plant = [&] {
      fs::create_symlink(config, name);
      ASSERT_EQ(::lchown(name.c_str(), c.linkOwner, c.linkOwner), 0);
    };
    if (c.when == BeforeTheSave) plant();
    std::string failure;
    {
      const AfterMissingOpen planting(name.string(),
                                     c.when == AfterTheNameIsFound ? std::function<void()>(plant) : [] {});
      try {
        files::AtomicFile out(name.string());
        out.write("root's new text");
        if (c.when == BeforeTheCommit) plant();
        out.commit();
      } catch (const IoError& e) {
        failure = e.what();
      }
      if (c.when == AfterTheNameIsFound) {
        EXPECT_TRUE(planting.ran()) << c.name;
      }
    }
    const bool refused = c.linkOwner != 0;
    EXPECT_EQ(failure, refused ? "cannot write " + name.string() + ": " + plainOpenRefusal(name) : "") << c.name;
    EXPECT_EQ(readText(config), refused ? "root's config" : "root's new text") << c.name;
    EXPECT_EQ(statOf(config).st_ino, inode) << c.name;
    EXPECT_EQ(statOf(config).st_mode & 07777, 0640u) << c.name;
    EXPECT_TRUE(fs::is_symlink(name)) << c.name;
    EXPECT_EQ(entriesIn(sticky), std::vector<std::string>({"new.txt"})) << c.name;
    EXPECT_EQ(entriesIn(secret), std::vector<std::string>({"config"})) << c.name;
    if (named) {
      EXPECT_GT(named->hits(), 0) << c.name << ": the temporary was not named";
    }
  }
}

}  // namespace
}  // namespace quill::files
