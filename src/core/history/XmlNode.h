// One element of an XML document read into memory: its local name, attributes, text and
// the child elements it owns, in document order.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vonnet {

// A node owns its children; each child points back at its parent without owning it. Moving
// and swapping exchange the contents (name, attributes, text, children) and re-point the
// children at their new parent, while every node keeps its own place in its tree: a swapped
// node stays the child of the parent it had.
class XmlNode {
  public:
    using Attributes = std::map<std::string, std::string>;
    using Children = std::vector<std::unique_ptr<XmlNode>>;

    XmlNode() = default;
    virtual ~XmlNode() = default;
    XmlNode(const XmlNode&) = delete;
    XmlNode& operator=(const XmlNode&) = delete;
    // The new node takes the contents and has no parent; the source is left empty.
    XmlNode(XmlNode&& other) noexcept;
    // Takes the contents (the old ones are destroyed); the node keeps its parent.
    XmlNode& operator=(XmlNode&& other) noexcept;
    void Swap(XmlNode& other) noexcept;

    // Deletes every child, empties name, attributes and text and forgets the parent; the
    // node object itself stays where it is.
    void Clear() noexcept;

    // The first direct child whose name equals `name` exactly (case-sensitive), or null.
    const XmlNode* FindChild(std::string_view name) const noexcept;
    XmlNode* FindChild(std::string_view name) noexcept;

    // Appends a new, empty child and returns it.
    XmlNode& AppendChild();

    XmlNode* parent() const noexcept { return parent_; }
    const Children& children() const noexcept { return children_; }

    const std::string& name() const noexcept { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    const std::string& text() const noexcept { return text_; }
    void setText(std::string text) { text_ = std::move(text); }

    // Attribute local name -> value, ordered by name.
    const Attributes& attributes() const noexcept { return attributes_; }
    // Sets an attribute; a later one with the same name replaces the earlier.
    void SetAttribute(std::string name, std::string value);
    void ClearAttributes() noexcept { attributes_.clear(); }

  private:
    void AdoptChildren() noexcept;

    XmlNode* parent_ = nullptr;
    Children children_;
    std::string name_;
    Attributes attributes_;
    std::string text_;
};

}  // namespace vonnet
