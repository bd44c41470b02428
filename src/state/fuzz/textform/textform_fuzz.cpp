// Fuzzes the whole-text reader with arbitrary texts. The first input byte
// picks the kind by its value modulo 4: scene store, event list, mesh, placed
// object. Whatever reads must print to a text that reads back and prints the
// same again; whatever does not read must fail with the no-reading error,
// never in any other way.
#include <cstdint>
#include <string>
#include <string_view>

#include "state/text/event_text.hpp"
#include "state/text/mesh_text.hpp"
#include "state/text/scene_text.hpp"

namespace {

using namespace quill;

void check(bool ok) {
  if (!ok) __builtin_trap();
}

template <class T>
void roundTrip(std::string_view input) {
  T value{};
  try {
    value = text::readWholeText<T>(input);
  } catch (const text::ParseFailure& e) {
    check(e.kind == text::ParseFailure::Kind::NoReading);
    return;
  }
  const std::string printed = text::printText(value);
  for (char c : printed) check(c >= 32 && c <= 126);
  check(text::printText(text::readWholeText<T>(printed)) == printed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 4) {
    case 0: roundTrip<state::SceneStore>(input); break;
    case 1: roundTrip<state::ParamEvents>(input); break;
    case 2: roundTrip<state::Mesh>(input); break;
    default: roundTrip<state::GeomObject>(input); break;
  }
  return 0;
}
