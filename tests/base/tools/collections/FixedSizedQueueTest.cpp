/*
 * Checks a queue that drops its oldest items once it holds more than its limit. Trimming happens
 * in Enqueue, so a lowered limit has no effect on stored items until the next one arrives. Results
 * are read with Drain, which empties the queue.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/tools/collections/FixedSizedQueue.h"

namespace BaseModule::Tools::Collections {
namespace {

// Everything left, head first; the queue ends empty.
std::vector<int> Drain(FixedSizedQueue<int>& queue) {
    std::vector<int> items;
    // The exception from Dequeue is the normal way out of this loop, once the last item has been
    // taken.
    for (;;) {
        try {
            items.push_back(queue.Dequeue());
        } catch (const InvalidOperation&) {
            return items;
        }
    }
}

TEST(FixedSizedQueueTest, KeepsTheNewestItemsUpToTheLimit) {
    struct Case {
        int limit;
        std::vector<int> enqueued;
        std::vector<int> kept;
    };
    // With limit 3, enqueuing 4 pushes out 1 and enqueuing 5 pushes out 2. Limit 0 is valid and
    // drops each item as it arrives.
    const Case cases[] = {
        {3, {1, 2, 3, 4, 5}, {3, 4, 5}},
        {3, {1, 2}, {1, 2}},
        {1, {1, 2}, {2}},
        {0, {1}, {}},
    };
    for (const Case& c : cases) {
        FixedSizedQueue<int> queue(c.limit);
        for (int item : c.enqueued) {
            queue.Enqueue(item);
        }
        EXPECT_EQ(Drain(queue), c.kept) << "limit " << c.limit;
    }
}

TEST(FixedSizedQueueTest, DefaultLimitKeepsNothing) {
    FixedSizedQueue<int> queue;
    EXPECT_EQ(queue.Limit(), 0);
    queue.Enqueue(1);
    EXPECT_FALSE(queue.Contains(1));
}

TEST(FixedSizedQueueTest, LoweringTheLimitTrimsOnlyAtTheNextEnqueue) {
    FixedSizedQueue<int> queue(5);
    for (int item = 1; item <= 5; ++item) {
        queue.Enqueue(item);
    }
    queue.SetLimit(2);
    for (int item = 1; item <= 5; ++item) {
        EXPECT_TRUE(queue.Contains(item)) << item;
    }
    // One Enqueue can drop several items: 6 makes six in all, and the four oldest go to meet the
    // limit of 2.
    queue.Enqueue(6);
    EXPECT_EQ(Drain(queue), (std::vector<int>{5, 6}));
}

TEST(FixedSizedQueueTest, DequeueOnEmptyThrowsAndStaysEmpty) {
    FixedSizedQueue<int> queue(2);
    EXPECT_THROW(queue.Dequeue(), InvalidOperation);
    // The same exception can also be caught as a std::logic_error.
    EXPECT_THROW(queue.Dequeue(), std::logic_error);
    queue.Enqueue(1);
    EXPECT_EQ(queue.Dequeue(), 1) << "nothing was left behind by the failed calls";
}

TEST(FixedSizedQueueTest, ClearKeepsTheLimit) {
    FixedSizedQueue<int> queue(2);
    queue.Enqueue(1);
    queue.Enqueue(2);
    queue.Clear();
    EXPECT_FALSE(queue.Contains(1));
    EXPECT_EQ(queue.Limit(), 2);
    // Three items against a limit of 2 show that it still applies after Clear: 3 is dropped.
    queue.Enqueue(3);
    queue.Enqueue(4);
    queue.Enqueue(5);
    EXPECT_EQ(Drain(queue), (std::vector<int>{4, 5}));
}

}  // namespace
}  // namespace BaseModule::Tools::Collections

namespace BaseModule::Tools::Collections {
namespace {

TEST(FixedSizedQueueTest, ANegativeLimitIsRefusedAndChangesNothing) {
    EXPECT_THROW(FixedSizedQueue<int>(-1), std::invalid_argument);
    FixedSizedQueue<int> queue(2);
    EXPECT_THROW(queue.SetLimit(-3), std::invalid_argument);
    // The refused value was not stored, so the old limit still trims 1 below.
    EXPECT_EQ(queue.Limit(), 2);
    queue.Enqueue(1);
    queue.Enqueue(2);
    queue.Enqueue(3);
    EXPECT_EQ(Drain(queue), (std::vector<int>{2, 3}));
}

}  // namespace
}  // namespace BaseModule::Tools::Collections
