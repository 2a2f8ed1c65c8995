#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/math/Random.h"

namespace BaseModule::Extensions {

// One pass over a shuffled copy of a source (Fisher-Yates, drawn as it goes): the source is read
// at the first MoveNext, and each later MoveNext draws the next element from those not yet handed
// out. It is an enumerator in the classic sense — MoveNext, then Current — because the draws are
// made one by one as the reader asks, so a reader that stops early pays only for what it took.
template <class T>
class ShuffleEnumerator {
public:
    using ReadSource = std::function<std::vector<T>()>;

    ShuffleEnumerator(ReadSource readSource, std::shared_ptr<Engine::Random> rng)
        : _readSource(std::move(readSource)), _rng(std::move(rng)) {}

    // False once every element has been handed out.
    bool MoveNext() {
        if (!_started) {
            _started = true;
            _buffer = _readSource();
            _index = 0;
        } else if (_index < _buffer.size()) {
            // The element at _index takes the place of the one just handed out, so that the
            // slots from the next index on hold exactly the elements still to come.
            _buffer[_drawn] = _buffer[_index];
            ++_index;
        }
        if (_index >= _buffer.size()) {
            return false;
        }
        _drawn = static_cast<std::size_t>(
            _rng->Range(static_cast<int>(_index), static_cast<int>(_buffer.size())));
        return true;
    }

    // The element the last successful MoveNext handed out; it stays in place until the next one.
    const T& Current() const { return _buffer.at(_drawn); }

    // A pass cannot be rewound: its draws are spent. Enumerate the sequence again instead, which
    // reads the source afresh.
    [[noreturn]] void Reset() {
        throw std::logic_error("Shuffle: restarting an enumeration in place is not supported");
    }

private:
    ReadSource _readSource;
    std::shared_ptr<Engine::Random> _rng;
    std::vector<T> _buffer;
    std::size_t _index = 0;
    std::size_t _drawn = 0;
    bool _started = false;
};

// The lazy result of Shuffle: nothing is read or drawn until it is enumerated, and every
// enumeration (each GetEnumerator or begin) starts a pass of its own with a fresh copy of the
// source, drawing on from the same generator. Holds the source and the generator by shared
// pointer, so it may outlive the scope it was made in.
template <class T>
class ShuffleSequence {
public:
    using Enumerator = ShuffleEnumerator<T>;

    ShuffleSequence(typename Enumerator::ReadSource readSource, std::shared_ptr<Engine::Random> rng)
        : _readSource(std::move(readSource)), _rng(std::move(rng)) {}

    Enumerator GetEnumerator() const { return Enumerator(_readSource, _rng); }

    // An input iterator over one pass; its copies share that pass.
    class Iterator {
    public:
        using iterator_concept = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        explicit Iterator(Enumerator enumerator)
            : _pass(std::make_shared<Pass>(Pass{std::move(enumerator), false})) {
            _pass->atEnd = !_pass->enumerator.MoveNext();
        }

        const T& operator*() const { return _pass->enumerator.Current(); }
        Iterator& operator++() {
            _pass->atEnd = !_pass->enumerator.MoveNext();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return !_pass || _pass->atEnd; }

    private:
        struct Pass {
            Enumerator enumerator;
            bool atEnd;
        };
        std::shared_ptr<Pass> _pass;
    };

    Iterator begin() const { return Iterator(GetEnumerator()); }
    std::default_sentinel_t end() const { return {}; }

private:
    typename Enumerator::ReadSource _readSource;
    std::shared_ptr<Engine::Random> _rng;
};

}  // namespace BaseModule::Extensions
