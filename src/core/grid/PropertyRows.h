// The rows of the settings grid without a window system: group rows, locked text rows and
// clamped integer rows, with their colours, reference values and the text validator.
// The Qt grid widget draws and edits these; the row factories build them.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vonnet {

// 0x00BBGGRR, as the colours are given.
using Colour = std::uint32_t;
inline constexpr Colour kBlack = 0x000000;
inline constexpr Colour kRed = 0x0000FF;
inline constexpr Colour kGrayText = 0x6D6D6D;  // the system's gray-text colour

// A balloon tip explaining a correction made while typing.
struct BalloonTip {
    bool show = false;
    std::string title;
    std::string text;
    int icon = 0;  // 0 none, 1 information, 2 warning, 3 error
};

// A row's value: nothing (group rows), the integer widths the rows take, or a text.
using RowValue = std::variant<std::monostate, std::int8_t, std::uint8_t, std::int16_t,
                              std::uint16_t, std::int32_t, std::uint32_t, std::string>;

// The group row, and the base of the value rows. A row owns its sub-rows.
class PUPGPBase {
  public:
    explicit PUPGPBase(std::string label);
    virtual ~PUPGPBase();
    PUPGPBase(const PUPGPBase&) = delete;
    PUPGPBase& operator=(const PUPGPBase&) = delete;

    const std::string& label() const { return *label_; }
    // The string identifier the label was made from, 0 for a label that is no text of the
    // table: the row's name whatever the language (vonnet-cli show --json keys rows by it).
    int labelId() const { return labelId_; }
    void SetLabelId(int id) { labelId_ = id; }
    // Labels the row with the string-table text of id and keeps the id. The text is held
    // once for every row labelled with it: a list of many thousand rows repeats few labels.
    void SetTableLabel(int id);

    // The tree.
    PUPGPBase* parent() const { return parent_; }
    const std::vector<std::unique_ptr<PUPGPBase>>& subRows() const;
    // Appends a sub-row and takes it over; a null row is refused (invalid_argument).
    PUPGPBase& AddSubItem(std::unique_ptr<PUPGPBase> row);
    bool IsGroup() const { return isGroup_; }

    // The value and its reference (the value last accepted).
    const RowValue& value() const { return value_; }
    const RowValue& referenceValue() const;
    bool modified() const { return modified_; }
    // Stores the value and recomputes modified (the value differs from the reference, a
    // different alternative counting as different). A group row keeps no value: it ignores
    // this and is never modified.
    virtual void SetValue(const RowValue& value);
    // Makes the current value the reference value and clears modified. Without a window
    // there is nothing to redraw: the widget repaints the row when it passes redraw true.
    virtual void AcceptValue(bool redraw);
    // Checks (and may correct) the text of the in-place edit while the user types. The base
    // clears the balloon's show flag and returns false.
    virtual bool Validate(std::string& text, BalloonTip* balloon) const;
    // Commits the edit text as the value, converted to the kind the value holds (a text as
    // it is, an integer as its leading decimal number, saturated to its width); true when
    // accepted, false for a group row.
    virtual bool TextToVar(std::string_view text);

    // The value as the grid shows it ("" for none, "%d" for integers, the text itself).
    std::string ValueText() const;
    // The colours the row is drawn in: locked, else changed (highlight or modified), else black.
    Colour NameColour() const;
    Colour ValueColour() const;

    bool locked = false;
    Colour lockedNameColour = kGrayText;
    Colour lockedValueColour = kGrayText;
    bool highlight = false;
    Colour changedNameColour = kRed;
    Colour changedValueColour = kRed;
    int nameIndent = 0;
    bool savedAllowEdit = false;

    // State the grid keeps per row.
    bool shown = true;
    bool expanded = true;
    bool enabled = true;
    bool allowEdit = true;

  protected:
    PUPGPBase(std::string label, RowValue initial);
    void RecomputeModified();

  private:
    // The two flags first, beside the public ones: a list holds many thousand rows.
    bool isGroup_;
    bool modified_ = false;
    std::uint8_t referenceKind_ = 0;  // the alternative of a reference held as reference_ null
    int labelId_ = 0;                 // in the padding before the label: no row grows
    // The label: a text shared by the rows that carry it, or the row's own (ownLabel_).
    const std::string* label_;
    std::unique_ptr<std::string> ownLabel_;
    PUPGPBase* parent_ = nullptr;
    // Null until the first sub-row: most rows of a list have none.
    std::unique_ptr<std::vector<std::unique_ptr<PUPGPBase>>> subRows_;
    RowValue value_;
    // The reference value, null while it is the zero value (0 or "") of referenceKind_: a
    // list's rows keep the reference they were made with, so most never hold one.
    std::unique_ptr<RowValue> reference_;
    void SetReference(const RowValue& value);
};

// A clamped 32-bit integer row (value initially 0, range the whole 32 bits until a host
// narrows it).
class PUPGPNumber : public PUPGPBase {
  public:
    PUPGPNumber(std::string label, std::string description);

    const std::string& description() const { return description_; }

    // Enables the spin control with a range.
    void SetRange(std::int32_t minimum, std::int32_t maximum);
    bool spinEnabled() const { return spinEnabled_; }
    std::int32_t minimum() const { return minimum_; }
    std::int32_t maximum() const { return maximum_; }
    // The integer held; 0 while the row holds a text.
    std::int32_t IntValue() const;

    // 8- and 16-bit values are taken as their low bits without sign extension, an unsigned
    // 32-bit value as its bit pattern; all are stored as int32. A text is stored unchanged.
    void SetValue(const RowValue& value) override;
    // The leading decimal number of the text (none gives 0; beyond 32 bits it saturates),
    // raised to the minimum but not lowered to the maximum. Always true.
    bool TextToVar(std::string_view text) override;

  private:
    std::string description_;
    bool spinEnabled_ = false;
    std::int32_t minimum_ = INT32_MIN;
    std::int32_t maximum_ = INT32_MAX;
};

// What the number edit box does to a typed text: the whole text replaced by the maximum
// ("%d") when its leading decimal number (none gives 0; a sign is read too) exceeds it;
// true when it did so. The replacement raises the change notification again; it reads as
// the maximum itself, so that second pass changes nothing, whatever the sign of the range.
bool ClampTypedNumber(std::string& text, std::int32_t maximum);

// The characters a text row removes while typing or trims from an entry. Most rows have
// none: until set, the list takes one pointer and no allocation.
class RowChars {
  public:
    RowChars& operator=(std::string_view characters);
    bool empty() const { return text_ == nullptr || text_->empty(); }
    std::string_view view() const { return text_ != nullptr ? *text_ : std::string_view(); }
    operator std::string_view() const { return view(); }
    friend bool operator==(const RowChars& chars, std::string_view other) {
        return chars.view() == other;
    }
    friend std::ostream& operator<<(std::ostream& out, const RowChars& chars);

  private:
    std::unique_ptr<std::string> text_;
};

// A text row with the typing validator's settings.
class PUPGPString : public PUPGPBase {
  public:
    PUPGPString(std::string label, std::string description);
    ~PUPGPString() override;

    const std::string& description() const;

    // The typing validator, in this order: forbidden characters removed, the length cut to
    // maxLength (code page 932 bytes, or characters), full-width characters removed
    // (halfWidthOnly without countBytes; full-width is every character that takes more
    // than one code page 932 byte, see IsHalfWidth), the empty check. At most one balloon
    // is reported, the first step's that applies; the empty check reports but corrects
    // nothing. True exactly when the text was corrected.
    bool Validate(std::string& text, BalloonTip* balloon) const override;
    // trimChars taken off both ends; an empty result is refused (true, value kept) unless
    // allowEmpty.
    bool TextToVar(std::string_view text) override;

    bool allowEmpty = true;
    bool countBytes = true;
    bool halfWidthOnly = false;
    int maxLength = 0;
    RowChars trimChars;
    RowChars forbiddenChars;

    // The balloons Validate reports: shown when the text was empty, cut to length, rid of
    // forbidden characters or of full-width ones. Every row starts with the same
    // placeholders (shown, icon 3), held once for all rows; the first call of a non-const
    // accessor gives the row a copy of its own to change.
    const BalloonTip& emptyBalloon() const;
    const BalloonTip& lengthBalloon() const;
    const BalloonTip& charsBalloon() const;
    const BalloonTip& fullWidthBalloon() const;
    BalloonTip& emptyBalloon();
    BalloonTip& lengthBalloon();
    BalloonTip& charsBalloon();
    BalloonTip& fullWidthBalloon();

  private:
    // The description and the balloons, which a settings list of many thousand read-only
    // rows never changes: kept out of the row, and shared while they are the defaults.
    struct Details;
    const Details& details() const;
    Details& ownDetails();

    std::unique_ptr<Details> details_;  // null: no description, the default balloons
};

// A new group row with all defaults.
std::unique_ptr<PUPGPBase> MakeGroupRow(std::string label);
// The same labelled with the string-table text of labelId, which the row keeps.
std::unique_ptr<PUPGPBase> MakeGroupRow(int labelId);
// A locked text row drawn in black, its value set to text (and so modified when the text
// is not empty: the reference value stays "").
std::unique_ptr<PUPGPString> MakeReadOnlyRow(std::string label, std::string text);
// The same labelled with the string-table text of labelId, which the row keeps.
std::unique_ptr<PUPGPString> MakeReadOnlyRow(int labelId, std::string text);

}  // namespace vonnet
