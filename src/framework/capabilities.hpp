#pragma once
// The OpenGL version and extension checks run once the context exists. The
// verdict is a pure function of the context's strings and the command line;
// runCapabilityChecks applies it (cells, status line, error).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "util/cell.hpp"

namespace quill::fw {

struct GLVersion {
  int major = -1;
  int minor = -1;
  bool operator==(const GLVersion&) const = default;
};

struct Capabilities {
  bool npotAllowed = false;
  bool multisample = false;
  bool operator==(const Capabilities&) const = default;
};

struct CapabilityVerdict {
  // Absent when the version check failed: nothing is recorded then.
  std::optional<Capabilities> capabilities;
  // The message of the failed check, if any.
  std::optional<std::string> failure;
};

inline constexpr const char* npotForbiddenLine = "non-power-of-two textures not allowed.";
inline constexpr const char* oldVersionMessage = "OpenGL 1.2 required.";

const std::vector<std::string>& baseExtensions();
const std::vector<std::string>& shaderExtensions();
const std::vector<std::string>& atiOptions();

// (major, minor) from a string starting "<digits>.<digits>"; else (-1, -1).
GLVersion parseGLVersion(std::optional<std::string_view> version);
std::vector<std::string> splitExtensions(std::optional<std::string_view> extensions);
bool atiOptionGiven(const std::vector<std::string>& arguments);
std::string missingExtensionsMessage(const std::vector<std::string>& missing);

CapabilityVerdict evaluateCapabilities(std::optional<std::string_view> version,
                                       std::optional<std::string_view> extensions,
                                       const std::vector<std::string>& arguments);

Cell<bool>& npotAllowedVar();
Cell<bool>& multisampleVar();

// The process's arguments after the program name.
std::vector<std::string> processArguments();

// Checks the current context: writes npotAllowedVar and multisampleVar,
// prints the non-power-of-two line when needed, throws MessageError on a
// failed check.
void runCapabilityChecks(const std::vector<std::string>& arguments);

}  // namespace quill::fw
