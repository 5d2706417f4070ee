// The key/value parameters of a command: byte strings ordered by their bytes, which is
// also the order in which a frame carries them.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace vonnet {

// std::string compares through char_traits<char>, which orders bytes as unsigned values,
// with a prefix before any longer key: exactly the order the unit expects ("FTP" before
// "MAIL", "OFFSET" before "SIZE"). Values are raw bytes held in std::string (code page 932
// texts, decimal numbers, settings-area data).
using ParamMap = std::map<std::string, std::string, std::less<>>;

}  // namespace vonnet
