/*
 * Checks how XmlNode keeps a tree consistent while nodes are added, cleared, swapped and moved.
 * Parents hold their children through owning pointers, and each child points back at its parent,
 * so the tests compare addresses in both directions. Operations that hand children to another node
 * must rewrite those back pointers, while the node that receives them keeps its own place in its
 * tree. Several tests start from the same small tree and keep raw pointers into it to follow nodes
 * across such a change.
 */
#include "core/history/XmlNode.h"

#include <gtest/gtest.h>

namespace vonnet {
namespace {

// root(R) -> a(A, text "1") -> a1(A1); root -> b(B)
struct SmallTree {
    XmlNode root;
    // These three own nothing; the nodes belong to the child lists under root. They stay valid
    // while further children are appended, because a growing list moves the owning pointers and
    // not the nodes themselves.
    XmlNode* a;
    XmlNode* b;
    XmlNode* a1;
    SmallTree() {
        root.setName("R");
        root.SetAttribute("v", "1");
        a = &root.AppendChild();
        a->setName("A");
        a->setText("1");
        a1 = &a->AppendChild();
        a1->setName("A1");
        b = &root.AppendChild();
        b->setName("B");
    }
};

TEST(XmlNodeTest, AppendedChildrenKeepOrderAndPointAtTheirParent) {
    SmallTree tree;
    ASSERT_EQ(tree.root.children().size(), 2u);
    EXPECT_EQ(tree.root.children()[0].get(), tree.a);
    EXPECT_EQ(tree.root.children()[1].get(), tree.b);
    EXPECT_EQ(tree.a->parent(), &tree.root);
    EXPECT_EQ(tree.a1->parent(), tree.a);
    EXPECT_EQ(tree.root.parent(), nullptr);
}

TEST(XmlNodeTest, FindChildTakesTheFirstExactNameAmongDirectChildrenOnly) {
    XmlNode node;
    XmlNode& first = node.AppendChild();
    first.setName("KEY");
    first.AppendChild().setName("DEEP");
    XmlNode& second = node.AppendChild();
    second.setName("KEY");

    EXPECT_EQ(node.FindChild("KEY"), &first);
    EXPECT_EQ(node.FindChild("key"), nullptr);
    // A shorter and a longer name than KEY both miss, which rules out a match on a common prefix
    // in either direction.
    EXPECT_EQ(node.FindChild("KE"), nullptr);
    EXPECT_EQ(node.FindChild("KEYS"), nullptr);
    EXPECT_EQ(node.FindChild("DEEP"), nullptr);
    const XmlNode& constant = node;
    EXPECT_EQ(constant.FindChild("KEY"), &first);
}

TEST(XmlNodeTest, ClearEmptiesEverythingAndForgetsTheParent) {
    SmallTree tree;
    // This empties the list that owns a1, so tree.a1 must not be used afterwards; root.Clear()
    // below does the same to a and b.
    tree.a->Clear();
    EXPECT_TRUE(tree.a->name().empty());
    EXPECT_TRUE(tree.a->text().empty());
    EXPECT_TRUE(tree.a->children().empty());
    EXPECT_EQ(tree.a->parent(), nullptr);
    // The node itself stays in its parent's list.
    EXPECT_EQ(tree.root.children()[0].get(), tree.a);

    tree.root.Clear();
    EXPECT_TRUE(tree.root.children().empty());
    EXPECT_TRUE(tree.root.attributes().empty());
}

TEST(XmlNodeTest, LaterAttributeOfTheSameNameReplacesTheEarlierAndNamesStayOrdered) {
    XmlNode node;
    node.SetAttribute("z", "1");
    node.SetAttribute("a", "2");
    node.SetAttribute("z", "3");
    ASSERT_EQ(node.attributes().size(), 2u);
    // "z" was set first, yet "a" comes first: the order follows the names, not the calls.
    EXPECT_EQ(node.attributes().begin()->first, "a");
    EXPECT_EQ(node.attributes().at("z"), "3");
}

TEST(XmlNodeTest, SwapExchangesContentsAndRepointsTheChildren) {
    SmallTree left;
    XmlNode other;
    other.setName("O");
    XmlNode& otherChild = other.AppendChild();
    otherChild.setName("OC");

    // The child nodes change owner without changing address, so otherChild and left.a1 can still
    // be used to check the new parents.
    left.a->Swap(other);

    EXPECT_EQ(left.a->name(), "O");
    ASSERT_EQ(left.a->children().size(), 1u);
    EXPECT_EQ(left.a->children()[0].get(), &otherChild);
    EXPECT_EQ(otherChild.parent(), left.a);
    // Each node keeps its own place: a is still root's child, other still a root.
    EXPECT_EQ(left.a->parent(), &left.root);
    EXPECT_EQ(other.parent(), nullptr);
    EXPECT_EQ(other.name(), "A");
    EXPECT_EQ(other.text(), "1");
    ASSERT_EQ(other.children().size(), 1u);
    EXPECT_EQ(other.children()[0].get(), left.a1);
    EXPECT_EQ(left.a1->parent(), &other);
}

TEST(XmlNodeTest, MoveConstructionTakesTheTreeAndLeavesTheSourceEmpty) {
    SmallTree tree;
    XmlNode moved(std::move(tree.root));
    EXPECT_EQ(moved.name(), "R");
    EXPECT_EQ(moved.attributes().at("v"), "1");
    ASSERT_EQ(moved.children().size(), 2u);
    // The moved node lives at a new address, so children still pointing at tree.root would name
    // the wrong parent.
    EXPECT_EQ(tree.a->parent(), &moved);
    EXPECT_EQ(tree.b->parent(), &moved);
    EXPECT_TRUE(tree.root.children().empty());
    EXPECT_TRUE(tree.root.name().empty());
}

TEST(XmlNodeTest, MoveAssignmentKeepsTheTargetsParent) {
    SmallTree tree;
    XmlNode replacement;
    replacement.setName("NEW");
    XmlNode& child = replacement.AppendChild();

    *tree.b = std::move(replacement);

    EXPECT_EQ(tree.b->name(), "NEW");
    // replacement had no parent; taking over that null as well would cut b off from root.
    EXPECT_EQ(tree.b->parent(), &tree.root);
    ASSERT_EQ(tree.b->children().size(), 1u);
    EXPECT_EQ(child.parent(), tree.b);
    EXPECT_TRUE(replacement.children().empty());
}

}  // namespace
}  // namespace vonnet
