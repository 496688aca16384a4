#pragma once

// The winding job from the command line, for a machine without a screen:
//
//   kalyx --winding-job DESIGN.kalyx JOB.gcode [--speed N] [--no-layer-pauses]
//
// reads the design file as the window opens it, plans its coil with the
// file's own turns and wires, and writes the job with the checked write of
// the program's files, without a window: status 0, or the reason in Russian
// on the standard error and status 1.

namespace jobcommand {

inline constexpr char option[] = "--winding-job";

// Whether the command line asks for a winding job: the option is among its
// arguments before a lone "--", after which every argument is a file.
bool asked(int argc, const char *const *argv);

// Carries the job out; the program's exit status.
int run(int argc, const char *const *argv);

} // namespace jobcommand
