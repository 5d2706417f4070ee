#include "core/radio/RemoteChannelProcedure.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "core/base/DisabledControls.h"
#include "core/base/Format.h"
#include "core/grid/DecimalText.h"
#include "core/protocol/CmdEIREG.h"
#include "core/protocol/CmdEISET.h"
#include "core/protocol/CmdExecuter.h"
#include "core/text/Cp932.h"

namespace vonnet {

namespace {

// What the optical-link commands answer when the unit did what was asked.
constexpr std::int32_t kOpticalAccepted = 50000;

// The listings are made with room for this many serial numbers.
constexpr std::size_t kListingRoom = 256;

// Where the base unit's reply places the remote unit's fields in its data block.
constexpr std::size_t kIdentityAt = 44;
constexpr std::size_t kIdentitySize = 8;
constexpr std::size_t kNameAt = 52;
constexpr std::size_t kNameSize = 8;
constexpr std::size_t kNumberAt = 60;
static_assert(kRemoteBlockMinSize == kNumberAt + 1);

constexpr std::array<RemoteChannelControl, 4> kBusyControls{
    RemoteChannelControl::ChannelEdit, RemoteChannelControl::ChannelSpin,
    RemoteChannelControl::StartButton, RemoteChannelControl::CloseButton};

using BusyControls = DisabledControls<RemoteChannelUi, RemoteChannelControl, kBusyControls.size()>;

std::vector<std::uint32_t> Listed(CommLibrary& library, UnitSelector family) {
    std::vector<std::uint32_t> serials(kListingRoom, 0);
    const std::int32_t count = library.GetSerial(serials, family);
    // A library that claims more than the room it was given is not believed beyond it.
    serials.resize(count <= 0 ? 0 : std::min(static_cast<std::size_t>(count), serials.size()));
    std::sort(serials.begin(), serials.end());
    return serials;
}

}  // namespace

std::string RemoteAttemptFailedText(int result) {
    return FormatText("失敗(%d)", {std::int64_t{result}});
}

std::int32_t ChannelFromText(std::string_view text) {
    return static_cast<std::int32_t>(ParseLeadingDecimal(text, INT32_MIN, INT32_MAX));
}

RemoteChannelProcedure::RemoteChannelProcedure(RemoteChannelUi& ui, CommLibrary& library,
                                               Clock& clock)
    : ui_(ui), library_(library), clock_(clock) {}

RemoteChannelOutcome RemoteChannelProcedure::Start(std::string_view channelText) {
    const BusyControls busy(ui_, kBusyControls);
    return Run(channelText);
}

RemoteChannelOutcome RemoteChannelProcedure::Run(std::string_view channelText) {
    const std::int32_t channel = ChannelFromText(channelText);
    lastWrite_ = RemoteChannelWrite{channel, {}, false};
    // Not consulted: after a cancelled wait the listing simply finds no unit.
    ui_.WaitForUnit(std::string());
    const std::vector<std::uint32_t> candidates = Candidates();
    if (candidates.empty()) {
        Show(kNoOpticalBaseUnitText);
        return RemoteChannelOutcome::NoBaseUnit;
    }
    for (const std::uint32_t serial : candidates) {
        const std::uint32_t started = clock_.TickCount();
        const int result = ChangeRemoteChannel(serial, channel);
        lastWrite_.attempts.push_back({serial, result, std::int64_t{clock_.TickCount() - started}});
        if (result == kRemoteChanged) {
            lastWrite_.changed = true;
            Show(kRemoteChangedText);
            return RemoteChannelOutcome::Changed;
        }
        Show(RemoteAttemptFailedText(result));
    }
    return RemoteChannelOutcome::AllFailed;
}

std::vector<std::uint32_t> RemoteChannelProcedure::Candidates() {
    std::vector<std::uint32_t> candidates = Listed(library_, kSelectorLX900);
    const std::vector<std::uint32_t> dc = Listed(library_, kSelectorLX900DC);
    candidates.insert(candidates.end(), dc.begin(), dc.end());
    if (onlyBaseUnit_ != 0) {
        std::erase_if(candidates, [this](std::uint32_t serial) { return serial != onlyBaseUnit_; });
    }
    return candidates;
}

bool RemoteChannelProcedure::LX900FamilyListed() {
    if (library_.GetConnectNum(kSelectorLX900) == 0) {
        return false;
    }
    std::array<std::uint32_t, kListingRoom> serials{};
    return library_.GetSerial(serials, kSelectorLX900) > 0;
}

int RemoteChannelProcedure::ChangeRemoteChannel(std::uint32_t baseSerial, std::int32_t channel) {
    if (!LX900FamilyListed()) {
        return kRemoteNoLX900Listed;
    }
    // Every return below destroys the executor, which closes the link.
    CmdExecuter executer(library_, clock_);
    if (executer.Open(baseSerial) != 0) {
        return kRemoteLinkNotOpened;
    }

    auto read = std::make_shared<CmdEISET>(baseSerial);
    read->SetACT(1);
    executer.Run(read);
    if (read->resultCode() != kOpticalAccepted) {
        return kRemoteReadFailed;
    }

    auto registration = std::make_shared<CmdEIREG>(baseSerial);
    const Bytes data = read->GetDATA();
    if (data.size() < kRemoteBlockMinSize) {
        return kRemoteReadFailed;
    }
    const ByteView block(data);
    registration->SetID(block.subspan(kIdentityAt, kIdentitySize));

    const ByteView nameField = block.subspan(kNameAt, kNameSize);
    const auto nameEnd = std::find(nameField.begin(), nameField.end(), std::uint8_t{0});
    const std::string nameBytes(nameField.begin(), nameEnd);
    if (registration->SetNAME(FromCp932(nameBytes)) != 0) {
        return kRemoteNameTooLong;
    }
    if (registration->SetNUM(std::int32_t{block[kNumberAt]}) != 0) {
        return kRemoteNumberTooLarge;
    }
    registration->SetCH(channel & 0xFF);

    executer.Run(registration);
    if (registration->resultCode() != kOpticalAccepted) {
        return kRemoteRegisterFailed;
    }
    return kRemoteChanged;
}

void RemoteChannelProcedure::Show(const std::string& text) {
    ui_.ShowMessage(text, std::string(), MessageStyle::Plain);
}

}  // namespace vonnet
