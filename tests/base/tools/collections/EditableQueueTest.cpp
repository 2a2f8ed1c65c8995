/*
 * Checks a queue that can also be read and edited by item or position. Tests fill it head first
 * through QueueOf and mostly compare what Drain takes out, so order and content are checked
 * together. Reading from an empty queue yields a default value, while a bad position throws.
 */
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/tools/collections/EditableQueue.h"

namespace BaseModule::Tools::Collections {
namespace {

using Strings = std::vector<std::string>;

EditableQueue<std::string> QueueOf(const Strings& headFirst) {
    EditableQueue<std::string> queue;
    queue.Enqueue(std::span<const std::string>(headFirst));
    return queue;
}

Strings Drain(EditableQueue<std::string>& queue) {
    Strings items;
    // IsEmpty has to end the loop: Dequeue on an empty queue returns a default string, which could
    // also be a stored item.
    while (!queue.IsEmpty()) {
        items.push_back(queue.Dequeue());
    }
    return items;
}

TEST(EditableQueueTest, PopPeeksAtTheHeadAndDequeueTakesIt) {
    auto queue = QueueOf({"A", "B"});
    EXPECT_EQ(queue.Pop(), "A");
    EXPECT_EQ(queue.Pop(), "A");
    EXPECT_EQ(queue.Count(), 2);
    EXPECT_EQ(queue.Dequeue(), "A");
    EXPECT_EQ(queue.Count(), 1);
    EXPECT_EQ(queue.Pop(), "B");
}

TEST(EditableQueueTest, EmptyQueueReadsAsDefault) {
    EditableQueue<std::string> queue;
    EXPECT_EQ(queue.Dequeue(), "");
    EXPECT_EQ(queue.Pop(), "");
    EXPECT_EQ(queue.Get(0), "");
    EXPECT_TRUE(queue.IsEmpty());
}

TEST(EditableQueueTest, EnqueuingAnArrayAppendsInArrayOrder) {
    EditableQueue<std::string> queue;
    queue.Enqueue("C");
    const std::array<std::string, 2> items{"A", "B"};
    queue.Enqueue(items);
    EXPECT_EQ(queue.Get(0), "C");
    EXPECT_EQ(queue.Get(2), "B");
    // Position 3 is one past the last of three items and reads as the default; a negative position
    // throws instead.
    EXPECT_EQ(queue.Get(3), "");
    EXPECT_EQ(Drain(queue), (Strings{"C", "A", "B"}));
}

TEST(EditableQueueTest, RemoveByItemOrPosition) {
    auto queue = QueueOf({"A", "B", "A", "C"});
    queue.Remove("A");
    queue.Remove("X");
    EXPECT_TRUE(queue.Contains("A"));
    EXPECT_FALSE(queue.Contains("X"));
    // Removing the first A left B, A, C, so position 2 is now C.
    queue.Remove(2);
    EXPECT_EQ(Drain(queue), (Strings{"B", "A"})) << "the first A and then position 2 (C) went";
}

TEST(EditableQueueTest, BadPositionsThrowAndChangeNothing) {
    auto queue = QueueOf({"A", "B"});
    // Remove is stricter than Get: a position equal to the count throws here.
    EXPECT_THROW(queue.Remove(2), std::out_of_range);
    EXPECT_THROW(queue.Remove(-1), std::out_of_range);
    EXPECT_THROW(queue.Get(-1), std::out_of_range);
    EXPECT_EQ(Drain(queue), (Strings{"A", "B"}));
}

TEST(EditableQueueTest, ClearEmptiesTheQueue) {
    auto queue = QueueOf({"A", "B"});
    queue.Clear();
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_FALSE(queue.Contains("A"));
}

}  // namespace
}  // namespace BaseModule::Tools::Collections
