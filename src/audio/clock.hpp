#pragma once
// The music clock, the show's only time base: float milliseconds of music
// played, fresh at every call (two reads in one frame may differ).
#include "audio/native.hpp"
