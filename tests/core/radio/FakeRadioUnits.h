// Base units on the fake USB library for the radio dialogs' tests: each answers RSETF from
// its settings area, takes WSETF chunks into it, reads its remote unit's data block for
// EISET and records EIREG; any command can be scripted to answer otherwise. Every request
// is kept, decoded, per unit.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/protocol/ParamMap.h"
#include "core/text/Bytes.h"
#include "tests/support/FakeCommLibrary.h"

namespace vonnet::dialogtest {

struct Request {
    std::string name;
    ParamMap entries;
};

// An answer instead of the unit's own (which then takes nothing of the request): a status
// with entries, or a library failure on receive.
struct Scripted {
    std::uint16_t status = 2;
    std::uint16_t detail = 0;
    std::optional<std::int32_t> receiveFailure;
    ParamMap entries;
};

inline Scripted Answer(std::uint16_t status, std::uint16_t detail) {
    Scripted answer;
    answer.status = status;
    answer.detail = detail;
    return answer;
}

struct FakeBaseUnit {
    std::uint32_t serial = 0;
    Bytes area;             // the settings area, 8192 bytes
    bool saveKey = false;   // RSETF replies carry SAVE, as units that want SAVE brackets do
    bool dropData = false;  // RSETF replies carry no DATA
    std::optional<Bytes> remoteBlock;  // the remote unit in optical contact, if any
    std::map<std::string, std::deque<Scripted>> scripts;
    std::vector<Request> requests;

    std::vector<std::string> Names() const;
    std::vector<Request> Of(const std::string& name) const;
};

// A settings area holding the table's bytes from offset 0, then zeros.
Bytes AreaWith(const Bytes& table);

// A remote unit's data block of `size` bytes: identity at 44-51, name at 52-59 (given bytes,
// zero-filled), number at 60; the other bytes a pattern.
Bytes RemoteDataBlock(const Bytes& identity, const std::string& nameBytes, std::uint8_t number,
                      std::size_t size = 64);

class FakeRadioUnits {
  public:
    FakeRadioUnits();
    ~FakeRadioUnits();
    FakeRadioUnits(const FakeRadioUnits&) = delete;
    FakeRadioUnits& operator=(const FakeRadioUnits&) = delete;

    // A unit listed in its family (by the device type of its serial number).
    FakeBaseUnit& Add(std::uint32_t serial, Bytes area = AreaWith({}));
    FakeBaseUnit& Unit(std::uint32_t serial);

    // Links opened and closed, per unit; every open link closed again.
    int Opens(std::uint32_t serial) const;
    int Closes(std::uint32_t serial) const;
    bool AllLinksClosed() const;

    test::FakeCommLibrary library;

  private:
    void Respond(std::uint32_t serial, const Bytes& frame);

    std::map<std::uint32_t, FakeBaseUnit> units_;
};

}  // namespace vonnet::dialogtest
