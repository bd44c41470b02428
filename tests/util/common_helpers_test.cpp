/*
 * Exercises the general helpers from util/common by comparing their results with hand-built
 * literals. It covers checked conversions that throw MessageError with fixed texts, reshaping flat
 * lists into pairs and triples, order-keeping merges and grouping, unfolds and loops, ordering and
 * composition helpers, and angle and number helpers. It also covers the Cell functions and
 * forAccumDeferred, whose steps run only when an output is asked for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "../common/failure.hpp"
#include "util/common.hpp"

namespace quill {
namespace {

std::string messageOf(auto&& f) { return test::failureOf<MessageError>(f); }

TEST(CommonHelpers, FailuresCarryTheirFixedMessages) {
  // intToBool accepts only 0 and 1; structPair needs an even length and structTriple a multiple of
  // three, so 3 and 4 elements fail.
  EXPECT_EQ(messageOf([] { intToBool(2); }), "intToBool");
  EXPECT_EQ(messageOf([] { intToBool(-1); }), "intToBool");
  EXPECT_EQ(messageOf([] { minMax(std::vector<int>{}); }), "minMax: empty list");
  EXPECT_EQ(messageOf([] { structPair(std::vector<int>{1, 2, 3}); }), "structPair: parity error");
  EXPECT_EQ(messageOf([] { structTriple(std::vector<int>{1, 2, 3, 4}); }),
            "structTriple: \"3-parity\" error");
  EXPECT_EQ(messageOf([] { fromLeft(makeRight<int, int>(1)); }), "fromLeft: Right");
  EXPECT_EQ(messageOf([] { fromRight(makeLeft<int, int>(1)); }), "fromRight: Left");
}

TEST(CommonHelpers, BooleansAndEither) {
  EXPECT_FALSE(intToBool(0));
  EXPECT_TRUE(intToBool(1L));
  EXPECT_EQ(boolToInt(true), 1);
  EXPECT_EQ(fromLeft(makeLeft<int, int>(4)), 4);
  EXPECT_EQ(fromRight(makeRight<int, std::string>("r")), "r");
  EXPECT_FALSE(isSecond(makeLeft<int, int>(1)));
  EXPECT_TRUE(isSecond(makeRight<int, int>(1)));
  EXPECT_FALSE(isSecond(std::optional<int>{}));
  EXPECT_TRUE(isSecond(std::optional<int>{0}));
}

TEST(CommonHelpers, PairsAndTriples) {
  EXPECT_TRUE(structPair(std::vector<int>{}).empty());
  EXPECT_EQ(structPair(std::vector<int>{1, 2, 3, 4}), (std::vector<Pair<int>>{{1, 2}, {3, 4}}));
  const std::vector<Triple<int>> triples{{1, 2, 3}, {4, 5, 6}};
  EXPECT_EQ(structTriple(std::vector<int>{1, 2, 3, 4, 5, 6}), triples);
  EXPECT_EQ(unstructTriple(triples), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(unstructPair(std::vector<Pair<int>>{{1, 2}, {3, 4}}), (std::vector<int>{1, 2, 3, 4}));
  auto twice = [](int x) { return 2 * x; };
  EXPECT_EQ(mapPair(twice, Pair<int>{1, 2}), (Pair<int>{2, 4}));
  EXPECT_EQ(mapTriples(twice, triples), (std::vector<Triple<int>>{{2, 4, 6}, {8, 10, 12}}));
  // Zipping stops at the shorter list: (5,5) minus (1,2) gives (4,3) and (9,9) is dropped;
  // zipPairs likewise keeps one entry and pairs the parts component by component.
  EXPECT_EQ(zipPairsWith(std::minus<>(), std::vector<Pair<int>>{{5, 5}, {9, 9}},
                         std::vector<Pair<int>>{{1, 2}}),
            (std::vector<Pair<int>>{{4, 3}}));
  EXPECT_EQ(zipPairs(std::vector<Pair<int>>{{1, 2}}, std::vector<Pair<char>>{{'a', 'b'}, {'c', 'd'}}),
            (std::vector<std::pair<Pair<int>, Pair<char>>>{{{1, 'a'}, {2, 'b'}}}));
  EXPECT_EQ(zipTriples(triples, triples).size(), 2u);
  EXPECT_EQ(std::get<2>(zipTriples(triples, triples)[1]), (Pair<int>{6, 6}));
  EXPECT_EQ(foldTriple([](std::string s, int x) { return s + std::to_string(x); }, std::string("s"),
                       Triple<int>{1, 2, 3}),
            "s123");
  int tested = 0;
  auto positive = [&](int x) { ++tested; return x > 0; };
  EXPECT_FALSE(allPair(positive, Pair<int>{-1, 5}));
  EXPECT_EQ(tested, 1);  // stops at the first false
  EXPECT_TRUE(allTriple(positive, Triple<int>{1, 2, 3}));
  EXPECT_EQ(sortPair(Pair<int>{3, 1}), (Pair<int>{1, 3}));
  EXPECT_EQ(thirdOfTriple(std::tuple<int, char, double>{1, 'x', 2.5}), 2.5);
}

TEST(CommonHelpers, ListsKeepTheFirstOfEqualsAndTheSecondListFirstOnTies) {
  using P = std::pair<int, char>;
  auto byFirst = [](const P& a, const P& b) { return a.first <=> b.first; };
  EXPECT_EQ(minMax(std::vector<int>{7}), (std::pair{7, 7}));
  const std::vector<P> withDuplicates{{3, 'a'}, {1, 'b'}, {1, 'c'}, {5, 'd'}, {5, 'e'}};
  struct ByFirst {
    P p;
    bool operator<(const ByFirst& o) const { return p.first < o.p.first; }
  };
  const auto mm = minMax(std::vector<ByFirst>{{withDuplicates[0]}, {withDuplicates[1]}, {withDuplicates[2]},
                                              {withDuplicates[3]}, {withDuplicates[4]}});
  // minMax uses only operator<, and among equals it keeps the first: the minimum is (1,'b') rather
  // than (1,'c'), and the maximum is (5,'d') rather than (5,'e').
  EXPECT_EQ(mm.first.p, (P{1, 'b'}));
  EXPECT_EQ(mm.second.p, (P{5, 'd'}));
  // On equal keys mergeBy takes the second list's element first; mergeAscending keeps both copies
  // of the shared 3.
  EXPECT_EQ(mergeBy(byFirst, std::vector<P>{{1, 'p'}}, std::vector<P>{{1, 'q'}}),
            (std::vector<P>{{1, 'q'}, {1, 'p'}}));
  EXPECT_EQ(mergeAscending(std::vector<int>{1, 3, 5}, std::vector<int>{2, 3, 6, 7}),
            (std::vector<int>{1, 2, 3, 3, 5, 6, 7}));
  EXPECT_TRUE(safeTail(std::vector<int>{}).empty());
  EXPECT_TRUE(safeInit(std::vector<int>{1}).empty());
  EXPECT_EQ(safeInit(std::vector<int>{1, 2, 3}), (std::vector<int>{1, 2}));
  EXPECT_EQ(mapFlipped(std::vector<int>{1, 2}, [](int x) { return x + 1; }), (std::vector<int>{2, 3}));
}

TEST(CommonHelpers, UnfoldingAndGrouping) {
  auto countdown = [](int n) { return std::pair{n, n > 0 ? std::optional<int>(n - 1) : std::nullopt}; };
  // countdown emits n and goes on with n-1 while n > 0, so seed 2 gives 2, 1, 0; unfoldNonEmpty
  // always emits the seed's value, even when the step stops at once.
  EXPECT_EQ(unfoldNonEmpty(countdown, 2), (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(unfoldNonEmpty([](int n) { return std::pair{n, std::optional<int>{}}; }, 9),
            (std::vector<int>{9}));
  EXPECT_EQ(iterateOptional([](int) { return std::optional<int>{}; }, 4), (std::vector<int>{4}));
  // iterateOptional keeps the seed and each value until the step returns nothing: 1, 2, 4, 8, and
  // 8 is not below 8.
  EXPECT_EQ(iterateOptional([](int n) { return n < 8 ? std::optional<int>(n * 2) : std::nullopt; }, 1),
            (std::vector<int>{1, 2, 4, 8}));

  using P = std::pair<int, char>;
  const std::vector<P> xs{{2, 'p'}, {1, 'q'}, {2, 'r'}};
  auto key = [](const P& p) { return p.first; };
  auto value = [](const P& p) { return p.second; };
  // Groups come out sorted by key with values in input order, so key 2 collects p and then r.
  EXPECT_EQ(groupByKey(key, value, xs),
            (std::vector<std::pair<int, std::vector<char>>>{{1, {'q'}}, {2, {'p', 'r'}}}));
  // groupSortedOn also orders the groups by key, since the input keys 2, 1, 2 come back as the
  // groups for 1 and then 2.
  EXPECT_EQ(groupSortedOn(key, xs), (std::vector<std::vector<P>>{{{1, 'q'}}, {{2, 'p'}, {2, 'r'}}}));
  EXPECT_TRUE(groupSortedOn(key, std::vector<P>{}).empty());
}

TEST(CommonHelpers, OrderingAndFunctionHelpers) {
  EXPECT_EQ(reverseOrdering(std::strong_ordering::less), std::strong_ordering::greater);
  EXPECT_EQ(reverseOrdering(std::weak_ordering::equivalent), std::weak_ordering::equivalent);
  // compareDescending reverses the usual order, and comparingDescending orders by the key, so the
  // longer "abc" comes first.
  EXPECT_EQ(compareDescending(1, 2), std::strong_ordering::greater);
  auto len = [](const std::string& s) { return s.size(); };
  EXPECT_EQ(comparingDescending(len, std::string("abc"), std::string("a")), std::strong_ordering::less);
  EXPECT_TRUE(equalOn(len, std::string("ab"), std::string("cd")));
  EXPECT_TRUE(keyEquals(len, std::size_t{3}, std::string("abc")));
  EXPECT_EQ(swapPair(std::pair{1, 'a'}), (std::pair{'a', 1}));
  EXPECT_EQ(mapBoth([](int x) { return x + 1; }, len, std::pair{1, std::string("xy")}),
            (std::pair<int, std::size_t>{2, 2}));
  EXPECT_EQ(mapFirst([](int x) { return -x; }, std::pair{1, 2}), (std::pair{-1, 2}));
  EXPECT_EQ(mapSecond([](int x) { return -x; }, std::pair{1, 2}), (std::pair{1, -2}));
  // The first function runs first, (1 + 1) × 10 = 20; in negatedCompose a length of 2 is not above
  // 3, so the negated result is true.
  EXPECT_EQ(forwardCompose([](int x) { return x + 1; }, [](int x) { return x * 10; }, 1), 20);
  EXPECT_TRUE(negatedCompose(len, [](std::size_t n) { return n > 3; }, std::string("ab")));
}

TEST(CommonHelpers, Numbers) {
  struct Case {
    double in, out;
  };
  const double pi = std::numbers::pi;
  // wrapAngle maps into [0, 2π): -π becomes π, -0.5 becomes 2π - 0.5, and 100π + 1 becomes 1.
  for (const Case& c : {Case{0, 0}, Case{-pi, pi}, Case{-0.5, 2 * pi - 0.5}, Case{7.0, 7.0 - 2 * pi},
                        Case{100 * pi + 1, 1}})
    EXPECT_NEAR(wrapAngle(c.in), c.out, 1e-9) << c.in;
  const double full = wrapAngle(2 * pi);
  // Rounding may wrap 2π to 0 or leave it just below 2π, so either is accepted; infinity gives
  // NaN.
  EXPECT_TRUE(full == 0.0 || (full < 2 * pi && full > 2 * pi - 1e-9));
  EXPECT_TRUE(std::isnan(wrapAngle(INFINITY)));
  EXPECT_DOUBLE_EQ(fractionalPart(-0.25), 0.75);
  EXPECT_FLOAT_EQ(fractionalPart(2.75f), 0.75f);
  EXPECT_DOUBLE_EQ(twoPi(), 2 * pi);
  EXPECT_EQ(doubleToFloat(0.1), 0.1f);
  // clampToRange limits the value to [low, high], so 12 becomes 10 and -3 becomes 0.
  EXPECT_EQ(clampToRange(std::pair{0, 10}, 12), 10);
  EXPECT_EQ(clampToRange(std::pair{0, 10}, -3), 0);
  EXPECT_EQ(clampToRange(std::pair{10, 0}, 5), 10);  // low > high gives low
}

TEST(CommonHelpers, CellOperations) {
  Cell<int> cell{"testCellVar", 1};
  writeCellOptional(cell, std::optional<int>{});
  EXPECT_FALSE(tryReadCell(cell).has_value());
  EXPECT_THROW(modifyCell(cell, [](int x) { return x + 1; }), InternalError);
  overwriteCell(cell, 5);
  EXPECT_EQ(tryReadCell(cell), std::optional<int>(5));
  EXPECT_EQ(tryReadCell(cell), std::optional<int>(5));  // reading leaves it full
  modifyCell(cell, [](int x) { return x * 3; });
  EXPECT_EQ(cell.read(), 15);
  clearCell(cell);
  EXPECT_FALSE(cell.filled());
}

TEST(CommonHelpers, LoopsRunStepsInOrder) {
  int steps = 0;
  // loopWhile tests the condition before each step, so a false start returns the state with no
  // step run; from 1, tripling while below 100 goes 1, 3, 9, 27, 81, 243.
  EXPECT_EQ(loopWhile([](int s) { return s < 0; }, [&](int s) { ++steps; return s; }, 5), 5);
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(loopWhile([](int s) { return s < 100; }, [](int s) { return s * 3; }, 1), 243);
  std::vector<int> tested;
  // loopWhileM tests every state, the final one included: 0, 1 and 2 pass, and 3 stops the loop.
  EXPECT_EQ(loopWhileM([&](int s) { tested.push_back(s); return s < 3; }, [](int s) { return s + 1; }, 0), 3);
  EXPECT_EQ(tested, (std::vector<int>{0, 1, 2, 3}));

  // The step returns (acc + x, acc × x): from 1, x = 2 gives (3, 2), x = 3 gives (6, 9) and x = 4
  // gives (10, 24), so the accumulator ends at 10.
  auto running = [](int acc, int x) { return std::pair{acc + x, acc * x}; };
  const auto [acc, ys] = mapAccumAction(running, 1, std::vector<int>{2, 3, 4});
  EXPECT_EQ(acc, 10);
  EXPECT_EQ(ys, (std::vector<int>{2, 9, 24}));
  // An empty list returns the seed unchanged with no outputs.
  EXPECT_EQ(forAccumAction(7, std::vector<int>{}, running), (std::pair{7, std::vector<int>{}}));
  EXPECT_EQ(forFold(std::string("a"), std::vector<char>{'b', 'c'}, [](std::string s, char c) { return s + c; }),
            "abc");
  std::vector<int> seen;
  forFoldDiscard(0, std::vector<int>{4, 5}, [&](int a, int x) { seen.push_back(x); return a + x; });
  EXPECT_EQ(seen, (std::vector<int>{4, 5}));
  doNothing();
}

TEST(CommonHelpers, DeferredAccumulationRunsEachStepOnceWhenNeeded) {
  std::vector<int> ran;
  // Each step records its element and outputs the accumulator from before adding, so the outputs
  // are the running sums 0, 1, 3, 6.
  auto step = [&](int acc, int x) {
    ran.push_back(x);
    return std::pair{acc + x, acc};
  };
  const auto result = forAccumDeferred(0, std::vector<int>{1, 2, 3, 4}, step);
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(result.size(), 4u);
  EXPECT_EQ(result.output(1), 1);  // runs the first two steps only
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  // An output already computed is reused, so no step runs again.
  EXPECT_EQ(result.output(0), 0);
  EXPECT_EQ(ran.size(), 2u);
  const auto copy = result;
  // The copy shares progress: asking it for the final accumulator runs steps 3 and 4 once, and
  // outputs() on the original then runs nothing more.
  EXPECT_EQ(copy.accumulator(), 10);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(result.outputs(), (std::vector<int>{0, 1, 3, 6}));
  EXPECT_EQ(ran.size(), 4u);
  EXPECT_THROW(result.output(4), std::out_of_range);
}

}  // namespace
}  // namespace quill
