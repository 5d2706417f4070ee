/*
 * Holds a text row that corrects its text in two stages. Validate works on the edit text during
 * typing and picks at most one balloon to explain a correction; TextToVar trims the finished entry
 * and hands it to the base to store. The description and balloons sit in a Details block that rows
 * share until one of them asks for a changeable copy.
 */
#include <ostream>
#include <string>
#include <utility>

#include "core/base/StringTable.h"
#include "core/grid/PropertyRows.h"
#include "core/grid/StringValidator.h"

namespace vonnet {

namespace {

constexpr int kErrorIcon = 3;

// The placeholder balloons every text row starts with; nothing replaces them.
BalloonTip DefaultBalloon(std::string title, std::string text) {
    return BalloonTip{true, std::move(title), std::move(text), kErrorIcon};
}

}  // namespace

RowChars& RowChars::operator=(std::string_view characters) {
    if (characters.empty()) {
        text_.reset();
    } else {
        // The new string is built before the old one is released, so characters may view this
        // object's own text.
        text_ = std::make_unique<std::string>(characters);
    }
    return *this;
}

std::ostream& operator<<(std::ostream& out, const RowChars& chars) {
    return out << chars.view();
}

struct PUPGPString::Details {
    std::string description;
    BalloonTip emptyBalloon =
        DefaultBalloon("文字列が空のBalloonのタイトル", "文字列が空のBalloonのメッセージ");
    BalloonTip lengthBalloon =
        DefaultBalloon("文字数制限のBalloonのタイトル", "文字数制限のBalloonのメッセージ");
    BalloonTip charsBalloon =
        DefaultBalloon("使用文字制限のBalloonのタイトル", "使用文字制限のBalloonメッセージ");
    BalloonTip fullWidthBalloon =
        DefaultBalloon("全角文字制限のBalloonのタイトル", "全角文字制限のBalloonメッセージ");
};

PUPGPString::PUPGPString(std::string label, std::string description)
    : PUPGPBase(std::move(label), RowValue{std::string()}) {
    if (!description.empty()) {
        ownDetails().description = std::move(description);
    }
}

// Defined here because destroying details_ needs the complete Details type, which the header only
// declares.
PUPGPString::~PUPGPString() = default;

const PUPGPString::Details& PUPGPString::details() const {
    static const Details defaults;
    return details_ != nullptr ? *details_ : defaults;
}

// The fresh block equals the shared defaults, so creating it changes nothing visible. A reference
// obtained earlier from a const accessor still refers to the shared block, however, and does not
// see later changes.
PUPGPString::Details& PUPGPString::ownDetails() {
    if (details_ == nullptr) {
        details_ = std::make_unique<Details>();
    }
    return *details_;
}

const std::string& PUPGPString::description() const {
    return details().description;
}

const BalloonTip& PUPGPString::emptyBalloon() const {
    return details().emptyBalloon;
}

const BalloonTip& PUPGPString::lengthBalloon() const {
    return details().lengthBalloon;
}

const BalloonTip& PUPGPString::charsBalloon() const {
    return details().charsBalloon;
}

const BalloonTip& PUPGPString::fullWidthBalloon() const {
    return details().fullWidthBalloon;
}

// On a non-const row overload resolution picks this accessor even for reading, which allocates the
// row's own block; read through a const reference to avoid that.
BalloonTip& PUPGPString::emptyBalloon() {
    return ownDetails().emptyBalloon;
}

BalloonTip& PUPGPString::lengthBalloon() {
    return ownDetails().lengthBalloon;
}

BalloonTip& PUPGPString::charsBalloon() {
    return ownDetails().charsBalloon;
}

BalloonTip& PUPGPString::fullWidthBalloon() {
    return ownDetails().fullWidthBalloon;
}

bool PUPGPString::Validate(std::string& text, BalloonTip* balloon) const {
    bool corrected = false;
    bool chosen = false;
    if (balloon != nullptr) {
        balloon->show = false;
    }
    // Later steps explain themselves only while no earlier step has: one balloon per call.
    const auto choose = [&](const BalloonTip& tip) {
        // A tip with show off is passed over without being chosen, so a later step may still
        // report its own.
        if (balloon != nullptr && !chosen && tip.show) {
            *balloon = tip;
            chosen = true;
        }
    };

    // The steps run on a copy, each on the result of the one before. With "-" forbidden and
    // maxLength 4 in characters, "12-345" becomes "12345" and then "1234"; both steps correct, but
    // only the characters balloon is reported.
    std::string working = text;
    if (!forbiddenChars.empty() && RemoveCharacters(working, forbiddenChars)) {
        corrected = true;
        choose(charsBalloon());
    }
    // A maxLength of 0 or less means no limit.
    if (maxLength > 0) {
        const auto limit = static_cast<std::size_t>(maxLength);
        const bool cut =
            countBytes ? CutToCp932Bytes(working, limit) : CutToCharacters(working, limit);
        if (cut) {
            corrected = true;
            choose(lengthBalloon());
        }
    }
    if (halfWidthOnly && !countBytes && !working.empty() && KeepHalfWidth(working)) {
        corrected = true;
        choose(fullWidthBalloon());
    }
    // Also reached when the steps above emptied the text; their balloon, if one was chosen, takes
    // precedence.
    if (!allowEmpty && working.empty()) {
        choose(emptyBalloon());
    }
    if (corrected) {
        text = std::move(working);
    }
    return corrected;
}

bool PUPGPString::TextToVar(std::string_view text) {
    std::string trimmed = trimChars.empty() ? std::string(text) : TrimCharacters(text, trimChars);
    if (allowEmpty || !trimmed.empty()) {
        return PUPGPBase::TextToVar(trimmed);
    }
    // An empty entry on a row that forbids it keeps the previous value.
    return true;
}

std::unique_ptr<PUPGPString> MakeReadOnlyRow(std::string label, std::string text) {
    auto row = std::make_unique<PUPGPString>(std::move(label), std::string());
    // The text differs from the empty reference, so the row counts as modified. Locked colours are
    // tested first, which keeps it black instead of the changed colour.
    row->locked = true;
    row->lockedNameColour = kBlack;
    row->lockedValueColour = kBlack;
    row->SetValue(RowValue{std::move(text)});
    return row;
}

std::unique_ptr<PUPGPString> MakeReadOnlyRow(int labelId, std::string text) {
    std::unique_ptr<PUPGPString> row = MakeReadOnlyRow(std::string(), std::move(text));
    row->SetTableLabel(labelId);
    return row;
}

}  // namespace vonnet
