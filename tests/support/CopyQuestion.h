// The copy's question as the tests that share one emulator see it: other tests plug units
// at the same time, so the line that counts the connected units is left out before comparing.
#pragma once

#include <string>

#include "core/base/Format.h"
#include "core/base/StringIds.h"
#include "core/base/StringTable.h"

namespace vonnet::test {

inline std::string WithoutUnitCount(std::string question) {
    const std::string format = LoadResString(ids::kConnectedUnitsLine);
    const std::string head = format.substr(0, format.find("%d"));
    const std::size_t at = question.find(head);
    if (at == std::string::npos) {
        return question;
    }
    // The line goes with the breaks before it: what follows starts with its own.
    std::size_t begin = at;
    while (begin > 0 && question[begin - 1] == '\n') {
        --begin;
    }
    const std::size_t end = question.find('\n', at);
    question.erase(begin, (end == std::string::npos ? question.size() : end) - begin);
    return question;
}

}  // namespace vonnet::test
