#include "EncodeCommand.h"

#include <fstream>
#include <iterator>

#include "Cli.h"
#include "HistoryContainer.h"
#include "history/DecoderSettings.h"
#include "history/PlainXml.h"

namespace vonnet::cli {

int RunEncode(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    if (args.size() != 2) {
        err << "Usage: vonnet-cli encode IN OUT\n";
        return kExitUsage;
    }
    const std::string& input = args[0];
    const std::string& output = args[1];
    std::ifstream in(input, std::ios::binary);
    if (!in) {
        err << "vonnet-cli: cannot read " << input << "\n";
        return kExitFailed;
    }
    const Bytes xml{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!IsPlainXml(input)) {
        err << "vonnet-cli: " << input << " is not a plain XML history\n";
        return kExitFailed;
    }
    const Bytes enciphered = container::Encode(xml, DecoderSettings{}.applicationId);
    std::ofstream file(output, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(enciphered.data()),
               static_cast<std::streamsize>(enciphered.size()));
    file.close();
    if (!file) {
        err << "vonnet-cli: cannot write " << output << "\n";
        return kExitFailed;
    }
    out << output << "\n";
    return kExitOk;
}

}  // namespace vonnet::cli
