/*
 * Builds and throws the error formatsForChannels raises for a channel count outside 1 to 4; it
 * never returns.
 */
#include "framework/pixel_format.hpp"

#include <string>

#include "util/errors.hpp"

namespace quill::fw {

void failChannelCount(const char* count) {
  throw UnmatchedCaseError(std::string("Framework/OpenGL/Texturing:(268)-(272): "
                                       "no pixel formats for channel count ") + count);
}

}  // namespace quill::fw
