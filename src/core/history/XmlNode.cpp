#include "core/history/XmlNode.h"

#include <utility>

namespace vonnet {

XmlNode::XmlNode(XmlNode&& other) noexcept
    : children_(std::move(other.children_)),
      name_(std::move(other.name_)),
      attributes_(std::move(other.attributes_)),
      text_(std::move(other.text_)) {
    // The source stays where it is in its own tree, only emptied.
    XmlNode* const otherParent = other.parent_;
    // A moved-from string or map is valid but not guaranteed empty; Clear makes it so.
    other.Clear();
    other.parent_ = otherParent;
    AdoptChildren();
}

XmlNode& XmlNode::operator=(XmlNode&& other) noexcept {
    if (this != &other) {
        XmlNode* const keptParent = parent_;
        XmlNode* const otherParent = other.parent_;
        Clear();
        Swap(other);
        parent_ = keptParent;
        other.parent_ = otherParent;
    }
    return *this;
}

void XmlNode::Swap(XmlNode& other) noexcept {
    if (this == &other) {
        return;
    }
    children_.swap(other.children_);
    name_.swap(other.name_);
    attributes_.swap(other.attributes_);
    text_.swap(other.text_);
    // The swap exchanges only the owning pointers, so until both calls have run the children still
    // name their former parent.
    AdoptChildren();
    other.AdoptChildren();
}

void XmlNode::Clear() noexcept {
    children_.clear();
    name_.clear();
    attributes_.clear();
    text_.clear();
    parent_ = nullptr;
}

const XmlNode* XmlNode::FindChild(std::string_view name) const noexcept {
    for (const std::unique_ptr<XmlNode>& child : children_) {
        if (child->name_ == name) {
            return child.get();
        }
    }
    return nullptr;
}

XmlNode* XmlNode::FindChild(std::string_view name) noexcept {
    return const_cast<XmlNode*>(std::as_const(*this).FindChild(name));
}

// Children live on the heap, so the returned reference stays valid when later appends make the
// vector grow; ReadLoop keeps such pointers in its stack of open elements.
XmlNode& XmlNode::AppendChild() {
    children_.push_back(std::make_unique<XmlNode>());
    children_.back()->parent_ = this;
    return *children_.back();
}

void XmlNode::SetAttribute(std::string name, std::string value) {
    attributes_.insert_or_assign(std::move(name), std::move(value));
}

void XmlNode::AdoptChildren() noexcept {
    for (std::unique_ptr<XmlNode>& child : children_) {
        child->parent_ = this;
    }
}

}  // namespace vonnet
