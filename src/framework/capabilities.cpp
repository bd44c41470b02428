/*
 * Decides whether the current OpenGL context is good enough and records what it offers.
 * evaluateCapabilities is pure: it parses the version string, requires at least 1.2, splits the
 * extension string into words, checks them against the base and shader groups, and derives the
 * non-power-of-two and multisample flags, where an ATI option on the command line vetoes
 * non-power-of-two. runCapabilityChecks feeds it the live context strings and the arguments read
 * from /proc, writes the two cells, and then throws the failure message if there is one.
 */
#include "framework/capabilities.hpp"

#include <GL/gl.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <limits>

#include "util/errors.hpp"
#include "util/output.hpp"

namespace quill::fw {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Digits at the front of s, consumed; absent when there are none. Absurdly
// long numbers saturate instead of overflowing.
std::optional<int> takeNumber(std::string_view& s) {
  std::size_t n = 0;
  long long value = 0;
  while (n < s.size() && isDigit(s[n])) {
    // value never exceeds INT_MAX, so value * 10 + 9 stays well inside long long; "99999999999"
    // yields INT_MAX.
    value = std::min<long long>(value * 10 + (s[n] - '0'), std::numeric_limits<int>::max());
    ++n;
  }
  if (n == 0) return std::nullopt;
  s.remove_prefix(n);
  return static_cast<int>(value);
}

bool listed(const std::vector<std::string>& words, const std::string& name) {
  return std::find(words.begin(), words.end(), name) != words.end();
}

std::vector<std::string> missingFrom(const std::vector<std::string>& words,
                                     const std::vector<std::string>& group) {
  std::vector<std::string> missing;
  for (const auto& name : group)
    if (!listed(words, name)) missing.push_back(name);
  return missing;
}

std::optional<std::string_view> glString(GLenum name) {
  const GLubyte* s = glGetString(name);
  if (!s) return std::nullopt;
  return std::string_view(reinterpret_cast<const char*>(s));
}

}  // namespace

const std::vector<std::string>& baseExtensions() {
  static const std::vector<std::string> names{
      "GL_ARB_texture_cube_map", "GL_ARB_multitexture", "GL_EXT_multi_draw_arrays",
      "GL_ARB_vertex_buffer_object"};
  return names;
}

const std::vector<std::string>& shaderExtensions() {
  static const std::vector<std::string> names{
      "GL_ARB_shader_objects",  "GL_ARB_vertex_program",     "GL_ARB_fragment_program",
      "GL_ARB_vertex_shader",   "GL_ARB_fragment_shader",    "GL_ARB_shading_language_100",
      "GL_EXT_framebuffer_object", "GL_ARB_shadow"};
  return names;
}

const std::vector<std::string>& atiOptions() {
  static const std::vector<std::string> words{"--ati", "--i-have-a-stupid-ati-card", "ati"};
  return words;
}

GLVersion parseGLVersion(std::optional<std::string_view> version) {
  if (!version) return {};
  std::string_view rest = *version;
  const auto major = takeNumber(rest);
  // "4.6.0 X" gives (4, 6), since the text after the minor digits is ignored; a bare "4" or "4x"
  // yields (-1, -1).
  if (!major || rest.empty() || rest.front() != '.') return {};
  rest.remove_prefix(1);
  const auto minor = takeNumber(rest);
  if (!minor) return {};
  return {*major, *minor};
}

std::vector<std::string> splitExtensions(std::optional<std::string_view> extensions) {
  std::vector<std::string> words;
  if (!extensions) return words;
  std::string current;
  for (char c : *extensions) {
    // Any run of whitespace, leading or trailing included, separates words, so no empty word is
    // ever produced.
    if (std::isspace(static_cast<unsigned char>(c))) {
      if (!current.empty()) words.push_back(std::move(current));
      current.clear();
    } else {
      current.push_back(c);
    }
  }
  if (!current.empty()) words.push_back(std::move(current));
  return words;
}

bool atiOptionGiven(const std::vector<std::string>& arguments) {
  // Taken by value so it can be lowercased in place; "--ATI" thus matches "--ati".
  for (std::string arg : arguments) {
    std::transform(arg.begin(), arg.end(), arg.begin(), [](char c) {
      return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    });
    if (listed(atiOptions(), arg)) return true;
  }
  return false;
}

std::string missingExtensionsMessage(const std::vector<std::string>& missing) {
  std::string message = "The following OpenGL extensions are required but not supported: \n";
  for (std::size_t i = 0; i < missing.size(); ++i) {
    if (i > 0) message += ", ";
    message += missing[i];
  }
  return message + ".";
}

CapabilityVerdict evaluateCapabilities(std::optional<std::string_view> version,
                                       std::optional<std::string_view> extensions,
                                       const std::vector<std::string>& arguments) {
  const GLVersion v = parseGLVersion(version);
  // (-1, -1) from an unparseable or absent string fails here, as does 1.1; 1.2 and 2.0 pass.
  if (!(v.major > 1 || (v.major == 1 && v.minor >= 2))) return {std::nullopt, oldVersionMessage};

  const auto words = splitExtensions(extensions);
  Capabilities caps;
  // The test is exact per word, so a longer name that merely contains this one does not count.
  caps.npotAllowed = listed(words, "GL_ARB_texture_non_power_of_two") && !atiOptionGiven(arguments);
  caps.multisample = listed(words, "GL_ARB_multisample");
  // The base group is checked first and only the first group with gaps is reported; the
  // capabilities are still returned with the failure, so the cells get written.
  for (const auto* group : {&baseExtensions(), &shaderExtensions()}) {
    const auto missing = missingFrom(words, *group);
    if (!missing.empty()) return {caps, missingExtensionsMessage(missing)};
  }
  return {caps, std::nullopt};
}

Cell<bool>& npotAllowedVar() {
  static Cell<bool> c{"npotAllowedVar"};
  return c;
}

Cell<bool>& multisampleVar() {
  static Cell<bool> c{"multisampleVar"};
  return c;
}

std::vector<std::string> processArguments() {
  // A file that cannot be read gives an empty string and thus no arguments.
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> args;
  std::size_t start = 0;
  while (start < all.size()) {
    std::size_t end = all.find('\0', start);
    if (end == std::string::npos) end = all.size();
    args.push_back(all.substr(start, end - start));
    // Each argument ends with a NUL, so after the last one start equals the size and no empty
    // trailing argument is added; an empty argument in the middle is kept.
    start = end + 1;
  }
  if (!args.empty()) args.erase(args.begin());
  return args;
}

void runCapabilityChecks(const std::vector<std::string>& arguments) {
  const auto verdict =
      evaluateCapabilities(glString(GL_VERSION), glString(GL_EXTENSIONS), arguments);
  // The cells are written before the failure is thrown, so a missing-extension failure still
  // leaves them set, while a version failure leaves them untouched.
  if (verdict.capabilities) {
    npotAllowedVar().write(verdict.capabilities->npotAllowed);
    if (!verdict.capabilities->npotAllowed) printLine(npotForbiddenLine);
    multisampleVar().write(verdict.capabilities->multisample);
  }
  if (verdict.failure) throw MessageError(*verdict.failure);
}

}  // namespace quill::fw
