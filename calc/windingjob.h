#pragma once

// The winding job: the coil of a shell core as its plan lays it, turn by turn,
// as G-code for a small winding machine whose spindle turns the bobbin and
// whose guide lays the wire across it (Grbl and its kin):
//
//   CoilPlan (every winding wound and fitting) + the design's heading
//       + WindingJobOptions --windingJob--> the G-code text
//
// X is the guide's position in mm from the inner face of the bobbin's near
// wall, Y the spindle's turns counted from the start of the job (one mm of Y
// is one turn). The moves are in inverse time (G93): F is the turns per
// minute, whatever the guide travels in a turn. The machine stops (M0) where
// the winder acts: before each winding, at a centre tap, between two layers
// when he asks for it, and at the end. Plain values and pure functions; the
// comments are Russian with the decimal comma, whatever the settings, and
// hold no bracket of their own, the file is UTF-8 with LF line ends.

#include "coilplan.h"
#include "fieldrange.h"

#include <string>
#include <string_view>

namespace kalyx {

// The spindle's speed in turns per minute, what its field accepts.
inline constexpr FieldRange jobSpeedRange{1, 1000, 1, 0};

struct WindingJobOptions {
    int speed = 60;          // turns per minute, within jobSpeedRange
    bool layerPauses = true; // M0 between two layers of a winding, for the insulation
};

// A job is a turn per line: more turns than this in one coil make a file no
// machine's sender is meant for, and no mains transformer needs them.
inline constexpr double maxJobTurns = 1000000;

// Why a coil has no winding job.
enum class JobRefusal {
    None,
    RingCore,     // a ring is wound through its hole, not on a spindle
    DoesNotFit,   // a winding cannot be wound, or the windings pass the window
    TooManyTurns, // above maxJobTurns in all
};

JobRefusal jobRefusal(const CoilPlan &plan);

// Why, in one Russian sentence, as a tooltip or the command line says it; empty for None.
std::string jobRefusalText(JobRefusal refusal);

// The decimal separator of the job's comments, whatever the settings.
inline constexpr std::string_view jobDecimalSeparator = ",";

// The job of a coil that jobRefusal lets through; empty for any other. The
// heading names the design as the plan window heads it, the version the
// program that wrote the job.
std::string windingJob(const CoilPlan &plan, std::string_view heading, std::string_view version,
                       const WindingJobOptions &options);

// A text as a comment of the job can hold it: round brackets, which would end
// the comment or open one within it, become square ones, a line end a blank.
std::string commentText(std::string_view text);

} // namespace kalyx
