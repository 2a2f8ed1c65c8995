#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/Handle.h"

namespace Engine {

// How an event calls a bound listener: one function per operation, the same for every event, so
// that a scene file's writer can name the operation behind a bound listener.
using BoundOperation = void (*)(Component&);
template <auto Member, class Receiver>
void CallBound(Component& receiver) {
    (static_cast<Receiver&>(receiver).*Member)();
}

// Returned by a lambda subscription; give it back to unsubscribe.
struct EventToken {
    std::uint64_t value = 0;
    bool operator==(const EventToken&) const = default;
};

// Observer: a callback list that anyone may subscribe to and only `Owner` may raise.
// A receiver that is a component is held by handle: if it is destroyed without unsubscribing it
// is skipped rather than called. Raising reads the list once, as it stood when the raise began: a
// subscriber may unsubscribe itself or others while it is being called, and one taken off by an
// earlier subscriber of the same raise is still called in it (from the next raise on it is not);
// one added during the raise waits for the next. Nothing is copied for that: removed entries are
// marked with the raise they were removed in and swept once the outermost raise is over.
//
// Two kinds of listener share the list, in the order they were added. Subscriptions made at run
// time belong to whoever made them and to this one instance. Bound listeners (Bind) belong to the
// event's data, as a listener set in a scene file does: a copy of the component keeps them, each
// pointed at the copy's own component when its receiver was part of the copied template.
template <class Owner, class... Args>
class Event {
public:
    // An event is a field kind of its own (see Fields.h).
    using EventFieldTag = void;

    Event() = default;
    // Subscriptions belong to one instance: a plain copy starts with an empty list. Copies of
    // templates take the bound listeners through CopyBoundListenersFrom.
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }
    ~Event() {
        for (RaiseFrame* frame = _raising; frame != nullptr; frame = frame->outer) {
            frame->destroyed = true;
        }
    }

    template <auto Member, class Receiver>
    void Subscribe(Receiver* receiver) {
        Entry entry;
        entry.receiver = receiver;
        entry.thunk = &Invoke<Member, Receiver>;
        if constexpr (std::is_base_of_v<Component, Receiver>) {
            entry.receiverId = Handle<Component>(receiver).Id();
        }
        _entries.push_back(std::move(entry));
    }

    // Removes one equal callback (same receiver and operation), the oldest, if there is one.
    template <auto Member, class Receiver>
    void Unsubscribe(Receiver* receiver) {
        RemoveFirst([&](const Entry& e) {
            return e.receiver == receiver && e.thunk == &Invoke<Member, Receiver>;
        });
    }

    // Binds an operation of a component that takes no arguments (the event's are not passed). The
    // receiver is held by handle: once it is gone the listener is skipped.
    template <auto Member, class Receiver>
    void Bind(Receiver& receiver) {
        static_assert(std::is_base_of_v<Component, Receiver>, "bound listeners are components");
        Bind(Handle<Component>(&receiver), &CallBound<Member, Receiver>);
    }
    // The same with the operation as a scene file names it (see ComponentTypes).
    void Bind(Handle<Component> receiver, BoundOperation operation) {
        Entry entry;
        entry.receiverId = receiver.Id();
        entry.bound = operation;
        _entries.push_back(std::move(entry));
    }

    // Calls `visit(Handle<Component> receiver, BoundOperation operation)` for each bound listener.
    template <class Visit>
    void ForEachBoundListener(Visit visit) const {
        for (const Entry& entry : _entries) {
            if (IsBound(entry)) {
                visit(Handle<Component>::FromId(entry.receiverId), entry.bound);
            }
        }
    }

    std::size_t BoundListenerCount() const {
        return static_cast<std::size_t>(std::count_if(_entries.begin(), _entries.end(),
                                                      [](const Entry& e) { return IsBound(e); }));
    }

    // The bound listeners of `other`, after those this one has; for Instantiate.
    void CopyBoundListenersFrom(const Event& other) {
        for (const Entry& entry : other._entries) {
            if (IsBound(entry)) {
                _entries.push_back(entry);
            }
        }
    }

    // Points every bound listener whose receiver `map` copied at the copy (see CloneMap).
    template <class Map>
    void RepointBoundListeners(const Map& map) {
        for (Entry& entry : _entries) {
            if (IsBound(entry)) {
                entry.receiverId = map.CopyOfComponent(entry.receiverId);
            }
        }
    }

    EventToken Subscribe(std::function<void(Args...)> callback) {
        Entry entry;
        entry.callback = std::make_shared<const std::function<void(Args...)>>(std::move(callback));
        entry.token = ++_nextToken;
        _entries.push_back(std::move(entry));
        return {_nextToken};
    }

    void Unsubscribe(EventToken token) {
        RemoveFirst([&](const Entry& e) { return e.token != 0 && e.token == token.value; });
    }

    std::size_t SubscriberCount() const {
        return static_cast<std::size_t>(std::count_if(_entries.begin(), _entries.end(),
                                                      [](const Entry& e) { return !e.removed; }));
    }

private:
    friend Owner;

    using Thunk = void (*)(void*, Args...);

    struct Entry {
        void* receiver = nullptr;
        Thunk thunk = nullptr;
        BoundOperation bound = nullptr;
        ObjectId receiverId{};
        // Shared so that a raise can hold it while the list grows, without copying the callable.
        std::shared_ptr<const std::function<void(Args...)>> callback;
        std::uint64_t token = 0;
        bool removed = false;
        // The number of raises begun when it was removed: raises begun after that skip it.
        std::uint64_t removedAfterRaises = 0;
    };

    template <auto Member, class Receiver>
    static void Invoke(void* receiver, Args... args) {
        (static_cast<Receiver*>(receiver)->*Member)(args...);
    }

    static bool IsBound(const Entry& entry) { return entry.bound != nullptr && !entry.removed; }

    template <class Predicate>
    void RemoveFirst(Predicate matches) {
        for (Entry& entry : _entries) {
            if (!entry.removed && matches(entry)) {
                entry.removed = true;
                entry.removedAfterRaises = _raisesBegun;
                _hasRemoved = true;
                break;
            }
        }
        if (_raiseDepth == 0) {
            Sweep();
        }
    }

    void Sweep() {
        if (_hasRemoved) {
            std::erase_if(_entries, [](const Entry& e) { return e.removed; });
            _hasRemoved = false;
        }
    }

    void Raise(Args... args) {
        // A subscriber may destroy the owner of this event (a button's click closing its own
        // window at once). The frame on the stack learns of it through `destroyed` and stops
        // before touching the freed list.
        RaiseFrame frame{false, _raising};
        _raising = &frame;
        const std::uint64_t thisRaise = ++_raisesBegun;
        ++_raiseDepth;
        struct EndRaise {
            Event& event;
            RaiseFrame& frame;
            // Also when a subscriber throws: no frame of a finished raise may stay linked.
            ~EndRaise() {
                if (frame.destroyed) {
                    return;
                }
                event._raising = frame.outer;
                if (--event._raiseDepth == 0) {
                    event.Sweep();
                }
            }
        } endRaise{*this, frame};
        const std::size_t count = _entries.size();
        for (std::size_t i = 0; i < count && !frame.destroyed; ++i) {
            // Index, not reference: a subscriber may subscribe more and grow the list.
            if (_entries[i].removed && _entries[i].removedAfterRaises < thisRaise) {
                continue;
            }
            if (_entries[i].thunk != nullptr) {
                if (!_entries[i].receiverId.IsNull() &&
                    !Handle<Component>::FromId(_entries[i].receiverId)) {
                    continue;
                }
                _entries[i].thunk(_entries[i].receiver, args...);
            } else if (_entries[i].bound != nullptr) {
                if (Component* receiver = Handle<Component>::FromId(_entries[i].receiverId).Get()) {
                    _entries[i].bound(*receiver);
                }
            } else {
                const auto callback = _entries[i].callback;
                (*callback)(args...);
            }
        }
    }

    struct RaiseFrame {
        bool destroyed;
        RaiseFrame* outer;
    };

    std::vector<Entry> _entries;
    std::uint64_t _nextToken = 0;
    int _raiseDepth = 0;
    std::uint64_t _raisesBegun = 0;
    RaiseFrame* _raising = nullptr;
    bool _hasRemoved = false;
};

}  // namespace Engine
