// One emulated base unit as its USB endpoint sees the world: it takes whole request frames,
// answers them as a unit of its model would, and holds its settings, its settings area,
// an optional remote unit in optical contact, and the faults it has been told to show.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "core/protocol/CommLibrary.h"
#include "core/text/Bytes.h"

namespace vonnet::emu {

enum class Model { LX900NW, LX900AW, LX900DC, LX900MBS, LX900C, LX900GSM };

// "LX-900NW" etc.; none for any other text.
std::optional<Model> ParseModel(std::string_view name);
std::string_view ModelName(Model model);
// The device type carried in bits 17-23 of the model's serial numbers.
std::uint8_t ModelDeviceType(Model model);
// The family selector the model is listed under (0xDC01/1 for the DC, 0x500/0 otherwise).
UnitSelector ModelSelector(Model model);

// A remote unit held in optical contact with the base unit (--remote).
struct RemoteSpec {
    std::uint32_t serial = 0;  // its device type names its model
    std::uint8_t variant = 0;  // the sensor variant of the LX-915 family, else 0
    std::string name;          // UTF-8, at most 8 bytes once in code page 932
    std::uint8_t number = 1;   // its number within its group
    std::uint8_t channel = 0;  // its frequency channel
    std::uint8_t band = 0;     // its BAND, 0 to 7
};

// What `vonnet-emu plug` can set besides model and serial.
struct UnitOptions {
    bool needsSave = false;  // --needs-save
    bool noEncd = false;     // --no-encd
    bool noEvt0 = false;     // --no-evt0
    // further options (the remote unit in optical contact...) are the unit module's own
    std::optional<RemoteSpec> remote;     // --remote MODEL[,serial=HEX]...
    std::uint32_t apnWorkingAnswers = 2;  // --apn-busy K: 30090 answers before 30000
};

// Parses the plug options after MODEL and --serial; an error text for the user, or empty.
std::string ParseUnitOptions(std::span<const std::string> args, UnitOptions& options);
// The help text of `vonnet-emu fault --help`: every KIND with its ARGS.
std::string FaultHelp();
// The help text of the plug options.
std::string PlugOptionsHelp();

class EmulatedUnit {
  public:
    EmulatedUnit(Model model, std::uint32_t serial, UnitOptions options);
    ~EmulatedUnit();
    EmulatedUnit(const EmulatedUnit&) = delete;
    EmulatedUnit& operator=(const EmulatedUnit&) = delete;

    Model model() const;
    std::uint32_t serial() const;

    // The endpoint, called by the daemon for the library's calls on this unit. Results are
    // the library's: 0 or a negative failure of those CommLibrary.h names. Send and Receive
    // on a link that is not open give -22; once the unit is gone, Open gives -22, Send -25
    // and Receive -28, as for a pulled cable. The calls are safe from any thread.
    std::int32_t Open();
    // Closing drops a reply not yet received and an open SAVE bracket with its chunks.
    void Close();
    // Either direction drops the reply not yet received: the unit answers a request as it
    // takes it, so that is all that can be pending.
    void ClearBuffers(std::int32_t direction);
    // 0 when the unit took the frame (-24 under a `busy` fault, -25 for an empty frame or
    // one above 65536 bytes). The unit answers at once; its reply waits for Receive and a
    // later Send replaces it. A frame that does not read as a frame, or a payload without
    // a command name, is taken and never answered; entries that do not decode are answered
    // with status 2.
    std::int32_t Send(ByteView frame);
    // The pending reply's length (the reply in `reply`), or a negative failure (-28 when
    // there is none to give, or a fault says so).
    std::int32_t Receive(Bytes& reply);
    // Milliseconds the next reply is to take (the `delay` fault); the daemon waits them.
    std::uint32_t ReplyDelayMilliseconds() const;
    // True once an `unplug-after` fault has run out: the daemon then unplugs the unit.
    bool Gone() const;

    // `vonnet-emu fault SERIAL KIND [ARGS]`: an error text for the user, or empty.
    std::string SetFault(std::span<const std::string> args);

    // `vonnet-emu dump`: as text or as one JSON object; secrets masked unless asked for.
    void Dump(std::ostream& out, bool json, bool showSecrets) const;

    // One line per frame received and sent (command, keys, value lengths; secrets masked),
    // for `vonnet-emu trace`. The sink is called outside the unit's lock, after the call
    // that made the lines, so it may call back into the unit.
    void SetTraceSink(std::function<void(const std::string&)> sink);

    // Where the unit clock takes the machine's UTC seconds from (the system clock unless
    // replaced; tests hand in their own). The offset a WDTIM DTIME set is kept.
    void SetUtcSource(std::function<std::int64_t()> utcNow);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace vonnet::emu
