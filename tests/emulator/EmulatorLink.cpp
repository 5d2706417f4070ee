/*
 * Drives a running emulator daemon over two routes: units are plugged, faulted, dumped and
 * unplugged through the control client, while settings areas are read and written by an executor
 * on the loaded library. Successful plugs are remembered so that the destructor can undo them.
 * Failures on the control route are kept in error_, which later successes do not clear, so ok()
 * stays false after the first one. The area calls report failure only by their result and need a
 * loaded library, so check ok() before using them.
 */
#include "EmulatorLink.h"

#include <algorithm>
#include <sstream>

#include "core/protocol/CmdExecuter.h"
#include "core/protocol/CmdSETF.h"
#include "core/protocol/CommLibrarySettings.h"
#include "emulator/posix/SocketPath.h"

namespace vonnet::test {

EmulatorLink::EmulatorLink() : control_(emu::posix::ConfiguredSocketPath()) {
    library_ = LoadCommLibrary(VONNET_EMU_COMM_LIBRARY);
    if (!library_) {
        error_ = std::string("cannot load ") + VONNET_EMU_COMM_LIBRARY;
        return;
    }
    // Whatever the daemon still holds was left by a test that ended abruptly.
    std::vector<emu::wire::UnitEntry> units;
    if (const emu::ControlOutcome listed = control_.List(units); !listed.ok()) {
        error_ = "emulator daemon: " + listed.error;
        return;
    }
    for (const emu::wire::UnitEntry& unit : units) {
        // The result is ignored: a unit that cannot be pulled out here does not make ok() false.
        control_.Unplug(unit.serial);
    }
}

EmulatorLink::~EmulatorLink() {
    for (const std::uint32_t serial : plugged_) {
        control_.Unplug(serial);
    }
}

std::uint32_t EmulatorLink::Plug(emu::Model model, const std::vector<std::string>& options,
                                 std::optional<std::uint32_t> serial) {
    std::uint32_t plugged = 0;
    const emu::ControlOutcome outcome =
        control_.Plug(emu::ModelName(model), serial, options, plugged);
    if (!outcome.ok()) {
        error_ = outcome.error;
        return 0;
    }
    plugged_.push_back(plugged);
    return plugged;
}

bool EmulatorLink::Unplug(std::uint32_t serial) {
    // Forgotten before the daemon is asked, so the destructor does not try this serial again, even
    // if the call fails.
    plugged_.erase(std::remove(plugged_.begin(), plugged_.end(), serial), plugged_.end());
    const emu::ControlOutcome outcome = control_.Unplug(serial);
    if (!outcome.ok()) {
        error_ = outcome.error;
    }
    return outcome.ok();
}

bool EmulatorLink::Fault(std::uint32_t serial, const std::vector<std::string>& args) {
    const emu::ControlOutcome outcome = control_.Fault(serial, args);
    if (!outcome.ok()) {
        error_ = outcome.error;
    }
    return outcome.ok();
}

std::string EmulatorLink::Dump(std::uint32_t serial) {
    std::string text;
    if (const emu::ControlOutcome outcome = control_.Dump(serial, false, false, text);
        !outcome.ok()) {
        error_ = outcome.error;
        return {};
    }
    return text;
}

std::string EmulatorLink::DumpLine(std::uint32_t serial, const std::string& prefix) {
    // A failed dump is empty and so gives the same empty result as a missing line; error() tells
    // them apart.
    return LineOf(Dump(serial), prefix);
}

int EmulatorLink::Exchanges(std::uint32_t serial, const std::string& command) {
    return ExchangesIn(Dump(serial), command);
}

std::string EmulatorLink::LineOf(const std::string& dump, const std::string& prefix) {
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(prefix)) {
            // The first match wins, and the rest is returned untrimmed: "NAME = A" with prefix
            // "NAME =" gives " A".
            return line.substr(prefix.size());
        }
    }
    return {};
}

int EmulatorLink::ExchangesIn(const std::string& dump, const std::string& command) {
    std::istringstream words(LineOf(dump, "exchanges:"));
    for (std::string word; words >> word;) {
        int count = 0;
        // Words are tried one by one, counts included. In "WUINF 3 RSETF 2", a search for RSETF
        // passes over WUINF and 3, then reads 2. A match with no number after it ends the loop,
        // giving 0.
        if (word == command && words >> count) {
            return count;
        }
    }
    return 0;
}

Bytes EmulatorLink::ReadArea(std::uint32_t serial) {
    CmdExecuter executer(*library_);
    if (executer.Open(serial) != 0) {
        return {};
    }
    auto read = std::make_shared<CmdRSETF>();
    read->chunkSize = 2048;
    executer.Run(read);
    // Empty bytes stand for any failure, whether in opening the unit or in the read itself.
    return read->resultCode() == 20000 ? read->GetDATA() : Bytes{};
}

bool EmulatorLink::FillArea(std::uint32_t serial, const Bytes& bytes, bool withSave) {
    CmdExecuter executer(*library_);
    if (executer.Open(serial) != 0) {
        return false;
    }
    auto write = std::make_shared<CmdWSETF>();
    write->chunkSize = 512;
    write->withSave = withSave;
    write->data = bytes;
    executer.Run(write);
    return write->resultCode() == 20000;
}

}  // namespace vonnet::test
