#pragma once
// Everything the show asks of the control signals: the recordings, track
// sampling, rate integrators and waveform signals.
#include "recordings/ev.hpp"
#include "recordings/integrators.hpp"
#include "recordings/recordings_map.hpp"
#include "recordings/sampling.hpp"
#include "recordings/waveform.hpp"
