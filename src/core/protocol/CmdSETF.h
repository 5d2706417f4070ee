// RSETF and WSETF: the settings area that holds the registration table, read and written in
// chunks over repeated exchanges (the executor's polling).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/protocol/CmdBase.h"
#include "core/text/Bytes.h"

namespace vonnet {

// Prepare or BuildRequest result when a transfer could never advance: chunkSize 0 with
// bytes to move.
inline constexpr int kChunkSizeZero = 161;

// How much of the settings area RSETF reads: the registration table lies within it.
inline constexpr std::size_t kSettingsAreaReadBytes = 8192;

class CmdSETF : public CmdBase {
  public:
    // request [DATA] as bytes (after a completed RSETF run the whole area read); empty
    // when absent.
    Bytes GetDATA() const;

  protected:
    explicit CmdSETF(std::string commandName);
};

// Reads the area from offset 0, chunkSize bytes per exchange (SIZE, OFFSET = bytes read so
// far), until 8192 bytes are in (the last chunk may run past). A reply without DATA or
// with empty DATA ends the read early: asking again for the same offset would bring
// nothing new, and what was read is kept.
class CmdRSETF : public CmdClone<CmdRSETF, CmdSETF> {
  public:
    CmdRSETF();

    int Prepare() override;
    // kChunkSizeZero when chunkSize is 0.
    int BuildRequest(int phase, Bytes& frame) override;
    // Refuses detail != 0; otherwise takes the reply into request and its DATA into data
    // (the first exchange, step 6, replaces, the repeated ones append).
    int CheckStatus(int phase) override;
    // request [DATA] := data.
    int Complete() override;
    int GetPollInterval() override;
    int NeedsPoll() override;

    std::uint32_t chunkSize = 4096;
    // The read ends once this much of the area has come (the whole area by default); a
    // read-back asks for no more than was written, which spares the chunks after it.
    std::size_t bytesWanted = kSettingsAreaReadBytes;
    Bytes data;  // bytes read so far

  private:
    bool lastReplyAdded_ = true;
};

// Writes data from offset 0: with withSave framed by SAVE "0" and SAVE with the total, the
// chunks of chunkSize bytes in between; with chunkSize >= the total, all of data in one
// exchange at OFFSET 0.
class CmdWSETF : public CmdClone<CmdWSETF, CmdSETF> {
  public:
    CmdWSETF();

    // Resets sent and the save flags. kChunkSizeZero, or kRequestTooLong when a chunk
    // would not fit in a frame: the run then stops before anything is sent.
    int Prepare() override;
    int BuildRequest(int phase, Bytes& frame) override;
    int GetPollInterval() override;
    int NeedsPoll() override;

    std::uint32_t chunkSize = 2048;
    Bytes data;              // the area's bytes from offset 0
    std::uint32_t sent = 0;  // bytes of data sent so far
    bool withSave = false;
    bool saveStarted = false;
    bool saveFinished = false;

  private:
    int CheckChunks() const;
};

}  // namespace vonnet
