#pragma once
// Descriptors 0, 1 and 2 open before the program opens anything. A program
// started with one of them closed would hand that number to the next file it
// opens, and its messages would then be written into that file.
//
// A closed one is opened on the null device so that using it fails as it
// would have while closed: reads of standard input, writes of standard
// output and standard error (so output that is lost is still noticed).

namespace quill {

// Every program's main calls this first. When the null device cannot be
// opened: one line on standard error (where that is open), status 1.
void openStandardDescriptors();

// The work of openStandardDescriptors with the device to open: 0, or the
// errno of the open that failed. Nothing is opened when all three are open.
int openStandardDescriptorsOn(const char* nullDevice);

}  // namespace quill
