// The parameter and scene files: saved to disk, packed into an archive,
// loaded back; backups; saves that fail.
#include "state/text_files.hpp"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "files/packed.hpp"
#include "files/writer.hpp"
#include "state/cells.hpp"
#include "state/scene_store.hpp"
#include "state/text/event_text.hpp"
#include "state/text/scene_text.hpp"
#include "../common/files.hpp"

namespace quill::state {
namespace {

namespace fs = std::filesystem;
using test::bytesOf;
using test::entriesIn;
using test::readText;
using test::TempDir;
using text::printText;

// Makes a folder read-only while it lives: by its permissions, or, for a user
// whom permissions do not bind (root), by the file system's immutable flag.
class ReadOnlyFolder {
 public:
  // Owner read and execute only; if the folder is still writable, as for root, the immutable flag
  // is set instead, and holds reports whether either took effect.
  explicit ReadOnlyFolder(fs::path path) : path_(std::move(path)) {
    fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_exec);
    if (::access(path_.c_str(), W_OK) != 0) return;
    fd_ = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY);
    int flags = 0;
    if (fd_ >= 0 && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
      flags |= FS_IMMUTABLE_FL;
      immutable_ = ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
    }
  }
  // The immutable flag is cleared before the permissions are restored, since the permissions of an
  // immutable folder cannot be changed; owner_all lets the temporary folder be removed.
  ~ReadOnlyFolder() {
    if (immutable_) {
      int flags = 0;
      ::ioctl(fd_, FS_IOC_GETFLAGS, &flags);
      flags &= ~FS_IMMUTABLE_FL;
      ::ioctl(fd_, FS_IOC_SETFLAGS, &flags);
    }
    if (fd_ >= 0) ::close(fd_);
    fs::permissions(path_, fs::perms::owner_all);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  bool holds() const { return immutable_ || ::access(path_.c_str(), W_OK) != 0; }

 private:
  fs::path path_;
  int fd_ = -1;
  bool immutable_ = false;
};

// Works in a fresh folder as the current directory, with the cells reset.
class TextFiles : public testing::Test {
 protected:
  // Saves and loads use relative paths such as Rec/params.txt, so each test runs inside its own
  // temporary folder.
  void SetUp() override {
    previous_ = fs::current_path();
    fs::current_path(dir_.path());
  }
  void TearDown() override {
    // The old current directory is restored before the cells are reset.
    fs::current_path(previous_);
    paramEvents().write(ParamEvents{});
    sceneStore().write(SceneStore{});
    setScene(presetScene());
  }

  // Packs the members into stuff.dat here and opens it as the program's archive.
  void useArchive(const std::vector<files::ArchiveInput>& members) {
    // initPackedFilesFrom prints oke when it opens the archive, and loads then read their members
    // from it rather than from the Rec folder.
    files::writeArchive(dir_.str() + "stuff.dat", members);
    testing::internal::CaptureStdout();
    files::initPackedFilesFrom(dir_.str());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "oke\n");
  }

  static files::ArchiveInput member(const std::string& name, const std::string& text) {
    return {name, bytesOf(text)};
  }

  TempDir dir_;
  fs::path previous_;
};

// The names hold a quote, a backslash, high and control bytes; with a negative slot and a tiny
// value, these events exercise escaping and number form on a save and load.
const ParamEvents someEvents = {
    {-1.5f, true, "quote\" and \\ back", -3, -0.25f},
    {0.0f, false, "\xe9t\xe9 \x01\x7f", 7, 1.0e-10f},
    {12.5f, true, "dummy", 3, 0.75f},
};

// The negative roll makes the printed scene carry a parenthesized negative.
Scene sceneOf(const std::string& object) {
  Scene s = presetScene();
  s.scene_ojjekt = object;
  s.scene_light.targeted_roll = -2.5f;
  return s;
}

// The saved text has no trailing newline.
TEST_F(TextFiles, AnEmptyEventListSavesAsTwoBrackets) {
  fs::create_directory("Rec");
  saveParams();
  EXPECT_EQ(readText("Rec/params.txt"), "[]");
}

TEST_F(TextFiles, SavedFilesLoadBackThroughTheArchive) {
  fs::create_directory("Rec");
  paramEvents().write(someEvents);
  // The store keys hold a backslash and a high byte; the saved text starts with the escaped
  // a\\\233 name, since it sorts before b.
  sceneStore().write(SceneStore{{"b", sceneOf("b-object")}, {"a\\\xe9", sceneOf("a-object")}});
  saveParams();
  saveStore();
  const std::string paramsText = readText("Rec/params.txt");
  const std::string storeText = readText("Rec/store.txt");
  EXPECT_EQ(paramsText, printText(someEvents));
  EXPECT_EQ(storeText.rfind("fromList [(\"a\\\\\\233\",Scene {", 0), 0u) << storeText;
  EXPECT_NE(storeText.back(), '\n');

  useArchive({member("Rec/params.txt", paramsText), member("Rec/store.txt", storeText)});
  paramEvents().write(ParamEvents{});
  // A stale entry is added before loading, and the printed comparison shows that loading replaced
  // the whole store.
  storeScene("stale");  // loading replaces the whole store
  loadParams();
  loadStore();
  EXPECT_EQ(paramEvents().read(), someEvents);
  EXPECT_EQ(printText(sceneStore().read()), storeText);
  loadScene("b");
  EXPECT_EQ(getScene().scene_ojjekt, "b-object");
}

TEST_F(TextFiles, LoadingAcceptsWhiteSpaceAroundTheText) {
  // Loading trims white space around the text. The store read in b, a order is saved sorted by
  // name, as the check at the end shows.
  useArchive({member("Rec/params.txt", " \n[(1.0,False,\"x\",0,2.0)]\r\n  "),
              member("Rec/store.txt", "fromList [(\"b\"," + printText(sceneOf("b")) + "),(\"a\"," +
                                          printText(sceneOf("a")) + ")]\n")});
  loadParams();
  loadStore();
  EXPECT_EQ(paramEvents().read(), (ParamEvents{{1.0f, false, "x", 0, 2.0f}}));
  fs::create_directory("Rec");
  saveStore();
  EXPECT_EQ(readText("Rec/store.txt").rfind("fromList [(\"a\",", 0), 0u);
}

TEST_F(TextFiles, AMalformedTextFailsAndLeavesTheCellAsItWas) {
  const struct {
    const char* params;
    const char* store;
  } cases[] = {
      {"[(1.0,False,\"x\",0,2.0)] stray", "fromList [] stray"},
      {"", ""},
      {"[(1.0,False,\"x\",0.0,2.0)]", "fromList [(\"a\")]"},
  };
  paramEvents().write(someEvents);
  storeScene("kept");
  for (const auto& c : cases) {
    // Each case rewrites and reopens the archive; after both loads fail, the event list and the
    // store keep their earlier contents.
    useArchive({member("Rec/params.txt", c.params), member("Rec/store.txt", c.store)});
    EXPECT_THROW(loadParams(), text::ParseFailure) << c.params;
    EXPECT_THROW(loadStore(), text::ParseFailure) << c.store;
    EXPECT_EQ(paramEvents().read(), someEvents);
    EXPECT_EQ(sceneStore().read().count("kept"), 1u);
  }
}

TEST_F(TextFiles, BackupsAreSeparateTimeStampedCopies) {
  fs::create_directory("RecBackup");
  paramEvents().write(someEvents);
  storeScene("one");
  // Backups write only into RecBackup and do not create Rec.
  backupParams();
  backupStore();
  EXPECT_FALSE(fs::exists("Rec"));

  const std::vector<std::string> names = entriesIn("RecBackup");
  ASSERT_EQ(names.size(), 2u);
  const std::regex stamp("_-_20[0-9]{2}_[01][0-9]_[0-3][0-9]_-_[0-2][0-9]_[0-5][0-9]_[0-6][0-9]\\.txt");
  // The first six characters are params or scenes and the rest is the time stamp; params sorts
  // first.
  EXPECT_TRUE(std::regex_match(names[0].substr(6), stamp)) << names[0];
  EXPECT_EQ(names[0].substr(0, 6), "params");
  EXPECT_TRUE(std::regex_match(names[1].substr(6), stamp)) << names[1];
  EXPECT_EQ(names[1].substr(0, 6), "scenes");
  EXPECT_EQ(readText("RecBackup/" + names[0]), printText(someEvents));
  EXPECT_EQ(readText("RecBackup/" + names[1]), printText(sceneStore().read()));

  // Saving writes the main file only.
  fs::create_directory("Rec");
  // Saving writes only Rec/params.txt and adds nothing to the backups.
  saveParams();
  EXPECT_EQ(entriesIn("RecBackup").size(), 2u);
}

// With neither folder present, the save's error names the path, the backup also fails, and nothing
// is created in the current folder.
TEST_F(TextFiles, ASaveIntoAMissingFolderNamesThePath) {
  try {
    saveParams();
    FAIL() << "saved";
  } catch (const IoError& e) {
    EXPECT_NE(std::string(e.what()).find("Rec/params.txt"), std::string::npos) << e.what();
  }
  EXPECT_THROW(backupStore(), IoError);
  EXPECT_TRUE(entriesIn(".").empty());
}

// A plain open writes a writable file in a folder that takes no new names,
// and so does a save, in place; a file that is not there cannot be made.
TEST_F(TextFiles, ASaveIntoAReadOnlyFolderWritesTheFileInPlace) {
  fs::create_directory("Rec");
  test::writeBytes("Rec/store.txt", bytesOf("old"));
  storeScene("new");
  {
    const ReadOnlyFolder readOnly("Rec");
    // Skipped when neither permissions nor the immutable flag make the folder read-only.
    if (!readOnly.holds()) GTEST_SKIP() << "no way to make a folder read-only for this user";
    // The existing store.txt can be rewritten in place, but params.txt does not exist and no new
    // name can be made.
    saveStore();
    EXPECT_THROW(saveParams(), IoError);
  }
  EXPECT_EQ(readText("Rec/store.txt"), storeText());
  // Apart from the rewritten store file, the folder holds no new entry.
  EXPECT_EQ(entriesIn("Rec"), std::vector<std::string>{"store.txt"});
}

// NaN and the infinities print but do not read back: a save holding one
// fails before anything is opened, names the path and the value, and keeps
// the old file. Every float of an event and of each placement is tried.
TEST_F(TextFiles, ASaveOfAValueThatIsNotFiniteFailsAndKeepsTheOldFile) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    std::function<void(ParamEvent&)> spoil;
    std::string where;
  } events[] = {
      {[&](ParamEvent& e) { e.time = nan; }, "event 2: time = NaN"},
      {[&](ParamEvent& e) { e.value = inf; }, "event 2: value = Infinity"},
      {[&](ParamEvent& e) { e.value = -inf; }, "event 2: value = -Infinity"},
  };
  const struct {
    std::function<void(Targeted&)> spoil;
    std::string where;
  } fields[] = {
      {[&](Targeted& t) { t.targeted_rot = Vec2(0.5f, nan); }, "targeted_rot = Vec2 0.5 NaN"},
      {[&](Targeted& t) { t.targeted_dist = inf; }, "targeted_dist = Infinity"},
      {[&](Targeted& t) { t.targeted_tgt = Vec3(-inf, 1.0f, 2.0f); }, "targeted_tgt = Vec3 (-Infinity) 1.0 2.0"},
      {[&](Targeted& t) { t.targeted_roll = -nan; }, "targeted_roll = NaN"},
      {[&](Targeted& t) { t.targeted_fov = inf; }, "targeted_fov = Infinity"},
  };
  // Each placement of the scene is spoiled in turn with each bad field value, and the message
  // names the scene, then the placement, then the field.
  const std::pair<const char*, Targeted Scene::*> placements[] = {
      {"scene_cam", &Scene::scene_cam},         {"scene_uiview", &Scene::scene_uiview},
      {"scene_light", &Scene::scene_light},     {"scene_light2", &Scene::scene_light2},
      {"scene_ojj_trafo", &Scene::scene_ojj_trafo}, {"scene_hat_trafo", &Scene::scene_hat_trafo},
  };
  fs::create_directories("Rec");
  fs::create_directories("RecBackup");
  test::writeBytes("Rec/params.txt", bytesOf("old params"));
  test::writeBytes("Rec/store.txt", bytesOf("old store"));
  // The path is a regular expression, hence the escaped dots and the stamp pattern for backups;
  // the message must end with the spoiled value in parentheses.
  const auto refused = [](const std::function<void()>& save, const std::string& path, const std::string& where) {
    try {
      save();
      ADD_FAILURE() << "saved: " << where;
    } catch (const IoError& e) {
      EXPECT_THAT(e.what(), testing::MatchesRegex("cannot write " + path + ": a value is not finite \\(.*\\)"));
      EXPECT_THAT(e.what(), testing::EndsWith("(" + where + ")"));
    }
  };

  for (const auto& c : events) {
    ParamEvents spoilt = someEvents;
    c.spoil(spoilt[2]);
    paramEvents().write(spoilt);
    refused(saveParams, "Rec/params\\.txt", c.where);
    refused(backupParams, "RecBackup/params_-_[0-9_-]+\\.txt", c.where);
  }
  for (const auto& [placement, member] : placements) {
    for (const auto& c : fields) {
      Scene spoilt = sceneOf("x");
      c.spoil(spoilt.*member);
      sceneStore().write(SceneStore{{"fine", sceneOf("y")}, {"new\nline", spoilt}});
      // The scene name is quoted with its newline escaped.
      const std::string where = "scene \"new\\nline\": " + std::string(placement) + " " + c.where;
      refused(saveStore, "Rec/store\\.txt", where);
      refused(backupStore, "RecBackup/scenes_-_[0-9_-]+\\.txt", where);
    }
  }
  // After every refused save and backup, both old files keep their text, and neither folder gains
  // an entry.
  EXPECT_EQ(readText("Rec/params.txt"), "old params");
  EXPECT_EQ(readText("Rec/store.txt"), "old store");
  EXPECT_EQ(entriesIn("Rec"), (std::vector<std::string>{"params.txt", "store.txt"}));
  EXPECT_TRUE(entriesIn("RecBackup").empty());

  // The same values still print, as everywhere else.
  EXPECT_EQ(printText(ParamEvent{nan, false, "x", 0, -inf}), "(NaN,False,\"x\",0,-Infinity)");
}

// Two backups in one second share a stamped name, so the second overwrites the first; the loop
// retries when a second boundary falls between them.
TEST_F(TextFiles, OfTwoBackupsInOneSecondTheLaterStays) {
  for (int tries = 0; tries < 5; ++tries) {
    fs::remove_all("RecBackup");
    fs::create_directory("RecBackup");
    paramEvents().write(ParamEvents{someEvents[0]});
    backupParams();
    paramEvents().write(someEvents);
    backupParams();
    const std::vector<std::string> names = entriesIn("RecBackup");
    // Two files mean the stamps differ, so this try cannot tell whether the later backup stays.
    if (names.size() == 2) continue;  // a new second began between the two
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(readText("RecBackup/" + names[0]), printText(someEvents));
    return;
  }
  FAIL() << "every pair of backups fell in two seconds";
}

TEST_F(TextFiles, ASaveThatRunsOutOfSpaceKeepsTheOldFile) {
  fs::create_directory("Rec");
  test::writeBytes("Rec/params.txt", bytesOf("old"));
  // 200 events print to more than the 1000-byte limit set below.
  paramEvents().write(ParamEvents(200, someEvents[0]));

  // A file size limit makes the write fail part-way, as a full disk would.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
  // process.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 1000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string message;
  try {
    saveParams();
  } catch (const IoError& e) {
    message = e.what();
  }
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  // The error names the path, the old text is still there and no other entry is left in Rec.
  EXPECT_NE(message.find("Rec/params.txt"), std::string::npos) << message;
  EXPECT_EQ(readText("Rec/params.txt"), "old");
  EXPECT_EQ(entriesIn("Rec"), std::vector<std::string>{"params.txt"});
}

}  // namespace
}  // namespace quill::state
