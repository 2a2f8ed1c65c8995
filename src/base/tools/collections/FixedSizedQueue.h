#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>

#include "base/tools/collections/InvalidOperation.h"

namespace BaseModule::Tools::Collections {

// A first-in-first-out queue that keeps only its newest Limit() items: each Enqueue drops the
// oldest ones until at most Limit() remain, the new item included. Changing the limit trims
// nothing by itself; the next Enqueue does. Limit() is zero or more; with zero nothing is kept.
// A negative limit is refused with std::invalid_argument: no queue could hold fewer than none, and
// trimming towards it would pop an empty queue.
template <class T>
class FixedSizedQueue {
public:
    FixedSizedQueue() = default;
    explicit FixedSizedQueue(std::int32_t limit) : _limit(CheckedLimit(limit)) {}

    std::int32_t Limit() const { return _limit; }
    void SetLimit(std::int32_t limit) { _limit = CheckedLimit(limit); }

    void Enqueue(T obj) {
        _queue.push_back(std::move(obj));
        while (static_cast<std::int64_t>(_queue.size()) > _limit) {
            _queue.pop_front();
        }
    }

    // The head item, removed. Unlike EditableQueue, an empty queue is an error here: throws
    // InvalidOperation and stays empty.
    T Dequeue() {
        if (_queue.empty()) {
            throw InvalidOperation("FixedSizedQueue::Dequeue: the queue is empty");
        }
        T head = std::move(_queue.front());
        _queue.pop_front();
        return head;
    }

    bool Contains(const T& obj) const {
        return std::find(_queue.begin(), _queue.end(), obj) != _queue.end();
    }

    // Removes every item; the limit stays.
    void Clear() { _queue.clear(); }

private:
    static std::int32_t CheckedLimit(std::int32_t limit) {
        if (limit < 0) {
            throw std::invalid_argument("FixedSizedQueue: the limit must be 0 or more, not " +
                                        std::to_string(limit));
        }
        return limit;
    }

    std::int32_t _limit = 0;
    std::deque<T> _queue;
};

}  // namespace BaseModule::Tools::Collections
