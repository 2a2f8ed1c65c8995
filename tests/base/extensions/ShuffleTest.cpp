/*
 * Checks Extensions::Shuffle and Extensions::Random, using seeded generators where results must be
 * comparable. Shuffle returns a lazy sequence that shares its source and generator with the
 * caller: each pass reads the source as it then stands and draws a new order. Read collects one
 * pass, and Sorted removes the order so that contents can be compared alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ranges>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/extensions/Extensions.h"

namespace BaseModule::Extensions {
namespace {

using Letters = std::vector<std::string>;

static_assert(std::ranges::input_range<ShuffleSequence<int>>);

template <class T>
std::vector<T> Read(const ShuffleSequence<T>& sequence) {
    std::vector<T> read;
    // The loop begins a new enumeration, so each call of Read advances the sequence's generator
    // and may give another order.
    for (const T& item : sequence) {
        read.push_back(item);
    }
    return read;
}

// The letters are taken by value, so the caller's list keeps its order.
Letters Sorted(Letters letters) {
    std::ranges::sort(letters);
    return letters;
}

TEST(ShuffleTest, EachEnumerationReadsTheSourceAsItIsThen) {
    auto source = std::make_shared<Letters>(Letters{"A", "B", "C"});
    const auto shuffled = Extensions::Shuffle(source, std::make_shared<Engine::Random>(11u));
    source->push_back("D");  // after the call: the source has not been read yet
    EXPECT_EQ(Sorted(Read(shuffled)), (Letters{"A", "B", "C", "D"}));

    source->erase(source->begin());
    EXPECT_EQ(Sorted(Read(shuffled)), (Letters{"B", "C", "D"}));
}

TEST(ShuffleTest, EnumerationsDrawOnFromTheSameGenerator) {
    auto source = std::make_shared<std::vector<int>>(std::vector<int>{1, 2, 3, 4, 5, 6});
    const auto shuffled = Extensions::Shuffle(source, std::make_shared<Engine::Random>(3u));
    // If each pass started again from the seed, the set would hold a single order. Chance repeats
    // are allowed, hence more than one and not eight.
    std::set<std::vector<int>> orders;
    for (int pass = 0; pass < 8; ++pass) {
        const std::vector<int> order = Read(shuffled);
        EXPECT_TRUE(std::ranges::is_permutation(order, *source));
        orders.insert(order);
    }
    EXPECT_GT(orders.size(), 1u);
}

TEST(ShuffleTest, SameSeedGivesTheSameOrder) {
    auto source = std::make_shared<Letters>(Letters{"A", "B", "C", "D", "E"});
    // Each sequence needs a generator of its own; with a shared one the second would draw on from
    // where the first stopped.
    const auto first = Extensions::Shuffle(source, std::make_shared<Engine::Random>(42u));
    const auto second = Extensions::Shuffle(source, std::make_shared<Engine::Random>(42u));
    EXPECT_EQ(Read(first), Read(second));
}

TEST(ShuffleTest, MissingArgumentsFailAtTheCall) {
    auto source = std::make_shared<Letters>(Letters{"A"});
    // The result is never enumerated, so the error must come from the call itself and not from the
    // first read.
    try {
        (void)Extensions::Shuffle(source, nullptr);
        FAIL() << "no error for a missing generator";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("'rng'"), std::string::npos) << error.what();
    }
    // Both arguments are missing here, and the source is the one reported.
    try {
        (void)Extensions::Shuffle(std::shared_ptr<Letters>(), nullptr);
        FAIL() << "no error for a missing source";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("'source'"), std::string::npos) << error.what();
    }
}

TEST(ShuffleTest, EnumeratorHandsOutEveryElementOnceAndCannotRestart) {
    auto source = std::make_shared<Letters>(Letters{"A", "B", "C"});
    // The sequence is a temporary that ends with this statement, so the enumerator must work
    // without it. No generator is passed either, so the order is unknown and the result is sorted
    // below.
    auto enumerator = Extensions::Shuffle(source).GetEnumerator();
    Letters read;
    while (enumerator.MoveNext()) {
        read.push_back(enumerator.Current());
    }
    EXPECT_EQ(Sorted(read), (Letters{"A", "B", "C"}));
    EXPECT_FALSE(enumerator.MoveNext());
    EXPECT_THROW(enumerator.Reset(), std::logic_error);
}

TEST(ShuffleTest, EmptySourceGivesAnEmptySequence) {
    const auto shuffled = Extensions::Shuffle(std::make_shared<Letters>());
    EXPECT_TRUE(Read(shuffled).empty());
}

TEST(RandomElementTest, DrawsAnIndexFromZeroToTheLength) {
    const Letters letters{"A", "B", "C", "D", "E"};
    Engine::Random rnd(5u);
    // The twin has the same seed, so it repeats the draws of rnd. The two stay in step only if
    // Random makes one draw, Range(0, length), for each call.
    Engine::Random twin(5u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Extensions::Random(letters, rnd),
                  letters[static_cast<std::size_t>(twin.Range(0, 5))]);
    }
}

TEST(RandomElementTest, OneElementAlwaysAndNoneIsAnError) {
    const std::vector<int> single{7};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Extensions::Random(single), 7);
    }
    // Both overloads, with and without a generator, refuse an empty list.
    EXPECT_THROW(Extensions::Random(std::vector<int>{}), std::out_of_range);
    Engine::Random rnd(1u);
    EXPECT_THROW(Extensions::Random(std::vector<int>{}, rnd), std::out_of_range);
}

}  // namespace
}  // namespace BaseModule::Extensions
