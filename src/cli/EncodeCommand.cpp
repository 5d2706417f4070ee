#include "cli/EncodeCommand.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/Cli.h"
#include "core/history/DecoderSettings.h"
#include "core/history/PlainXml.h"
#include "decoder/HistoryContainer.h"

namespace vonnet::cli {

int RunEncode(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    if (args.size() != 2) {
        err << "Usage: vonnet-cli encode IN OUT\n";
        return kExitUsage;
    }
    const std::string& input = args[0];
    const std::string& output = args[1];
    if (!IsPlainXml(input)) {
        err << "vonnet-cli: " << input << " is not a plain XML history\n";
        return kExitFailed;
    }
    std::error_code error;
    std::ifstream in;
    if (std::filesystem::is_regular_file(input, error)) {
        in.open(input, std::ios::binary);
    }
    std::ostringstream content;
    if (!in || !(content << in.rdbuf())) {
        err << "vonnet-cli: cannot read " << input << "\n";
        return kExitFailed;
    }
    const std::string text = content.str();
    const Bytes xml(text.begin(), text.end());
    const Bytes enciphered = container::Encode(xml, DecoderSettings{}.applicationId);
    if (enciphered.empty()) {
        err << "vonnet-cli: " << input << " is too large to encipher\n";
        return kExitFailed;
    }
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
