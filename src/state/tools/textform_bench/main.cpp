// Speed and memory of the text form on large texts (bench/textform.sh).
//   textform_bench generate DIR   writes DIR/store.txt (20 000 scenes),
//                                 DIR/params.txt (500 000 events) and
//                                 DIR/deep.txt (2 000 events, each time in
//                                 5 000 parentheses)
//   textform_bench time DIR       times reading, printing and converting the
//                                 numerals alone; last line is the summary.
//                                 A text that does not print back as read
//                                 gives one line on standard error, status 1
//   textform_bench peak KIND FILE reads FILE as store or params and reports
//                                 the peak resident memory of the process
//                                 and the read's CPU time
#include <sys/resource.h>

#include <algorithm>
#include <charconv>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "state/text/event_text.hpp"
#include "state/text/scene_text.hpp"
#include "util/exit.hpp"
#include "util/file_handle.hpp"
#include "util/output.hpp"
#include "util/standard_descriptors.hpp"

namespace {

using namespace quill;

constexpr int runs = 9;
volatile float numeralSink = 0.0f;  // keeps the conversions from being optimised away
// Thread CPU time: on a shared machine it is far steadier than wall time.
double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A file that cannot be read ends the benchmark with one line, not a figure.
std::string readFile(const std::string& path) {
  FileHandle file(std::fopen(path.c_str(), "rb"));
  std::string text = file ? readToEnd(file.get()) : std::string();
  if (!file || std::ferror(file.get())) {
    std::fprintf(stderr, "textform_bench: cannot read %s\n", path.c_str());
    std::exit(1);
  }
  return text;
}

void writeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  out.close();
  if (!out) {
    std::fprintf(stderr, "textform_bench: cannot write %s\n", path.c_str());
    std::exit(1);
  }
}

float randomFloat(std::mt19937& rng) {
  switch (rng() % 4) {
    case 0: return float(int(rng() % 9) - 4) * 0.25f;  // short values such as 0.5
    case 1: return std::uniform_real_distribution<float>(-1.0f, 1.0f)(rng);
    case 2: return std::uniform_real_distribution<float>(0.0f, 200.0f)(rng);
    default: return std::uniform_real_distribution<float>(-1.0e-3f, 1.0e-3f)(rng);
  }
}

state::Targeted randomTargeted(std::mt19937& rng) {
  return {{randomFloat(rng), randomFloat(rng)},
          randomFloat(rng),
          {randomFloat(rng), randomFloat(rng), randomFloat(rng)},
          randomFloat(rng),
          randomFloat(rng)};
}

void generate(const std::string& dir) {
  std::mt19937 rng(20100314);
  state::SceneStore store;
  for (int i = 0; i < 20000; ++i) {
    state::Scene s;
    s.scene_hatter = {rng() % 2 == 0, rng() % 2 == 0, true};
    for (state::Targeted* t : {&s.scene_cam, &s.scene_uiview, &s.scene_light, &s.scene_light2,
                               &s.scene_ojj_trafo, &s.scene_hat_trafo}) {
      *t = randomTargeted(rng);
    }
    s.scene_ojjekt = "object" + std::to_string(rng() % 100);
    store.emplace("scene" + std::to_string(i), s);
  }
  writeFile(dir + "/store.txt", text::printText(store));

  const char* names[] = {"cam", "light", "szinezo", "blur", "dummy"};
  state::ParamEvents events;
  float time = 0.0f;
  for (int i = 0; i < 500000; ++i) {
    time += float(rng() % 64) / 256.0f;
    events.push_back({time, rng() % 8 == 0, names[rng() % 5], std::int32_t(rng() % 8), randomFloat(rng)});
  }
  writeFile(dir + "/params.txt", text::printText(events));

  // Every tuple's look-ahead walks its wrapped first element, whose groups
  // the reading of the float then passes without asking about them.
  const std::string wrapped = std::string(5000, '(') + "0.5" + std::string(5000, ')');
  std::string deep = "[";
  for (int i = 0; i < 2000; ++i) deep += (i ? ",(" : "(") + wrapped + ",True,\"x\",3,-2.0)";
  writeFile(dir + "/deep.txt", deep + "]");
}

// Every numeral token of the text, found beforehand so that only the
// conversion is timed.
std::vector<text::Token> numerals(const std::string& s) {
  std::vector<text::Token> out;
  for (text::Token t = text::lexToken(s, 0, nullptr); t.kind != text::TokenKind::End;
       t = text::lexToken(s, t.end, nullptr)) {
    if (t.kind == text::TokenKind::Numeral) out.push_back(t);
  }
  return out;
}

float convertNumerals(const std::string& s, const std::vector<text::Token>& tokens) {
  float sum = 0.0f;
  for (const text::Token& t : tokens) {
    const char* first = s.data() + t.begin;
    const char* last = s.data() + t.end;
    if (t.numeral == text::NumeralKind::Integer) {
      std::int32_t n = 0;
      std::from_chars(first, last, n);
      sum += float(n);
    } else {
      float f = 0.0f;
      std::from_chars(first, last, f);
      sum += f;
    }
  }
  return sum;
}

struct Times {
  double read = 1e30, print = 1e30, numbers = 1e30;
};

// The three are timed in turn, round after round, so that a change in the
// machine's load falls on all of them alike; the best round of each counts.
template <class T>
Times timeText(const std::string& name, const std::string& s) {
  const auto tokens = numerals(s);
  Times t;
  T value{};
  std::string printed;
  for (int i = 0; i < runs; ++i) {
    value = T{};  // the previous result is freed outside the timed part
    double start = cpuSeconds();
    value = text::readWholeText<T>(s);
    t.read = std::min(t.read, cpuSeconds() - start);

    printed = std::string();
    start = cpuSeconds();
    printed = text::printText(value);
    t.print = std::min(t.print, cpuSeconds() - start);

    start = cpuSeconds();
    numeralSink = convertNumerals(s, tokens);
    t.numbers = std::min(t.numbers, cpuSeconds() - start);
  }
  // A figure for a reader or printer that gets the text wrong is no figure.
  if (printed != s) {
    printErrorLine(name + ": the print differs from the text read");
    exitProcess(1);
  }
  return t;
}

void reportTimes(const std::string& name, const std::string& s, const Times& t) {
  const double mb = double(s.size()) / 1e6;
  std::fprintf(stderr, "%s: %.1f MB, read %.1f ms, print %.1f ms, numerals alone %.1f ms\n",
               name.c_str(), mb, t.read * 1e3, t.print * 1e3, t.numbers * 1e3);
}

long peakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  quill::openStandardDescriptors();
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "generate") {
    generate(args[1]);
    return 0;
  }
  if (args.size() == 2 && args[0] == "time") {
    const std::string store = readFile(args[1] + "/store.txt");
    const std::string params = readFile(args[1] + "/params.txt");
    const Times a = timeText<state::SceneStore>("store", store);
    const Times b = timeText<state::ParamEvents>("params", params);
    reportTimes("store", store, a);
    reportTimes("params", params, b);
    const double mb = double(store.size() + params.size()) / 1e6;
    std::printf("read_mb_s %.1f print_mb_s %.1f ratio_to_numbers %.2f\n", mb / (a.read + b.read),
                mb / (a.print + b.print), (a.read + b.read) / (a.numbers + b.numbers));
    quill::exitProcess(0);  // checks that the figure reached standard output
  }
  if (args.size() == 3 && args[0] == "peak") {
    const long before = peakKilobytes();
    const std::string s = readFile(args[2]);
    std::size_t count = 0;
    const double start = cpuSeconds();
    if (args[1] == "store") count = text::readWholeText<state::SceneStore>(s).size();
    if (args[1] == "params") count = text::readWholeText<state::ParamEvents>(s).size();
    const double seconds = cpuSeconds() - start;
    std::printf("text_bytes %zu peak_kb %ld start_kb %ld values %zu read_s %.3f\n", s.size(), peakKilobytes(),
                before, count, seconds);
    quill::exitProcess(0);
  }
  std::fprintf(stderr, "usage: textform_bench generate DIR | time DIR | peak store|params FILE\n");
  return 1;
}
