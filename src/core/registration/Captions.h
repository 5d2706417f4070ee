// Captions naming a registered remote unit or repeater together with its group.
#pragma once

#include <string>

namespace vonnet {

class RegGroup;
class RegRemote;
class RegRepeater;

// "子機(<group name>,子機番号:<number text>)", the number text of RemoteNumberText.
std::string RemoteCaption(const RegGroup& group, const RegRemote& remote);

// "中継機(<group name>,中継機番号:<repeater number>)".
std::string RepeaterCaption(const RegGroup& group, const RegRepeater& repeater);

}  // namespace vonnet
