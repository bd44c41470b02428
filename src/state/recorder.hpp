#pragma once
// The parameter recorder: turns the recorder slots and the recorded slot
// changes of the current recording name into parameter events over the play
// range and merges them into the event list that playback replays.
#include <string>
#include <vector>

#include "state/cells.hpp"

namespace quill::state {

// "[(slot,time,value),...]" without spaces, floats in their shortest form.
std::string recordedSlotEventsText(const std::vector<RecordedSlotEvent>& events);

// Prints the recorded changes, drops the recording's earlier events inside
// [from, to) and adds the changes and a snapshot of all eight slots at `from`.
void dumpParamEvents();

// Replaces the recording's snapshot at `from` by one of the current slots;
// prints nothing.
void storeParamSnapshot();

}  // namespace quill::state
