#include "core/grid/PropertyRows.h"

#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "core/base/StringTable.h"
#include "core/grid/DecimalText.h"

namespace vonnet {

namespace {

// Reads the text as an integer of the alternative T holds, saturated to its range.
template <typename T>
RowValue ParseAs(std::string_view text) {
    return static_cast<T>(
        ParseLeadingDecimal(text, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

}  // namespace

PUPGPBase::PUPGPBase(std::string label)
    : isGroup_(true),
      label_(std::move(label)),
      value_(std::monostate{}),
      reference_(std::monostate{}) {}

PUPGPBase::PUPGPBase(std::string label, RowValue initial)
    : isGroup_(false), label_(std::move(label)), value_(initial), reference_(std::move(initial)) {}

PUPGPBase::~PUPGPBase() = default;

PUPGPBase& PUPGPBase::AddSubItem(std::unique_ptr<PUPGPBase> row) {
    if (row == nullptr) {
        throw std::invalid_argument("PUPGPBase::AddSubItem: no row given");
    }
    row->parent_ = this;
    subRows_.push_back(std::move(row));
    return *subRows_.back();
}

void PUPGPBase::SetValue(const RowValue& value) {
    if (isGroup_) {
        return;
    }
    value_ = value;
    RecomputeModified();
}

void PUPGPBase::AcceptValue(bool /*redraw*/) {
    reference_ = value_;
    modified_ = false;
}

bool PUPGPBase::Validate(std::string& /*text*/, BalloonTip* balloon) const {
    if (balloon != nullptr) {
        balloon->show = false;
    }
    return false;
}

bool PUPGPBase::TextToVar(std::string_view text) {
    RowValue converted = std::visit(
        [text](const auto& current) -> RowValue {
            using T = std::decay_t<decltype(current)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return current;
            } else if constexpr (std::is_same_v<T, std::string>) {
                return std::string(text);
            } else {
                return ParseAs<T>(text);
            }
        },
        value_);
    if (std::holds_alternative<std::monostate>(converted)) {
        return false;
    }
    value_ = std::move(converted);
    RecomputeModified();
    return true;
}

std::string PUPGPBase::ValueText() const {
    return std::visit(
        [](const auto& current) -> std::string {
            using T = std::decay_t<decltype(current)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return {};
            } else if constexpr (std::is_same_v<T, std::string>) {
                return current;
            } else {
                // Widened first, so that the 8-bit widths print as numbers, not characters.
                return std::to_string(static_cast<std::int64_t>(current));
            }
        },
        value_);
}

Colour PUPGPBase::NameColour() const {
    if (locked) {
        return lockedNameColour;
    }
    return highlight || modified_ ? changedNameColour : kBlack;
}

Colour PUPGPBase::ValueColour() const {
    if (locked) {
        return lockedValueColour;
    }
    return highlight || modified_ ? changedValueColour : kBlack;
}

void PUPGPBase::RecomputeModified() {
    modified_ = !isGroup_ && value_ != reference_;
}

std::unique_ptr<PUPGPBase> MakeGroupRow(std::string label) {
    return std::make_unique<PUPGPBase>(std::move(label));
}

std::unique_ptr<PUPGPBase> MakeGroupRow(int labelId) {
    std::unique_ptr<PUPGPBase> row = MakeGroupRow(LoadResString(labelId));
    row->SetLabelId(labelId);
    return row;
}

}  // namespace vonnet
