/*
 * Checks a stack whose positions count from the bottom, while Push, Pop and Peek work at the top.
 * StackOf pushes a list in order, and Items returns the content bottom first, so the expected
 * lists read the same way as the input. Reads that find nothing give a default value, but removing
 * at a bad position throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "base/tools/collections/EditableStack.h"

namespace BaseModule::Tools::Collections {
namespace {

using Strings = std::vector<std::string>;

EditableStack<std::string> StackOf(const Strings& bottomFirst) {
    EditableStack<std::string> stack;
    for (const std::string& item : bottomFirst) {
        stack.Push(item);
    }
    return stack;
}

TEST(EditableStackTest, EmptyStackReadsAsDefaultAndStaysEmpty) {
    EditableStack<std::string> stack;
    EXPECT_EQ(stack.Pop(), "");
    EXPECT_EQ(stack.Peek(), "");
    EXPECT_EQ(stack.Get(0), "");
    // Checked after the Pop above, so a failed Pop that still lowered the count would show up
    // here.
    EXPECT_EQ(stack.Count(), 0);
    EXPECT_TRUE(stack.IsEmpty());
}

TEST(EditableStackTest, ReadsCountFromTheBottomAndPopsFromTheTop) {
    auto stack = StackOf({"A", "B", "C"});
    EXPECT_EQ(stack.Peek(), "C");
    EXPECT_EQ(stack.Get(0), "A");
    EXPECT_EQ(stack.Get(2), "C");
    EXPECT_EQ(stack.Get(3), "") << "past the top reads as the default value";
    EXPECT_EQ(stack.Items(), (Strings{"A", "B", "C"}));
    EXPECT_FALSE(stack.IsEmpty());

    EXPECT_EQ(stack.Pop(), "C");
    EXPECT_EQ(stack.Pop(), "B");
    EXPECT_EQ(stack.Count(), 1);
    EXPECT_EQ(stack.Peek(), "A");
}

TEST(EditableStackTest, RemoveByItemTakesTheOldestMatchOnly) {
    struct Case {
        const char* name;
        Strings before;
        std::string removed;
        Strings after;
    };
    // The first row fixes the search direction: removing A from A, B, A takes position 0 and
    // leaves B, A, where a search from the top would leave A, B.
    const Case cases[] = {
        {"lower duplicate goes, top stays", {"A", "B", "A"}, "A", {"B", "A"}},
        {"from the middle, order kept", {"A", "B", "C"}, "B", {"A", "C"}},
        {"the top", {"A", "B", "C"}, "C", {"A", "B"}},
        {"absent item changes nothing", {"A", "B"}, "X", {"A", "B"}},
        {"empty stack", {}, "A", {}},
    };
    for (const Case& c : cases) {
        auto stack = StackOf(c.before);
        stack.Remove(c.removed);
        EXPECT_EQ(stack.Items(), c.after) << c.name;
    }
}

TEST(EditableStackTest, RemoveByPositionShiftsTheItemsAbove) {
    auto stack = StackOf({"A", "B", "C"});
    stack.Remove(0);
    EXPECT_EQ(stack.Items(), (Strings{"B", "C"}));
    // C moved down from position 2 to 1 when A went, so this removes C.
    stack.Remove(1);
    EXPECT_EQ(stack.Items(), (Strings{"B"}));
}

TEST(EditableStackTest, BadPositionsThrowAndChangeNothing) {
    auto stack = StackOf({"A", "B"});
    EXPECT_THROW(stack.Remove(2), std::out_of_range);
    EXPECT_THROW(stack.Remove(-1), std::out_of_range);
    EXPECT_THROW(stack.Get(-1), std::out_of_range);
    EXPECT_EQ(stack.Items(), (Strings{"A", "B"}));
    // An empty stack has no valid position, so even 0 throws, whereas removing an absent item does
    // nothing.
    EXPECT_THROW(EditableStack<std::string>{}.Remove(0), std::out_of_range);
}

TEST(EditableStackTest, ContainsUsesEquality) {
    auto stack = StackOf({"A", "B"});
    EXPECT_TRUE(stack.Contains("B"));
    EXPECT_FALSE(stack.Contains("C"));
}

TEST(EditableStackTest, WithIntegerItemsAnIntIsAPosition) {
    EditableStack<int> stack;
    stack.Push(7);
    stack.Push(0);
    // The values tell the two meanings apart: by position the 7 goes and 0 stays, by value the 0
    // would go and 7 stay.
    stack.Remove(0);
    EXPECT_EQ(stack.Items(), (std::vector<int>{0})) << "Remove(0) removed position 0, the 7";
}

}  // namespace
}  // namespace BaseModule::Tools::Collections
