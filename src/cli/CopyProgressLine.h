// The copy's progress on a terminal: one line on standard error, drawn again in place for
// every request, naming the step of the unit's copy sequence (n of m), the command being
// sent and, for the settings area, the bytes sent.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "core/app/CopyFlow.h"
#include "core/recovery/CopyStep.h"

namespace vonnet::cli {

class CopyProgressLine {
  public:
    // steps: the sequence the unit gets (CopySequenceFor its serial number).
    CopyProgressLine(CopySteps steps, std::ostream& out);
    // Clears the line, so that what is written next starts on an empty line.
    ~CopyProgressLine();
    CopyProgressLine(const CopyProgressLine&) = delete;
    CopyProgressLine& operator=(const CopyProgressLine&) = delete;

    // Draws the line for the request about to be sent.
    void Show(const CopyProgress& progress);

    // The line's text for the request, without the terminal's controls:
    // "[2/3] WSETF を送信中  512 / 1400 バイト". The step is the first from the current one
    // on that sends the command (or reads it first); a command of no step (a SAVE bracket)
    // belongs to the current step.
    std::string Text(const CopyProgress& progress);

  private:
    std::vector<std::vector<std::string>> stepCommands_;
    std::size_t step_ = 0;
    std::ostream& out_;
    bool drawn_ = false;
};

}  // namespace vonnet::cli
