// Times the mesh file loader against `cat FILE > /dev/null` on the same file
// (in the page cache) and the interleaver against a memcpy of as many bytes
// into a fresh block of the same allocator. Best of several alternating rounds.
//   mesh_bench [vertices, default 2000000] [rounds, default 7]
// Details on standard error; the last line on standard output is
//   load_ratio_to_cat <x> interleave_ratio_to_memcpy <y>
//
//   mesh_bench shape empty|vertex|textured PARTS
// writes a file of PARTS parts of no vertex, of one vertex, or of one vertex
// with texture coordinates, loads it once and prints
//   file_bytes <b> load_s <t> peak_kb <p> start_kb <s>
// with the peak resident memory of the process and that before the load.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "state/geometry/binary_io.hpp"
#include "state/geometry/mesh_file.hpp"
#include "util/exit.hpp"
#include "util/standard_descriptors.hpp"

extern char** environ;

namespace {

using namespace quill::state;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

FloatBuffer filled(std::size_t count, float seed) {
  FloatBuffer b = FloatBuffer::allocate(count);
  for (std::size_t i = 0; i < count; ++i) b.data()[i] = seed + float(i % 4093) * 0.25f;
  return b;
}

double timeCat(const std::string& path) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::string catName = "cat", file = path;
  char* args[] = {catName.data(), file.data(), nullptr};
  const auto start = Clock::now();
  pid_t pid;
  if (posix_spawnp(&pid, "cat", &actions, nullptr, args, environ) != 0) {
    std::perror("cat");
    std::exit(1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  const double t = secondsSince(start);
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "cat failed\n");
    std::exit(1);
  }
  return t;
}

long peakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// A folder of its own with a Data/ folder in it, made the current folder.
std::string enterTempFolder() {
  namespace fs = std::filesystem;
  std::string dir = (fs::temp_directory_path() / "mesh-bench-XXXXXX").string();
  if (::mkdtemp(dir.data()) == nullptr) {
    std::perror("mkdtemp");
    std::exit(1);
  }
  fs::create_directories(fs::path(dir) / "Data");
  fs::current_path(dir);
  return dir;
}

// Many small parts, written a part at a time so that making the file costs
// no memory that the load's peak would count.
int shape(const std::string& kind, long parts) {
  const int vertices = kind == "empty" ? 0 : 1;
  const int flag = kind == "textured" ? 1 : 0;
  const std::string dir = enterTempFolder(), name = "shape.mesh", path = "Data/" + name;
  std::FILE* out = std::fopen(path.c_str(), "wb");
  const float floats[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  writeInt32(out, std::int32_t(parts));
  for (long k = 0; k < parts; ++k) {
    writeInt32(out, flag);
    writeInt32(out, vertices);
    writeExactly(out, floats, std::size_t(vertices) * (flag ? 32 : 24), "mesh_bench");
  }
  if (std::fclose(out) != 0) return 1;
  const auto bytes = std::uintmax_t(std::filesystem::file_size(path));

  const long before = peakKilobytes();
  const auto start = Clock::now();
  const std::size_t loaded = loadMeshFile(name).size();
  const double seconds = secondsSince(start);
  const long peak = peakKilobytes();
  std::filesystem::current_path("/");
  std::filesystem::remove_all(dir);
  if (loaded != std::size_t(parts)) return 1;
  std::printf("file_bytes %ju load_s %.3f peak_kb %ld start_kb %ld\n", bytes, seconds, peak, before);
  quill::exitProcess(0);
}

}  // namespace

int main(int argc, char** argv) {
  quill::openStandardDescriptors();
  if (argc == 4 && std::string(argv[1]) == "shape") {
    const std::string kind = argv[2];
    const long parts = std::atol(argv[3]);
    if ((kind == "empty" || kind == "vertex" || kind == "textured") && parts > 0 && parts <= 100000000) {
      return shape(kind, parts);
    }
  }
  const long vertices = argc > 1 ? std::atol(argv[1]) : 2000000;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 7;
  if (vertices <= 0 || vertices > 100000000 || rounds <= 0) {
    std::fprintf(stderr, "usage: mesh_bench [vertices] [rounds] | shape empty|vertex|textured PARTS\n");
    return 1;
  }
  namespace fs = std::filesystem;
  const std::string dir = enterTempFolder();
  const std::string name = "bench.mesh", path = "Data/" + name;

  const std::size_t n = std::size_t(vertices);
  {
    VertexArrays part{filled(3 * n, 1.0f), filled(3 * n, -1.0f), filled(2 * n, 0.5f),
                      std::int32_t(n)};
    std::FILE* out = std::fopen(path.c_str(), "wb");
    writeVertexArrays(out, std::span(&part, 1));
    if (std::fclose(out) != 0) return 1;
  }
  std::fprintf(stderr, "mesh file: %ld vertices with texture coordinates, %ju bytes\n", vertices,
               std::uintmax_t(fs::file_size(path)));
  timeCat(path);  // into the page cache

  double load = 1e9, cat = 1e9, interleave = 1e9, copy = 1e9, firstLoad = 0;
  const std::size_t bytes = 24 * n;
  std::vector<char> source(bytes, 1);
  for (int r = 0; r < rounds; ++r) {
    auto start = Clock::now();
    std::vector<VertexArrays> parts = loadMeshFile(name);
    load = std::min(load, secondsSince(start));
    if (r == 0) firstLoad = secondsSince(start);
    cat = std::min(cat, timeCat(path));

    start = Clock::now();
    InterleavedVertexArray packed = interleaveVertexArrays(parts);
    interleave = std::min(interleave, secondsSince(start));
    packed.interleavedBuffer.release();
    for (const VertexArrays& p : parts) freeVertexArrays(p);

    // Into a block from the same allocator, as the interleaver's own.
    start = Clock::now();
    FloatBuffer target = FloatBuffer::allocate(bytes / 4);
    std::memcpy(target.data(), source.data(), bytes);
    copy = std::min(copy, secondsSince(start));
    if (reinterpret_cast<volatile char*>(target.data())[bytes - 1] != 1) return 1;
    target.release();
  }
  fs::current_path("/");
  fs::remove_all(dir);

  std::fprintf(stderr, "loadMeshFile: %.2f ms (first, into fresh memory: %.2f ms)   cat: %.2f ms\n",
               load * 1e3, firstLoad * 1e3, cat * 1e3);
  std::fprintf(stderr, "interleaveVertexArrays: %.2f ms   memcpy: %.2f ms (%zu bytes)\n",
               interleave * 1e3, copy * 1e3, bytes);
  std::printf("load_ratio_to_cat %.3f interleave_ratio_to_memcpy %.3f\n", load / cat,
              interleave / copy);
  quill::exitProcess(0);  // checks that the figure reached standard output
}
