/*
 * Converts between a flat run of blocks and a tree of header, groups, repeaters and remote units.
 * Reading hands one position from block to block, as each ReadBlock call returns where the next
 * one starts, and the counts in the header and group blocks decide how many follow. Writing walks
 * the tree in the same order.
 */
#include "core/registration/Registration.h"

namespace vonnet {

void ParseRegistration(ByteView input, RegInfoHeader& target) {
    // The header's old bytes go too, so that a failure on the header itself does not
    // leave the previous table's header behind.
    target.groups().clear();
    target.bytes().clear();

    std::size_t position = ReadBlock(input, 0, target);
    if (target.blockKind() == RegInfoHeader::kKindNone) {
        return;
    }
    const unsigned groupCount = target.groupCount();
    for (unsigned g = 0; g < groupCount; ++g) {
        RegGroup group;
        position = ReadBlock(input, position, group);
        const unsigned repeaterCount = group.repeaterCount();
        const unsigned remoteCount = group.remoteCount();
        group.repeaters().reserve(repeaterCount);
        group.remotes().reserve(remoteCount);
        for (unsigned r = 0; r < repeaterCount; ++r) {
            position = ReadBlock(input, position, group.repeaters().emplace_back());
        }
        for (unsigned r = 0; r < remoteCount; ++r) {
            position = ReadBlock(input, position, group.remotes().emplace_back());
        }
        // A group joins the target only once all its records are read, so a failure midway drops
        // that group whole.
        target.groups().push_back(std::move(group));
    }
}

void SerializeRegistration(const RegInfoHeader& header, Bytes& output) {
    output.clear();
    const auto append = [&output](const RegBlock& block) {
        output.insert(output.end(), block.bytes().begin(), block.bytes().end());
    };
    append(header);
    for (const RegGroup& group : header.groups()) {
        append(group);
        for (const RegRepeater& repeater : group.repeaters()) {
            append(repeater);
        }
        for (const RegRemote& remote : group.remotes()) {
            append(remote);
        }
    }
}

}  // namespace vonnet
