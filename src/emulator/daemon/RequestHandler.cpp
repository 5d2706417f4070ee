#include "emulator/daemon/RequestHandler.h"

#include <chrono>
#include <exception>

namespace vonnet::emu {

using wire::MessageType;
using wire::OutcomeStatus;
using wire::Reply;

namespace {

Reply Result(std::int32_t result) {
    Reply reply;
    reply.type = MessageType::kResult;
    reply.result = result;
    return reply;
}

Reply Outcome(const ControlReply& control) {
    Reply reply;
    reply.type = MessageType::kOutcome;
    reply.status = control.status;
    reply.text = control.text;
    return reply;
}

std::chrono::milliseconds Wait(const wire::Request& request) {
    return std::chrono::milliseconds(std::int64_t{request.after});
}

Reply Dispatch(UnitRack& rack, const wire::Request& request, ConnectionId connection) {
    switch (request.type) {
        case MessageType::kListFamily: {
            Reply reply;
            reply.type = MessageType::kSerials;
            reply.serials = rack.Family({request.selector, request.flag});
            if (reply.serials.size() > wire::kMaxSerials) {
                reply.serials.resize(wire::kMaxSerials);
            }
            return reply;
        }
        case MessageType::kOpen:
            return Result(rack.Open(request.serial, connection));
        case MessageType::kClose:
            return Result(rack.Close(request.serial, connection));
        case MessageType::kClear:
            return Result(rack.Clear(request.serial, request.direction, connection));
        case MessageType::kSend:
            return Result(rack.Send(request.serial, request.frame, connection));
        case MessageType::kReceive: {
            Reply reply;
            reply.type = MessageType::kReceived;
            reply.result = rack.Receive(request.serial, request.capacity, request.timeout,
                                        connection, reply.frame);
            return reply;
        }
        case MessageType::kPlug: {
            Reply reply;
            reply.type = MessageType::kPlugged;
            const std::optional<std::uint32_t> serial =
                request.hasSerial ? std::optional<std::uint32_t>(request.serial) : std::nullopt;
            const ControlReply control =
                rack.Plug(request.model, serial, request.args, reply.serial, Wait(request));
            reply.status = control.status;
            reply.text = control.text;
            return reply;
        }
        case MessageType::kUnplug:
            return Outcome(rack.Unplug(request.serial, Wait(request)));
        case MessageType::kList: {
            Reply reply;
            reply.type = MessageType::kUnits;
            reply.units = rack.List();
            return reply;
        }
        case MessageType::kDump:
            return Outcome(rack.Dump(request.serial, request.json, request.showSecrets));
        case MessageType::kFault:
            return Outcome(rack.Fault(request.serial, request.args));
        default:
            break;
    }
    return Outcome({OutcomeStatus::kFailed, "the daemon does not take this request here"});
}

// The reply a request gets when its unit failed unexpectedly.
Reply Failure(const wire::Request& request, const std::string& what) {
    Reply reply;
    reply.type = wire::ReplyTypeOf(request.type);
    switch (request.type) {
        case MessageType::kReceive:
            reply.result = kCommReceiveTimeout;
            break;
        case MessageType::kOpen:
        case MessageType::kClose:
        case MessageType::kClear:
        case MessageType::kSend:
            reply.result = kCommUsbOpenError;
            break;
        // The family listing ends up here together with the control requests, since neither has a
        // result code to carry the failure.
        default:
            reply.status = OutcomeStatus::kFailed;
            reply.text = "the daemon failed: " + what;
            break;
    }
    return reply;
}

}  // namespace

Reply HandleRequest(UnitRack& rack, const wire::Request& request, ConnectionId connection) {
    try {
        return Dispatch(rack, request, connection);
    } catch (const std::exception& failure) {
        // The exception's text reaches the client only in replies with a status; the link calls
        // report just a code.
        return Failure(request, failure.what());
    } catch (...) {
        return Failure(request, "unknown failure");
    }
}

}  // namespace vonnet::emu
