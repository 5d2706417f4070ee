// A USB library double loaded by its full path in the tests. Units: 00A60002 and 00A60001
// (in that order) for family 0x500/0, 01B80005 for 0xDC01/1; family 0x7777/0 claims more
// units than fit. It answers every frame sent with a T2 reply carrying the sent command's
// name and the arguments it saw: CLEARED (the directions of ClearCommBuf since the last
// send, in order), SIZE (the receive buffer's size), TIMEOUT, and STATUS "0002 0000".
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/protocol/VxLX900Comm.h"

namespace {

constexpr uint32_t kOverclaiming = 0x7777;

// Shared by all calls for as long as the library stays loaded; a serial leaves the set through
// CloseComm alone.
std::set<uint32_t> openLinks;
std::string pendingName;
bool pending = false;
// Collects clears until a send moves them to clearedAtSend. The reply thus reports what came
// before its own frame.
std::string cleared;
std::string clearedAtSend;

std::vector<uint32_t> Units(uint32_t selector, int32_t flag) {
    if (selector == 0x500 && flag == 0) {
        return {0x00A60002u, 0x00A60001u};
    }
    if (selector == 0xDC01 && flag == 1) {
        return {0x01B80005u};
    }
    return {};
}

// The serials handed out for the overclaiming family are not listed, so opening one of them fails
// with -22.
bool Listed(uint32_t serial) {
    for (const auto& family : {Units(0x500, 0), Units(0xDC01, 1)}) {
        for (uint32_t unit : family) {
            if (unit == serial) {
                return true;
            }
        }
    }
    return false;
}

void AddEntry(std::string& payload, const std::string& key, const std::string& value) {
    payload += key;
    payload += '=';
    // Length as two bytes, low byte first: a value of 9 characters gets 09 00.
    payload += static_cast<char>(value.size() & 0xFF);
    payload += static_cast<char>(value.size() >> 8);
    payload += value;
}

}  // namespace

extern "C" {

int32_t VxLX900_GetConnectNum(uint8_t* buffer, uint32_t size, uint32_t selector, int32_t flag) {
    if (buffer == nullptr || size != 256) {
        return -1;
    }
    if (selector == kOverclaiming) {
        return 300;
    }
    return static_cast<int32_t>(Units(selector, flag).size());
}

int32_t VxLX900_GetSerial(uint32_t* serials, uint32_t capacity, uint32_t selector, int32_t flag) {
    if (serials == nullptr) {
        return -1;
    }
    if (selector == kOverclaiming) {
        for (uint32_t i = 0; i < capacity; ++i) {
            serials[i] = 0x11111111u;
        }
        // Fills no more than capacity entries but claims five more, so a caller that trusts the
        // result would read past its own array.
        return static_cast<int32_t>(capacity + 5);
    }
    const std::vector<uint32_t> units = Units(selector, flag);
    uint32_t written = 0;
    for (uint32_t unit : units) {
        if (written == capacity) {
            break;
        }
        serials[written++] = unit;
    }
    return static_cast<int32_t>(written);
}

int32_t VxLX900_OpenUSBComm(uint32_t serial) {
    if (!Listed(serial)) {
        return -22;
    }
    openLinks.insert(serial);
    return 0;
}

int32_t VxLX900_CloseComm(uint32_t serial) {
    // erase gives the number removed, so closing a link twice returns -1 the second time.
    return openLinks.erase(serial) != 0 ? 0 : -1;
}

int32_t VxLX900_ClearCommBuf(uint32_t serial, int32_t direction) {
    if (openLinks.count(serial) == 0) {
        return -1;
    }
    cleared += std::to_string(direction);
    // Clearing in either direction also drops a waiting reply; a receive after it returns -28.
    pending = false;
    return 0;
}

int32_t VxLX900_SendComm(uint32_t serial, const uint8_t* frame, uint32_t length) {
    if (openLinks.count(serial) == 0 || frame == nullptr || length < 6 || frame[0] != 'T' ||
        frame[1] != '2') {
        return -25;
    }
    const uint32_t payloadLength = frame[2] | (static_cast<uint32_t>(frame[3]) << 8);
    // Six bytes surround the payload: four of head and two of checksum. A payload of 27 bytes
    // needs a frame of 33. The checksum itself is not compared.
    if (payloadLength + 6 != length) {
        return -25;
    }
    const char* payload = reinterpret_cast<const char*>(frame + 4);
    // The payload has no terminating zero, so the search is bounded by its length.
    const void* colon = std::memchr(payload, ':', payloadLength);
    if (colon == nullptr) {
        return -25;
    }
    pendingName.assign(payload, static_cast<const char*>(colon));
    pending = true;
    clearedAtSend = cleared;
    cleared.clear();
    return 0;
}

int32_t VxLX900_RecvComm(uint32_t serial, uint8_t* buffer, uint32_t size, int32_t timeout) {
    if (openLinks.count(serial) == 0) {
        return -22;
    }
    if (!pending) {
        return -28;
    }
    // Taken before the buffer is checked: a receive with too small a buffer returns -27 and uses
    // up the reply, and the next one returns -28.
    pending = false;
    std::string payload = pendingName + ":";
    AddEntry(payload, "CLEARED", clearedAtSend);
    AddEntry(payload, "SIZE", std::to_string(size));
    AddEntry(payload, "STATUS", "0002 0000");
    AddEntry(payload, "TIMEOUT", std::to_string(timeout));
    uint32_t sum = 0;
    for (char c : payload) {
        // The cast matters for bytes from 0x80 up, which would be subtracted where char is signed.
        sum += static_cast<unsigned char>(c);
    }
    std::string frame = "T2";
    frame += static_cast<char>(payload.size() & 0xFF);
    frame += static_cast<char>(payload.size() >> 8);
    frame += payload;
    frame += static_cast<char>(sum & 0xFF);
    frame += static_cast<char>((sum >> 8) & 0xFF);
    if (buffer == nullptr || frame.size() > size) {
        return -27;
    }
    std::memcpy(buffer, frame.data(), frame.size());
    return static_cast<int32_t>(frame.size());
}

}  // extern "C"
