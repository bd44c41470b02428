/*
 * Holds the program's shared state: each accessor returns a function-local static, built on its
 * first call and kept until exit, so every caller of one accessor sees the same object. Each cell
 * carries its own name; some also start from an explicit value, the rest from their name alone.
 */
#include "state/cells.hpp"

#include <bit>

namespace quill::state {

Cell<GLuint>& renderTextureAVar() {
  static Cell<GLuint> c{"renderTextureAVar"};
  return c;
}
Cell<GLuint>& renderTextureBVar() {
  static Cell<GLuint> c{"renderTextureBVar"};
  return c;
}
Cell<std::vector<GLuint>>& renderTexturesVar() {
  static Cell<std::vector<GLuint>> c{"renderTexturesVar"};
  return c;
}
Cell<GLuint>& framebufferVar() {
  static Cell<GLuint> c{"framebufferVar"};
  return c;
}
Cell<GLuint>& depthBufferVar() {
  static Cell<GLuint> c{"depthBufferVar"};
  return c;
}
Cell<GLuint>& noiseTextureVar() {
  static Cell<GLuint> c{"noiseTextureVar"};
  return c;
}
Cell<GLuint>& lineTextureVar() {
  static Cell<GLuint> c{"lineTextureVar"};
  return c;
}
// The two lightmap cells sit in one array, each named with its index, so a caller can pick one by
// number.
std::array<Cell<GLuint>, 2>& lightmapTextureVars() {
  static std::array<Cell<GLuint>, 2> cells{Cell<GLuint>{"lightmapTextureVars[0]"},
                                           Cell<GLuint>{"lightmapTextureVars[1]"}};
  return cells;
}

// Parameters and the recorder each get their own static slot array, so the two never share slots.
SlotArray& paramSlots() {
  static SlotArray a;
  return a;
}
Cell<ParamMap>& paramMap() {
  static Cell<ParamMap> c{"paramMap", ParamMap{}};
  return c;
}
Cell<ParamEvents>& paramEvents() {
  static Cell<ParamEvents> c{"paramEvents", ParamEvents{}};
  return c;
}
Cell<ParamEvents>& pendingParamEvents() {
  static Cell<ParamEvents> c{"pendingParamEvents", ParamEvents{}};
  return c;
}
// Built from a fixed bit pattern on every call, so the play range always ends at exactly that
// float.
float initialPlayRangeEnd() { return std::bit_cast<float>(std::uint32_t{0x4334A492u}); }
Cell<PlayRange>& playRangeVar() {
  static Cell<PlayRange> c{"playRangeVar", PlayRange{0.0f, initialPlayRangeEnd()}};
  return c;
}

SlotArray& recorderSlots() {
  static SlotArray a;
  return a;
}
Cell<std::vector<RecordedSlotEvent>>& recordedSlotEventsVar() {
  static Cell<std::vector<RecordedSlotEvent>> c{"recordedSlotEventsVar",
                                                std::vector<RecordedSlotEvent>{}};
  return c;
}
Cell<std::string>& recordingNameVar() {
  static Cell<std::string> c{"recordingNameVar", std::string{"dummy"}};
  return c;
}

Cell<bool>& loopFlagVar() {
  static Cell<bool> c{"loopFlagVar", false};
  return c;
}
Cell<bool>& musicPlayingVar() {
  static Cell<bool> c{"musicPlayingVar", true};
  return c;
}

}  // namespace quill::state
