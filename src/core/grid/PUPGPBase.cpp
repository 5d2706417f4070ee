/*
 * Keeps a tree of rows, each with a label, a value and the reference that value is compared with.
 * SetValue and TextToVar replace the value and then recompute the modified flag; AcceptValue
 * brings the reference up to the value and clears the flag. A label is either a text shared
 * through a process-wide pool or the row's own copy. NameColour and ValueColour follow from the
 * locked, highlight and modified flags.
 */
#include "core/grid/PropertyRows.h"

#include <limits>
#include <mutex>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <variant>

#include "core/base/StringTable.h"
#include "core/grid/DecimalText.h"

namespace vonnet {

namespace {

// Reads the text as an integer of the alternative T holds, saturated to its range.
template <typename T>
RowValue ParseAs(std::string_view text) {
    // For std::int8_t the text "300" gives 127, for std::uint8_t it gives 255.
    return static_cast<T>(
        ParseLeadingDecimal(text, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// The one copy of a label text that rows share. The pool only grows, by the texts of the
// string table in the languages used; it is never destroyed, so that rows of a static
// grid may outlive the other statics. Rows are built on more than one thread.
const std::string& SharedLabel(std::string text) {
    static std::mutex* const guard = new std::mutex;
    static std::unordered_set<std::string>* const pool = new std::unordered_set<std::string>;
    const std::lock_guard<std::mutex> lock(*guard);
    // For a repeated text insert returns the element already there. Elements of an unordered_set
    // stay in place when it rehashes, so the reference remains valid after the lock is released.
    return *pool->insert(std::move(text)).first;
}

// The zero value of each alternative, in the order RowValue lists them.
const RowValue& ZeroValue(std::size_t alternative) {
    static const RowValue zeros[] = {std::monostate{}, std::int8_t{},   std::uint8_t{},
                                     std::int16_t{},   std::uint16_t{}, std::int32_t{},
                                     std::uint32_t{},  std::string()};
    // A new RowValue alternative without a zero here stops the build, since its index would run
    // past the array.
    static_assert(std::extent_v<decltype(zeros)> == std::variant_size_v<RowValue>);
    return zeros[alternative];
}

const std::string& EmptyLabel() {
    static const std::string empty;
    return empty;
}

}  // namespace

PUPGPBase::PUPGPBase(std::string label) : PUPGPBase(std::move(label), RowValue{std::monostate{}}) {
    isGroup_ = true;
}

PUPGPBase::PUPGPBase(std::string label, RowValue initial)
    : isGroup_(false), label_(&EmptyLabel()), value_(std::move(initial)) {
    // The initial value is its own reference, so a new row starts unmodified.
    SetReference(value_);
    if (!label.empty()) {
        ownLabel_ = std::make_unique<std::string>(std::move(label));
        label_ = ownLabel_.get();
    }
}

PUPGPBase::~PUPGPBase() = default;

const std::vector<std::unique_ptr<PUPGPBase>>& PUPGPBase::subRows() const {
    static const std::vector<std::unique_ptr<PUPGPBase>> none;
    return subRows_ != nullptr ? *subRows_ : none;
}

PUPGPBase& PUPGPBase::AddSubItem(std::unique_ptr<PUPGPBase> row) {
    if (row == nullptr) {
        throw std::invalid_argument("PUPGPBase::AddSubItem: no row given");
    }
    // parent_ is a plain back pointer; ownership runs downwards through subRows_. Growth of the
    // vector moves the pointers, not the rows, so the returned reference stays valid.
    row->parent_ = this;
    if (subRows_ == nullptr) {
        subRows_ = std::make_unique<std::vector<std::unique_ptr<PUPGPBase>>>();
    }
    subRows_->push_back(std::move(row));
    return *subRows_->back();
}

const RowValue& PUPGPBase::referenceValue() const {
    return reference_ != nullptr ? *reference_ : ZeroValue(referenceKind_);
}

// A zero is kept as the index of its alternative alone: std::int32_t 0 leaves reference_ null with
// referenceKind_ 5, while 7 needs an allocated RowValue. referenceKind_ is read only while
// reference_ is null, so the other branches leave it stale.
void PUPGPBase::SetReference(const RowValue& value) {
    if (value == ZeroValue(value.index())) {
        reference_.reset();
        referenceKind_ = static_cast<std::uint8_t>(value.index());
    } else if (reference_ != nullptr) {
        *reference_ = value;
    } else {
        reference_ = std::make_unique<RowValue>(value);
    }
}

void PUPGPBase::SetTableLabel(int id) {
    label_ = &SharedLabel(LoadResString(id));
    // Freed only after label_ has moved to the pool, because label_ may have pointed into it.
    ownLabel_.reset();
    labelId_ = id;
}

void PUPGPBase::SetValue(const RowValue& value) {
    if (isGroup_) {
        return;
    }
    // The alternative is taken over too, and it decides how the base TextToVar converts later
    // entries.
    value_ = value;
    RecomputeModified();
}

void PUPGPBase::AcceptValue(bool /*redraw*/) {
    SetReference(value_);
    modified_ = false;
}

bool PUPGPBase::Validate(std::string& /*text*/, BalloonTip* balloon) const {
    if (balloon != nullptr) {
        balloon->show = false;
    }
    return false;
}

bool PUPGPBase::TextToVar(std::string_view text) {
    // Dispatches on the kind now held: "12ab" becomes 12 in an integer row and stays "12ab" in a
    // text row. The result is complete before value_ changes, so text may view the string the row
    // holds.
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
    // Different alternatives compare unequal: std::int32_t 0 against a std::int16_t 0 reference
    // counts as modified.
    modified_ = !isGroup_ && value_ != referenceValue();
}

std::unique_ptr<PUPGPBase> MakeGroupRow(std::string label) {
    return std::make_unique<PUPGPBase>(std::move(label));
}

std::unique_ptr<PUPGPBase> MakeGroupRow(int labelId) {
    // The std::string argument selects the other overload; being empty, it makes no label copy
    // that SetTableLabel would then drop.
    std::unique_ptr<PUPGPBase> row = MakeGroupRow(std::string());
    row->SetTableLabel(labelId);
    return row;
}

}  // namespace vonnet
