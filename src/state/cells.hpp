#pragma once
// The process-wide cells shared across the show. Each is created on first use
// with the initial state listed here and lives until the process ends.
// Render-target cells start empty: start-up fills them once, before the first
// frame; reading one earlier is a fatal internal error naming the cell.
#include <GL/gl.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "state/param_event.hpp"
#include "state/slot_array.hpp"
#include "util/cell.hpp"

namespace quill::state {

// --- Render targets (GL object names), all empty until start-up ---
Cell<GLuint>& renderTextureAVar();                // first RGBA colour texture
Cell<GLuint>& renderTextureBVar();                // second, created right after
Cell<std::vector<GLuint>>& renderTexturesVar();  // [first, second]
Cell<GLuint>& framebufferVar();
Cell<GLuint>& depthBufferVar();                   // 32-bit depth renderbuffer
Cell<GLuint>& noiseTextureVar();                  // 256x256, one channel
Cell<GLuint>& lineTextureVar();                   // 1D RGBA
// The lightmap generator's two target textures, [0] and [1]. Nothing fills them.
std::array<Cell<GLuint>, 2>& lightmapTextureVars();

// --- Parameter playback ---
SlotArray& paramSlots();                        // all 0.0
Cell<ParamMap>& paramMap();                     // empty map
Cell<ParamEvents>& paramEvents();               // loaded or recorded, in order
Cell<ParamEvents>& pendingParamEvents();        // not yet applied
using PlayRange = std::pair<float, float>;      // (from, to) in beats
Cell<PlayRange>& playRangeVar();                // (0.0, 180.642853)
// The initial upper bound: the float with bits 0x4334A492.
float initialPlayRangeEnd();

// --- Recorder ---
struct RecordedSlotEvent {
  std::int32_t slot = 0;
  float time = 0.0f;
  float value = 0.0f;
  bool operator==(const RecordedSlotEvent&) const = default;
};
SlotArray& recorderSlots();                                     // all 0.0
Cell<std::vector<RecordedSlotEvent>>& recordedSlotEventsVar();  // empty
Cell<std::string>& recordingNameVar();                          // "dummy"

// --- Flags ---
Cell<bool>& loopFlagVar();        // false
Cell<bool>& musicPlayingVar();    // true; nothing writes it

}  // namespace quill::state
