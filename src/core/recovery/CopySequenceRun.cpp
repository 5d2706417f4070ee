#include "core/recovery/CopySequenceRun.h"

#include <cstddef>
#include <memory>

#include "core/protocol/CmdSETF.h"
#include "core/recovery/CopyInterrupted.h"
#include "core/recovery/ExceptionCmd.h"

namespace vonnet {

namespace {

// Thrown by the send hook: the executor then stops the run before the request goes out.
struct RequestHeldBack {};

// The steps of one copy over one executor: recorded when there is a run to fill, and every
// request held back once the interrupt flag is set.
class StepRunner {
  public:
    StepRunner(CmdExecuter& executer, Clock* clock, CopyRun* run,
               const std::atomic<bool>* interrupt)
        : executer_(executer), clock_(clock), run_(run), interrupt_(interrupt) {}
    StepRunner(const StepRunner&) = delete;
    StepRunner& operator=(const StepRunner&) = delete;

    // Puts the interrupt check, and the count of the requests let through, in front of the
    // observer. The hook captures this runner, which must outlive the runs.
    void WatchSends(const ExchangeObserver& observer) {
        executer_.onSend = [this, observer](const CmdBase& command) {
            if (Interrupted()) {
                heldBack_ = true;
                throw RequestHeldBack{};
            }
            ++requestsLetThrough_;
            if (observer) {
                observer(command);
            }
        };
    }

    void StopIfInterrupted() const {
        if (Interrupted()) {
            throw CopyInterrupted();
        }
    }

    void Run(const CopyStep& step, const SettingsHistory& history, std::uint32_t serial);

  private:
    // Writes the step's time into its record on every way out of the step.
    class StepTimer {
      public:
        explicit StepTimer(StepRunner& runner)
            : runner_(runner), start_(runner.clock_ != nullptr ? runner.clock_->TickCount() : 0) {}
        ~StepTimer() {
            if (runner_.clock_ != nullptr) {
                // Unsigned subtraction: right across a wrap of the tick count.
                const std::uint32_t elapsed = runner_.clock_->TickCount() - start_;
                runner_.Record().milliseconds = std::int64_t{elapsed};
            }
        }
        StepTimer(const StepTimer&) = delete;
        StepTimer& operator=(const StepTimer&) = delete;

      private:
        StepRunner& runner_;
        std::uint32_t start_;
    };

    bool Interrupted() const { return interrupt_ != nullptr && interrupt_->load(); }

    StepRecord& Record() { return run_ != nullptr ? run_->steps.back() : scratch_; }

    void Begin(const CopyStep& step) {
        StepRecord record;
        record.name = step.name;
        record.command = step.command;
        if (run_ != nullptr) {
            run_->steps.push_back(std::move(record));
        } else {
            scratch_ = std::move(record);
        }
    }

    // The probe whose answer decided the step.
    void DecidedBy(const CmdBase& probe) {
        Record().command = probe.name;
        Record().resultCode = probe.resultCode();
    }

    // One run of the command; a request held back ends the copy. The step's write notes its
    // outcome first, so that the record is whole when the copy ends here.
    void Exchange(const std::shared_ptr<CmdBase>& command, bool isWrite) {
        const std::size_t before = requestsLetThrough_;
        executer_.Run(command);
        if (isWrite) {
            StepRecord& record = Record();
            record.sent = record.sent || requestsLetThrough_ != before;
            record.resultCode = command->resultCode();
        }
        if (heldBack_) {
            throw CopyInterrupted();
        }
    }

    CmdExecuter& executer_;
    Clock* clock_;
    CopyRun* run_;
    const std::atomic<bool>* interrupt_;
    StepRecord scratch_;  // the record of a step when no run is kept
    std::size_t requestsLetThrough_ = 0;
    bool heldBack_ = false;
};

void StepRunner::Run(const CopyStep& step, const SettingsHistory& history, std::uint32_t serial) {
    StopIfInterrupted();
    Begin(step);
    const StepTimer timer(*this);
    std::shared_ptr<CmdBase> probe;
    if (step.probe != StepProbe::None) {
        probe = step.makeProbe();
        Exchange(probe, false);
        if (step.probe == StepProbe::GatesStep && probe->resultCode() != step.success) {
            DecidedBy(*probe);
            return;
        }
    }
    std::shared_ptr<CmdBase> command;
    try {
        command = step.make(StepInput{history, serial, probe.get()});
    } catch (const ExceptionVNT&) {
        if (probe != nullptr && probe->resultCode() != step.success) {
            DecidedBy(*probe);
        }
        throw;
    }
    if (!command) {
        return;
    }
    Exchange(command, true);
    if (step.retry == StepRetry::AgainWithSave && command->resultCode() == kWriteNeedsSave) {
        if (auto* write = dynamic_cast<CmdWSETF*>(command.get()); write != nullptr) {
            write->withSave = true;
            Exchange(command, true);
        }
    }
    JudgeStep(command, step.code, step.success);
    if (run_ != nullptr) {
        run_->written.push_back(command);
    }
}

}  // namespace

void RunCopyStep(CmdExecuter& executer, const CopyStep& step, const SettingsHistory& history,
                 std::uint32_t serial) {
    StepRunner(executer, nullptr, nullptr, nullptr).Run(step, history, serial);
}

void RunCopySequence(CommLibrary& library, Clock& clock, const SettingsHistory& history,
                     std::uint32_t serial, CopySteps sequence, const ExchangeObserver& observer,
                     CopyRun* run, const std::atomic<bool>* interrupt) {
    if (run != nullptr) {
        *run = CopyRun{};
    }
    // The executor closes the link when it goes out of scope, whichever way that is.
    CmdExecuter executer(library, clock);
    StepRunner runner(executer, run != nullptr ? &clock : nullptr, run, interrupt);
    if (run != nullptr || interrupt != nullptr) {
        runner.WatchSends(observer);
    } else {
        executer.onSend = observer;
    }
    runner.StopIfInterrupted();
    executer.Open(serial);
    for (const CopyStep& step : sequence) {
        runner.Run(step, history, serial);
    }
}

}  // namespace vonnet
