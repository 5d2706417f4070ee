#include "core/recovery/CopyPreflight.h"

#include <memory>

#include "core/base/ExceptionVNT.h"
#include "core/base/Format.h"
#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "core/protocol/Frame.h"
#include "core/recovery/AssumedAnswers.h"
#include "core/recovery/CommandFrames.h"
#include "core/recovery/CopyStep.h"
#include "core/recovery/ExceptionKey.h"
#include "core/recovery/RecoverSettings.h"

namespace vonnet {

namespace {

PreflightFailure FailureOf(const CopyStep& step, std::string_view command) {
    PreflightFailure failure;
    failure.step = step.name;
    failure.command = command;
    failure.section = step.section;
    return failure;
}

PreflightFailure SectionFailure(const CopyStep& step, std::string_view command, std::int32_t code) {
    PreflightFailure failure = FailureOf(step, command);
    failure.code = code;
    failure.message = FormatText(LoadResString(ids::kPreflightSection),
                                 {std::string_view(failure.section), std::int64_t{code}});
    return failure;
}

PreflightFailure KeyFailure(const CopyStep& step, const ExceptionKey& refusal) {
    PreflightFailure failure = FailureOf(step, step.command);
    failure.section = refusal.section();
    failure.key = refusal.key();
    failure.value = refusal.value();
    failure.code = refusal.code();
    const std::int64_t code{refusal.code()};
    failure.message =
        failure.value.has_value()
            ? FormatText(LoadResString(ids::kPreflightKeyValue),
                         {std::string_view(failure.section), std::string_view(failure.key),
                          std::string_view(*failure.value), code})
            : FormatText(LoadResString(ids::kPreflightKeyMissing),
                         {std::string_view(failure.section), std::string_view(failure.key), code});
    return failure;
}

// 0 when every frame of the command is built and reads back as a frame.
int FrameCheck(const CmdBase& command) {
    return VisitRequestFrames(command, [](ByteView frame) {
        Bytes payload;
        DecodedPayload decoded;
        if (const int e = ExtractPayload(frame, payload); e != 0) {
            return e;
        }
        return DecodePayload(payload, decoded);
    });
}

}  // namespace

std::optional<PreflightFailure> PreflightCopy(const SettingsHistory& history,
                                              std::uint32_t serial) {
    for (const CopyStep& step : CopySequenceFor(serial)) {
        std::shared_ptr<CmdBase> answer;
        if (step.probe != StepProbe::None) {
            const std::shared_ptr<CmdBase> probe = step.makeProbe();
            if (const int e = FrameCheck(*probe); e != 0) {
                return SectionFailure(step, probe->name, e);
            }
            answer = AssumedAnswer(*probe);
        }
        std::shared_ptr<CmdBase> command;
        try {
            command = step.make(StepInput{history, serial, answer.get()});
        } catch (const ExceptionKey& refusal) {
            return KeyFailure(step, refusal);
        } catch (const ExceptionVNT& refusal) {
            return SectionFailure(step, step.command, refusal.code());
        }
        if (!command) {
            continue;
        }
        if (const int e = FrameCheck(*command); e != 0) {
            return SectionFailure(step, step.command, e);
        }
    }
    return std::nullopt;
}

}  // namespace vonnet
