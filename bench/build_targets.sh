# Sourced by the benchmark scripts: bench_build <targets...> configures the
# build folder ($BUILD_DIR, default build/) when needed and builds the targets.
# Sets $build to that folder.
bench_build() {
  build="${BUILD_DIR:-build}"
  if [ ! -f "$build/CMakeCache.txt" ]; then
    if command -v ninja >/dev/null; then export CMAKE_GENERATOR=Ninja; fi
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  cmake --build "$build" -j 4 --target "$@" >/dev/null
}
