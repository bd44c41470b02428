/*
 * Holds the show's texture names and shader programs, and derives the loader's vertex and fragment
 * lists from the program table.
 */
#include "show/tables.hpp"

#include <algorithm>

namespace quill::show {

namespace {

template <class Pick>
fw::ShaderNames uniqueInOrder(const fw::ProgramTable& table, Pick pick) {
  fw::ShaderNames out;
  for (const auto& entry : table)
    for (const std::string& name : pick(entry.second))
      if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
  return out;
}

}  // namespace

const std::vector<std::string>& textureList() {
  static const std::vector<std::string> names{"a.jpg", "b.jpg", "c.jpg", "d.jpg", "szines01.jpg", "moire02.jpg"};
  return names;
}

const fw::ProgramTable& shaderTable() {
  // The table is built only on the first call.
  static const fw::ProgramTable table = [] {
    fw::ProgramTable t;
    for (const char* name : {"trivial", "lcd", "lcd2", "compress", "vhs1", "copy", "rgb", "szinezo", "blur16"})
      t.emplace(name, std::pair{fw::ShaderNames{name}, fw::ShaderNames{name}});
    return t;
  }();
  return table;
}

fw::ShaderNames tableVertexShaders(const fw::ProgramTable& table) {
  // The lambda returns a reference, so picking a list does not copy it.
  return uniqueInOrder(table, [](const auto& p) -> const fw::ShaderNames& { return p.first; });
}

fw::ShaderNames tableFragmentShaders(const fw::ProgramTable& table) {
  return uniqueInOrder(table, [](const auto& p) -> const fw::ShaderNames& { return p.second; });
}

}  // namespace quill::show
