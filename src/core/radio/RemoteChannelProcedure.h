// The logic of the dialog that gives a remote unit a new frequency channel
// (DlgChangeRemoteFreq): through a base unit on USB, read the data block of the remote unit
// held against its optical port (EISET) and send its identity, name and number back with
// the new channel (EIREG), trying each connected base unit in turn. Window-free: the dialog
// and the command line answer it through RemoteChannelUi.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/MessageUi.h"
#include "core/protocol/Clock.h"
#include "core/protocol/CommLibrary.h"

namespace vonnet {

// The dialog's controls that Start disables (dialog resource 132).
enum class RemoteChannelControl {
    ChannelEdit = 1006,  // the new channel, at most 2 digits
    ChannelSpin = 1007,  // its up-down control, 0 to 99
    StartButton = 1008,  // "開始"
    CloseButton = 2,     // "閉じる"
};

// Every box of this dialog is plain (MessageStyle::Plain) and has an empty caption.
class RemoteChannelUi : public MessageUi {
  public:
    virtual bool IsEnabled(RemoteChannelControl control) = 0;
    virtual void SetEnabled(RemoteChannelControl control, bool enabled) = 0;
};

// The results of one attempt through one base unit.
inline constexpr int kRemoteChanged = 0;
inline constexpr int kRemoteLinkNotOpened = -1;
// EISET did not end with 50000, or its DATA block is too short to hold the remote unit's
// identity, name and number (bytes 44 to 60).
inline constexpr int kRemoteReadFailed = -2;
// No unit of the LX-900 family (selector 0x500) is listed: the attempt is not made. This
// is also the result for an LX-900DC while no unit of that family is connected.
inline constexpr int kRemoteNoLX900Listed = -3;
inline constexpr int kRemoteNameTooLong = -11;
inline constexpr int kRemoteNumberTooLarge = -12;
inline constexpr int kRemoteRegisterFailed = -19;

// The data block must reach the number byte.
inline constexpr std::size_t kRemoteBlockMinSize = 61;

inline constexpr char kNoOpticalBaseUnitText[] = "子機と光通信するための親機が見つかりません。";
inline constexpr char kRemoteChangedText[] = "成功";
// "失敗(%d)" with an attempt's result.
std::string RemoteAttemptFailedText(int result);

// The channel typed into the edit, read as the dialog reads it: leading blanks, a sign and
// the digits up to the first other character; no digits gives 0.
std::int32_t ChannelFromText(std::string_view text);

// One attempt of Start through one base unit.
struct RemoteAttempt {
    std::uint32_t baseSerial = 0;
    int result = 0;  // kRemoteChanged or a negative result
    std::int64_t milliseconds = 0;
};

// What the last Start did: the channel asked for and every attempt, for the record of every
// radio write (the copy log).
struct RemoteChannelWrite {
    std::int32_t channel = 0;
    std::vector<RemoteAttempt> attempts;
    bool changed = false;
};

enum class RemoteChannelOutcome {
    NoBaseUnit,  // no candidate listed: "子機と光通信するための親機が見つかりません。"
    AllFailed,  // every candidate's "失敗(%d)" was shown
    Changed,    // "成功"
};

class RemoteChannelProcedure {
  public:
    RemoteChannelProcedure(RemoteChannelUi& ui, CommLibrary& library, Clock& clock = SystemClock());
    RemoteChannelProcedure(const RemoteChannelProcedure&) = delete;
    RemoteChannelProcedure& operator=(const RemoteChannelProcedure&) = delete;

    // Start with the edit's text: the four controls disabled meanwhile, the wait (its result
    // not used), then one attempt per candidate base unit until one succeeds, each attempt's
    // outcome shown.
    RemoteChannelOutcome Start(std::string_view channelText);

    // The base units Start tries, in order: the LX-900 family (selector 0x500), then the
    // LX-900DC (0xDC01), each family in ascending serial order; only the one of
    // SetOnlyBaseUnit when it is set and listed.
    std::vector<std::uint32_t> Candidates();
    // Start tries this base unit alone (the command line's --serial); 0: every one listed.
    void SetOnlyBaseUnit(std::uint32_t serial) noexcept { onlyBaseUnit_ = serial; }
    // What the last Start did; empty attempts when it found no base unit.
    const RemoteChannelWrite& lastWrite() const noexcept { return lastWrite_; }

    // One attempt through one base unit: kRemoteChanged or one of the negative results
    // above. The link is closed on every path.
    int ChangeRemoteChannel(std::uint32_t baseSerial, std::int32_t channel);

  private:
    RemoteChannelOutcome Run(std::string_view channelText);
    bool LX900FamilyListed();
    void Show(const std::string& text);

    RemoteChannelUi& ui_;
    CommLibrary& library_;
    Clock& clock_;
    std::uint32_t onlyBaseUnit_ = 0;
    RemoteChannelWrite lastWrite_;
};

}  // namespace vonnet
