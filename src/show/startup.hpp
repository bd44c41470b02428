#pragma once
// The show's start-up action and its stages, in the order initDemo runs them.
#include <functional>
#include <string>

#include "framework/viewport.hpp"

namespace quill::show {

inline constexpr const char* showTitle = "Quillborne";
inline constexpr const char* musicFileName = "zene.ogg";
inline constexpr int noiseTextureSide = 256;

// "window resolution = (W,H)"
std::string resolutionLine(fw::PixelSize resolution);

// Noise tables, audio device 1 ("playing @ <description>"), output at
// 44100 Hz and the music stream from the program's directory. No device:
// MessageError "no audio device found" before anything is printed; output or
// stream that cannot be opened, or music shorter than the show: MessageError
// naming the device or the path.
void startAudio();
// MessageError naming the path and both lengths when the music ends before
// the show does.
void checkMusicLength(const std::string& path, int lengthMs);
// The show's textures into the framework's registry.
void registerShowTextures();
// Prints the resolution line; creates the render textures, the line and
// noise textures, the shared framebuffer (clearing both render textures
// through it) and the depth renderbuffer, and fills their cells. Leaves
// framebuffer 0 and renderbuffer 0 bound. A framebuffer the driver calls
// incomplete (with either texture, or a texture and the depth buffer) is a
// MessageError naming what was attached.
void createRenderTargets();
// Compiles and links the shader table; MessageError naming the first program
// that did not link.
void buildShaderPrograms();
// Starts the music; MessageError naming the music path when it does not start.
void startMusic();
// "shaders linked ok", then the swap interval (setSwapInterval sets it to 1),
// then startMusic: the line reports the programs, not the music.
void finishStartup(const std::function<void()>& setSwapInterval);

// All of the above, in that order, with the context's own swap interval.
void initDemo();

}  // namespace quill::show
