// Times the mesh file loader against `cat FILE > /dev/null` on the same file
// (in the page cache) and the interleaver against a memcpy of as many bytes
// into a fresh block of the same allocator. Best of several alternating rounds.
//   mesh_bench [vertices, default 2000000] [rounds, default 7]
// Details on standard error; the last line on standard output is
//   load_ratio_to_cat <x> interleave_ratio_to_memcpy <y>
#include <fcntl.h>
#include <spawn.h>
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

#include "state/geometry/mesh_file.hpp"
#include "util/exit.hpp"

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

}  // namespace

int main(int argc, char** argv) {
  const long vertices = argc > 1 ? std::atol(argv[1]) : 2000000;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 7;
  if (vertices <= 0 || vertices > 100000000 || rounds <= 0) {
    std::fprintf(stderr, "usage: mesh_bench [vertices] [rounds]\n");
    return 1;
  }
  namespace fs = std::filesystem;
  std::string dir = (fs::temp_directory_path() / "mesh-bench-XXXXXX").string();
  if (::mkdtemp(dir.data()) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  fs::create_directories(fs::path(dir) / "Data");
  fs::current_path(dir);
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
