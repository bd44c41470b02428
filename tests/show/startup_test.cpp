/*
 * Checks the start-up steps that run without a window: the resolution line's text, startAudio's
 * output and raised messages against the audio fake, the music-length rule, reportFatalError, and
 * finishStartup's order of steps. The StartAudio fixture points the demo directory at
 * "/opt/show/", so each expected stream path is that directory plus "zene.ogg". Its run() captures
 * standard output and turns a raised MessageError into its text, so each case compares both. Only
 * reportFatalError with a message is run in a death-test child, because it ends the process.
 */
#include "show/startup.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "audio/fake_audio.hpp"
#include "files/packed.hpp"
#include "show/demo.hpp"
#include "util/errors.hpp"

namespace quill::show {
namespace {

TEST(StartupText, ResolutionLine) {
  // The numbers are printed as given; a negative or zero size is still formatted, not rejected.
  EXPECT_EQ(resolutionLine({1280, 800}), "window resolution = (1280,800)");
  EXPECT_EQ(resolutionLine({-3, 0}), "window resolution = (-3,0)");
}

class StartAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    fake_ = &audio::useFakeAudio();
    files::demoDirectoryVar().write("/opt/show/");
  }
  // startAudio's standard output, and the message it raised (if any).
  std::pair<std::string, std::string> run() {
    std::string message;
    ::testing::internal::CaptureStdout();
    try {
      startAudio();
    } catch (const MessageError& e) {
      message = e.what();
    }
    return {::testing::internal::GetCapturedStdout(), message};
  }
  audio::FakeAudio* fake_ = nullptr;
};

TEST_F(StartAudio, OpensDeviceOneAndTheMusicBesideTheProgram) {
  fake_->setDevices({"First card", "Second card"});
  // Device 1 is the first listed device, and its description follows "playing @ ".
  const auto [out, message] = run();
  EXPECT_EQ(out, "playing @ First card\n");
  EXPECT_EQ(message, "");
  EXPECT_EQ(fake_->initDevice(), 1);
  EXPECT_EQ(fake_->initFrequency(), 44100);
  EXPECT_EQ(fake_->lastStreamPath(), "/opt/show/zene.ogg");
  EXPECT_FALSE(fake_->playing());  // the music starts last, after the shaders
}

TEST_F(StartAudio, DeviceWithoutDescription) {
  fake_->setDevices({""});
  EXPECT_EQ(run().first, "playing @ \n");
}

TEST_F(StartAudio, Failures) {
  struct Case {
    const char* what;
    void (*arrange)(audio::FakeAudio&);
    const char* out;
    const char* message;
  };
  // The first two cases fail before any line is printed; the later ones fail after the device line
  // is already out.
  const Case cases[] = {
      {"no device", [](audio::FakeAudio& f) { f.setDevices({}); }, "", "no audio device found"},
      {"other version", [](audio::FakeAudio& f) { f.setVersion(0x01020304); }, "", "no audio device found"},
      {"output fails", [](audio::FakeAudio& f) { f.setInitFails(true); }, "playing @ Fake audio output\n",
       "cannot open audio output on device 1: Fake audio output"},
      {"stream fails", [](audio::FakeAudio& f) { f.setStreamFails(true); }, "playing @ Fake audio output\n",
       "cannot open music stream: /opt/show/zene.ogg"},
      {"one second of music", [](audio::FakeAudio& f) { f.setStreamLengthBytes(176400); },
       "playing @ Fake audio output\n",
       "music shorter than the show: /opt/show/zene.ogg lasts 1000 ms, the show needs 70285.71 ms"},
  };
  for (const auto& c : cases) {
    // Each case takes the fake again and arranges it on its own, so one case's failure switch is
    // not left on for the next.
    fake_ = &audio::useFakeAudio();
    c.arrange(*fake_);
    const auto [out, message] = run();
    EXPECT_EQ(out, c.out) << c.what;
    EXPECT_EQ(message, c.message) << c.what;
  }
}

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Standard output into a file while it lives, readable at any moment (every
// line is flushed as it is printed).
class StdoutFile {
 public:
  StdoutFile() {
    // Flushing first sends output buffered before the swap to the old target, and dup keeps that
    // target so the destructor can put it back on descriptor 1.
    std::fflush(stdout);
    saved_ = ::dup(1);
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(fd, 1);
    ::close(fd);
  }
  ~StdoutFile() {
    // Without this flush, lines still in the stdio buffer would go to the restored descriptor
    // instead of the file.
    std::fflush(stdout);
    ::dup2(saved_, 1);
    ::close(saved_);
  }
  StdoutFile(const StdoutFile&) = delete;
  StdoutFile& operator=(const StdoutFile&) = delete;
  std::string text() const { return readFile(path_); }

 private:
  std::string path_ = ::testing::TempDir() + "startup_finish_stdout.txt";
  int saved_ = -1;
};

// The end of start-up as one sequence: the lines printed, the swap interval
// and the calls on the audio backend. Lines and calls are taken in when the
// swap interval is set and at the end, so any other order shows.
TEST_F(StartAudio, SuccessLineThenSwapIntervalThenTheMusic) {
  struct Case {
    bool playFails;
    const char* message;
  };
  for (const Case c : {Case{false, ""}, Case{true, "cannot start music stream: /opt/show/zene.ogg"}}) {
    fake_ = &audio::useFakeAudio();
    fake_->setPlayFails(c.playFails);
    // startAudio has to succeed first, since finishStartup goes on from the state it leaves.
    ASSERT_EQ(run().second, "");
    std::vector<std::string> steps;
    std::string message;
    {
      StdoutFile out;
      std::size_t printed = 0;
      std::size_t calls = fake_->calls().size();
      // printed and calls mark what earlier take-ins already recorded, so each call adds only the
      // lines and audio calls that came since.
      auto takeIn = [&] {
        const std::string text = out.text();
        for (std::size_t end; (end = text.find('\n', printed)) != std::string::npos; printed = end + 1)
          steps.push_back("line " + text.substr(printed, end - printed));
        for (; calls < fake_->calls().size(); ++calls)
          steps.push_back(fake_->calls()[calls] == audio::FakeCall::Play ? "play" : "other audio call");
      };
      try {
        // The callback stands for setting the swap interval; taking in before it records
        // everything that happened earlier.
        finishStartup([&] {
          takeIn();
          steps.push_back("swap interval");
        });
      } catch (const MessageError& e) {
        message = e.what();
      }
      takeIn();
    }
    // The order is the same even when play fails: the success line and the swap interval come
    // first, and only the play call raises.
    EXPECT_EQ(steps, (std::vector<std::string>{"line shaders linked ok", "swap interval", "play"})) << c.playFails;
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(fake_->playing(), !c.playFails);
  }
}

// The music has to last through the lead-in and the show, 70285.71 ms.
TEST(MusicLength, MusicThatEndsBeforeTheShowIsAnError) {
  struct Case {
    int lengthMs;
    bool enough;
  };
  // The length is whole milliseconds against 70285.71, so 70285 is still short and 70286 is
  // enough; -1 is reported as short too.
  for (Case c : {Case{0, false}, Case{1000, false}, Case{35142, false}, Case{70285, false}, Case{-1, false},
                 Case{70286, true}, Case{80000, true}}) {
    std::string message;
    try {
      checkMusicLength("/x/zene.ogg", c.lengthMs);
    } catch (const MessageError& e) {
      message = e.what();
    }
    EXPECT_EQ(message, c.enough ? ""
                                : "music shorter than the show: /x/zene.ogg lasts " + std::to_string(c.lengthMs) +
                                      " ms, the show needs 70285.71 ms")
        << c.lengthMs;
  }
}

TEST(ReportFatalError, SuccessReturnsAndAMessageEndsWithStatusOne) {
  ::testing::internal::CaptureStdout();
  // With no message it prints nothing and returns, so the test goes on in this process.
  reportFatalError(std::nullopt);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");

  const std::string out = ::testing::TempDir() + "report_fatal_error.txt";
  EXPECT_EXIT(
      {
        if (!std::freopen(out.c_str(), "w", stdout)) std::_Exit(3);
        reportFatalError("no audio device found");
      },
      ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(readFile(out), "no audio device found\n");
}

}  // namespace
}  // namespace quill::show
