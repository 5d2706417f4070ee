// Feeds arbitrary bytes to the registration table reader. A table that reads must write back
// as the very bytes it was read from (up to its last block) and read again to the same table.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/base/ExceptionVNT.h"
#include "core/identity/ModelName.h"
#include "core/registration/Captions.h"
#include "core/registration/Registration.h"
#include "core/registration/RemoteModelName.h"

namespace {

// Every text function over every block, so that a read outside a block shows.
std::size_t TouchTexts(const vonnet::RegInfoHeader& table) {
    std::size_t total = 0;
    for (const vonnet::RegGroup& group : table.groups()) {
        total += vonnet::GroupName(group).size();
        for (const vonnet::RegRepeater& repeater : group.repeaters()) {
            total += vonnet::RepeaterCaption(group, repeater).size();
        }
        for (const vonnet::RegRemote& remote : group.remotes()) {
            total += vonnet::RemoteNumberText(remote).size();
            total += vonnet::RemoteModelName(remote).size();
            total += vonnet::RemoteCaption(group, remote).size();
        }
    }
    return total;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const vonnet::ByteView input(data, size);
    vonnet::RegInfoHeader table;
    try {
        vonnet::ParseRegistration(input, table);
    } catch (const vonnet::ExceptionVNT&) {
        return 0;
    }

    vonnet::Bytes written;
    vonnet::SerializeRegistration(table, written);
    // The blocks lie end to end from the start, so the table is a prefix of its input.
    if (written.size() > size || !std::equal(written.begin(), written.end(), data)) {
        __builtin_trap();
    }

    vonnet::RegInfoHeader again;
    try {
        vonnet::ParseRegistration(written, again);
    } catch (const vonnet::ExceptionVNT&) {
        __builtin_trap();
    }
    vonnet::Bytes rewritten;
    vonnet::SerializeRegistration(again, rewritten);
    if (rewritten != written || again.groups().size() != table.groups().size()) {
        __builtin_trap();
    }

    if (vonnet::GetBaseSerial(table) != vonnet::GetBaseSerial(again)) {
        __builtin_trap();
    }
    static volatile std::size_t sink = 0;
    sink = sink + TouchTexts(table);
    return 0;
}
