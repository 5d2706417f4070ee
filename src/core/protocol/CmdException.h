// The typed failures of a command run. The executor raises them inside Run at the phase
// where the run stops and catches them at its end, writing them into the command; they
// never leave Run.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>

namespace vonnet {

class CmdBase;

// 1000 - r for a library result r: the code a failed library call leaves in the command
// (-28 gives 1028). Computed modulo 2^32 so that no result can overflow it.
std::int32_t LibraryFailureCode(std::int32_t r);

class CmdException : public std::exception {
  public:
    CmdException(std::shared_ptr<CmdBase> command, std::int16_t step, std::int32_t code);
    ~CmdException() override;

    const char* what() const noexcept override;

    // Writes the failure into the command: the phase into step, and for the classes that
    // say so the code into detail.
    virtual void WriteInto(CmdBase& target) const;

    std::shared_ptr<CmdBase> command;
    std::int16_t step;
    std::int32_t code;
};

// A command operation returned a non-zero code (that code).
class CmdExceptionError : public CmdException {
  public:
    CmdExceptionError(std::shared_ptr<CmdBase> command, std::int16_t step, std::int32_t error);
};

// A library call failed with result r; code is 1000 - r and goes into detail.
class CmdExceptionDllError : public CmdException {
  public:
    CmdExceptionDllError(std::shared_ptr<CmdBase> command, std::int16_t step, std::int32_t r);
    void WriteInto(CmdBase& target) const override;

    std::int32_t r;
};

// The run was cancelled between two poll cycles (code 1).
class CmdExceptionCancel : public CmdException {
  public:
    CmdExceptionCancel(std::shared_ptr<CmdBase> command, std::int16_t step);
};

// Polling went on past the run's deadline (code 0, which goes into detail).
class CmdExceptionTimeout : public CmdException {
  public:
    CmdExceptionTimeout(std::shared_ptr<CmdBase> command, std::int16_t step);
    void WriteInto(CmdBase& target) const override;
};

}  // namespace vonnet
