// Printing and reading of the basic values: numbers, Booleans, strings,
// tuples, lists, vectors, and the token rules that every reading shares.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "../common/heap_use.hpp"
#include "state/text/values.hpp"
#include "text_test_support.hpp"

namespace quill::text {
namespace {

using test::at;
using test::bits;
using test::reads;

// Plain notation holds for magnitudes from 0.1 up to 9999999, and exponent form holds outside that
// range: 0.1 prints plain, 0.05 as 5.0e-2, 1.0e7 with an exponent. The digits are the fewest that
// read back to the same float.
TEST(FloatText, PrintsTheShortestDigitsInTheRightNotation) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {35.0f, "35.0"},      {0.2f, "0.2"},           {-0.65f, "-0.65"},         {0.1f, "0.1"},
      {0.05f, "5.0e-2"},    {1234567.0f, "1234567.0"}, {1.0e7f, "1.0e7"},       {12345678.0f, "1.2345678e7"},
      {9999999.0f, "9999999.0"}, {0.0f, "0.0"},      {-0.0f, "-0.0"},           {2.5e-2f, "2.5e-2"},
      {7.874016e-3f, "7.874016e-3"}, {287468.125f, "287468.13"}, {45270.0625f, "45270.063"},
  };
  // For 287468.125 the float spacing is 2^-5, so seven digits can't pin it down; 287468.12 and
  // 287468.13 are equally close, and the expected text takes the upper one, as 45270.063 does.
  for (const auto& c : cases) EXPECT_EQ(printText(c.value), c.text) << c.text;
}

// Wrapping starts above precedence 6, so precedence 7 wraps and 6 does not; NaN never gets
// parentheses, even when its sign bit is set, while -Infinity does.
TEST(FloatText, NegativeValuesAreWrappedAbovePrecedenceSix) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float value;
    int prec;
    const char* text;
  } cases[] = {
      {-0.65f, 11, "(-0.65)"}, {-0.65f, 7, "(-0.65)"}, {-0.65f, 6, "-0.65"}, {-0.0f, 11, "(-0.0)"},
      {0.0f, 11, "0.0"},       {0.65f, 11, "0.65"},    {nan, 11, "NaN"},     {-nan, 11, "NaN"},
      {inf, 11, "Infinity"},   {-inf, 11, "(-Infinity)"}, {-inf, 0, "-Infinity"},
      {-287468.125f, 11, "(-287468.13)"},
  };
  for (const auto& c : cases) EXPECT_EQ(at(c.value, c.prec), c.text) << c.text;
}

// A minus sign may be followed by blanks and wrapped in parentheses; 0x and 0o give hex and octal,
// and leading zeros stay decimal, so 007 is 7. Byte 0xA0 counts as leading whitespace.
TEST(FloatText, ReadsNumeralsToTheNearestFloat) {
  const float max = std::numeric_limits<float>::max();
  const float minSub = std::numeric_limits<float>::denorm_min();
  const struct {
    const char* text;
    float value;
  } cases[] = {
      {"35", 35.0f},           {"35.0", 35.0f},        {"-0.65", -0.65f},      {"- 0.65", -0.65f},
      {"(-0.65)", -0.65f},     {"((0.5))", 0.5f},      {"1e5", 1.0e5f},        {"1E5", 1.0e5f},
      {"2.5e-2", 0.025f},      {"2.5e+2", 250.0f},     {"0x10", 16.0f},        {"0X1f", 31.0f},
      {"0o17", 15.0f},         {"007", 7.0f},          {" \t\n\v\f\r\xA0" "1.5 \n", 1.5f},
      {"3.4028235e38", max},   {"3.40282356e38", max}, {"1.0e-45", minSub},    {"1.0e-50", 0.0f},
      {"0.1", 0.1f},           {"16777217", 16777216.0f},
      // Halfway between 0.1f and the next float: a tie goes to the even one,
      // anything just below it to 0.1f.
      {"0.1000000052154064178466796875", 0.10000000894069671630859375f},
      {"0.10000000521540641784667968749999999999999999999", 0.1f},
  };
  for (const auto& c : cases) {
    const float got = readWholeText<float>(c.text);
    EXPECT_EQ(bits(got), bits(c.value)) << c.text;
  }
  // Underflow keeps the sign: -1.0e-50 becomes -0.0 instead of a refusal, and "-0" with no
  // fraction does the same.
  EXPECT_EQ(bits(readWholeText<float>("-0.0")), bits(-0.0f));
  EXPECT_EQ(bits(readWholeText<float>("-0")), bits(-0.0f));
  EXPECT_EQ(bits(readWholeText<float>("-1.0e-50")), bits(-0.0f));
}

// 3.4028236e38 rounds past float max and is refused, while 3.40282356e38 still rounds down to max.
// A minus can't come before a parenthesis or another minus, and a digit is needed on both sides of
// the point.
TEST(FloatText, RefusesWhatIsNotAFiniteNumeral) {
  for (const char* text :
       {"NaN", "Infinity", "-Infinity", "3.4028236e38", "1e39", "-1e39", "1e100000000000000000000",
        "0x1000000000000000000000000000000000", "--1.5", "-(1.5)", ".5", "1.", "1.e5", "1.0e", "1.5.",
        "+1.5", "1,5", "1.5 x", "", "  ", "(1.5", "1.5)", "()", "'1'", "\"1.5\"", "0x", "1_000"}) {
    EXPECT_FALSE(reads<float>(text)) << text;
  }
}

// Negative ints follow the same precedence-6 wrapping rule as floats.
TEST(IntText, PrintsDecimalAndReadsOnlyIntegerNumeralsInRange) {
  EXPECT_EQ(at(std::int32_t{-3}, 11), "(-3)");
  EXPECT_EQ(at(std::int32_t{-3}, 6), "-3");
  EXPECT_EQ(at(std::int32_t{3}, 11), "3");
  EXPECT_EQ(printText(std::numeric_limits<std::int32_t>::min()), "-2147483648");

  const struct {
    const char* text;
    std::int32_t value;
  } good[] = {{"2147483647", 2147483647},     {"-2147483648", -2147483647 - 1}, {"0x7fffffff", 2147483647},
              {"-0x80000000", -2147483647 - 1}, {"0o17", 15},
              {"007", 7},                     {"- 5", -5},                      {"(-5)", -5}};
  // The range is checked after the sign is applied, so -0x80000000 reads but 0x80000000 is
  // refused.
  for (const auto& c : good) EXPECT_EQ(readWholeText<std::int32_t>(c.text), c.value) << c.text;
  // Integer-valued numerals with a fraction or an exponent are refused, and a minus applies only
  // to a bare literal, never to a parenthesised group.
  for (const char* text : {"2147483648", "-2147483649", "0x80000000", "99999999999999999999", "3.0",
                           "1e3", "(-(3))", "-(3)", "True", "3 4"}) {
    EXPECT_FALSE(reads<std::int32_t>(text)) << text;
  }
}

// Constructor names match case-sensitively and must end the token, so "Truex" and "True'" are
// other identifiers, not True with trailing text.
TEST(BoolText, ReadsOnlyTheTwoConstructors) {
  EXPECT_EQ(printText(true), "True");
  EXPECT_EQ(at(false, 11), "False");
  EXPECT_TRUE(readWholeText<bool>("True"));
  // Parentheses and blanks around the whole text are accepted.
  EXPECT_FALSE(readWholeText<bool>(" ((False)) "));
  for (const char* text : {"true", "TRUE", "True'", "Truex", "1", "True True"}) {
    EXPECT_FALSE(reads<bool>(text)) << text;
  }
}

// A numeric escape followed by a digit gets \& so the digits don't merge: byte 233 then '1' prints
// \233\&1. \SO before 'H' gets \& too, since \SOH is the escape for byte 1; before 'I' it needs
// none.
TEST(StringText, EscapesEverythingOutsidePrintableAscii) {
  const struct {
    std::string value;
    const char* text;
  } cases[] = {
      {"", R"("")"},
      {"tervol4", R"("tervol4")"},
      {"a\"b\\c", R"("a\"b\\c")"},
      {std::string{'"', char(233), '1'}, R"("\"\233\&1")"},
      {std::string{char(233), 'x'}, R"("\233x")"},
      {std::string{char(128), char(255)}, R"("\128\255")"},
      {"\x0eH", R"("\SO\&H")"},
      {"\x0eI", R"("\SOI")"},
      {"\x01", R"("\SOH")"},
      {std::string(1, '\0') + "7", R"("\NUL7")"},
      {"\x7f", R"("\DEL")"},
      {"\a\b\t\n\v\f\r", R"("\a\b\t\n\v\f\r")"},
      {"\x0f\x10\x1b\x1f", R"("\SI\DLE\ESC\US")"},
      {"'~ ", R"("'~ ")"},
  };
  // Each case is checked both ways: printing gives the text, and reading the text gives the bytes.
  for (const auto& c : cases) {
    EXPECT_EQ(printText(c.value), c.text) << c.text;
    EXPECT_EQ(readWholeText<std::string>(c.text), c.value) << c.text;
  }
}

// A string may also be written as a list of character literals, and raw bytes and newlines inside
// quotes are taken as they are. "\00065" is decimal 65, so 'A'.
TEST(StringText, ReadsOtherSpellingsOfTheSameString) {
  const struct {
    const char* text;
    std::string value;
  } cases[] = {
      {R"(['a','b'])", "ab"},
      {R"([])", ""},
      {R"(( [ ('a') , '\'' , '"' , '\233' ] ))", "a'\"\xe9"},
      {"\"raw \xe9 and\nline\"", "raw \xe9 and\nline"},
      {R"("\&\&x\&")", "x"},
      {R"("\0\00065")", std::string(1, '\0') + "A"},
      {R"("\'")", "'"},
      {R"(("a"))", "a"},
  };
  for (const auto& c : cases) EXPECT_EQ(readWholeText<std::string>(c.text), c.value) << c.text;
  // \2331 is refused because decimal 2331 doesn't fit in a byte; hex, caret and \BEL escapes are
  // not accepted. A character literal holds exactly one character, and a trailing comma or a
  // second string leaves text unread.
  for (const char* text : {R"("\2331")", R"("\256")", R"("\q")", R"("\x41")", R"("\^A")", R"("\BEL")",
                           R"("abc)", R"("\)", R"(['ab'])", R"([''])", R"(['\&'])", R"(['a',])",
                           R"("a" "b")", "abc"}) {
    EXPECT_FALSE(reads<std::string>(text)) << text;
  }
}

// Tuples print with bare commas and no spaces; a vector is a constructor applied to its
// components, each printed at argument precedence so negatives get parentheses. The whole
// application is wrapped only above precedence 10.
TEST(CompositeText, TuplesListsAndVectors) {
  using Triple = std::tuple<float, bool, std::int32_t>;
  EXPECT_EQ(printText(Triple{-1.5f, true, -2}), "(-1.5,True,-2)");
  EXPECT_EQ(printText(std::vector<Triple>{}), "[]");
  EXPECT_EQ(printText(std::vector<std::int32_t>{1, -2, 3}), "[1,-2,3]");
  EXPECT_EQ(printText(Vec2{0.0f, -0.65f}), "Vec2 0.0 (-0.65)");
  EXPECT_EQ(printText(Vec3{-1.0f, 2.5e-2f, 0.0f}), "Vec3 (-1.0) 2.5e-2 0.0");
  EXPECT_EQ(at(Vec2{1.0f, 2.0f}, 11), "(Vec2 1.0 2.0)");
  EXPECT_EQ(at(Vec2{1.0f, 2.0f}, 10), "Vec2 1.0 2.0");

  const Vec2 v = readWholeText<Vec2>("Vec2 -0.2 -0.2");
  EXPECT_EQ(bits(v.x), bits(-0.2f));
  EXPECT_EQ(bits(v.y), bits(-0.2f));
  EXPECT_EQ(readWholeText<Vec2>("Vec2 (-0.2) (-0.2)"), v);
  // A separated minus between arguments joins the number after it, so this reads as components 1.0
  // and -2.0.
  EXPECT_EQ(readWholeText<Vec2>("Vec2 1.0 - 2.0"), (Vec2{1.0f, -2.0f}));
  EXPECT_EQ(readWholeText<Vec3>("((Vec3 1 (2) 3))"), (Vec3{1.0f, 2.0f, 3.0f}));
  const auto t = readWholeText<Triple>(" ( (-1.5) ,\nTrue , - 2 ) ");
  EXPECT_EQ(t, (Triple{-1.5f, true, -2}));
  EXPECT_EQ(readWholeText<Triple>("(((1,False,2)))"), (Triple{1.0f, false, 2}));
  using Nested = std::tuple<std::tuple<std::int32_t, std::int32_t>, std::int32_t>;
  EXPECT_EQ(readWholeText<Nested>("(((1,2)),3)"), (Nested{{1, 2}, 3}));
  EXPECT_EQ(readWholeText<Nested>("((((1,2)),3))"), (Nested{{1, 2}, 3}));
  EXPECT_EQ(readWholeText<std::vector<std::int32_t>>("([ 1 ,(2),- 3])"), (std::vector<std::int32_t>{1, 2, -3}));

  // A vector needs exactly its arity of float arguments; a parenthesised group of two, a
  // constructor name or a nested vector in an argument slot is refused.
  for (const char* text : {"Vec2 1.0", "Vec2 1.0 2.0 3.0", "Vec2 (1.0 2.0)", "vec2 1 2", "Vec3 1 2 Vec2",
                           "Vec2 (Vec2 1 2) 1"}) {
    EXPECT_FALSE(reads<Vec2>(text)) << text;
  }
  // A triple needs exactly three comma-separated elements in round brackets; "((1,True),2)" has
  // the wrong shape even though its leaves match.
  for (const char* text : {"(1,True)", "(1,True,2,3)", "(1;True;2)", "1,True,2", "((1,True),2)",
                           "(1,True,2", "[1,True,2]"}) {
    EXPECT_FALSE(reads<Triple>(text)) << text;
  }
  // Lists refuse empty slots, missing commas, unbalanced brackets, a tuple where an int is
  // expected, and a second list after the first.
  for (const char* text : {"[1,]", "[,]", "[1 2]", "[1,2", "1,2]", "[(1,2)]", "[1][2]"}) {
    EXPECT_FALSE(reads<std::vector<std::int32_t>>(text)) << text;
  }
}

// The pair reads its first element at precedence 0, so the bare application is accepted there,
// while precArg requires the parentheses.
TEST(CompositeText, AVectorAtArgumentPrecedenceNeedsParentheses) {
  using Pair = std::pair<Vec2, std::int32_t>;
  // Inside a tuple the vector stands at precedence 0 and reads bare.
  EXPECT_EQ(readWholeText<Pair>("(Vec2 1 2,3)").first, (Vec2{1.0f, 2.0f}));
  Vec2 v{};
  EXPECT_THROW(readWhole("Vec2 1 2", [&](Reader& in) { parseText(in, precArg, v); }), ParseFailure);
  readWhole("(Vec2 1 2)", [&](Reader& in) { parseText(in, precArg, v); });
  EXPECT_EQ(v, (Vec2{1.0f, 2.0f}));
}

// The limit counts every open bracket. A pair's own parentheses are one level, so maxNesting-1
// wrappers around "(1,2)" reach the limit and one more is refused. The 200000-opener texts must
// fail cleanly instead of recursing that deep.
TEST(Nesting, DeepParenthesesAreRefusedWithoutExhaustingTheStack) {
  auto wrapped = [](const std::string& core, std::size_t n) {
    return std::string(n, '(') + core + std::string(n, ')');
  };
  EXPECT_EQ(readWholeText<float>(wrapped("1.5", std::size_t(maxNesting))), 1.5f);
  EXPECT_FALSE(reads<float>(wrapped("1.5", std::size_t(maxNesting) + 1)));
  using Pair = std::pair<std::int32_t, std::int32_t>;
  EXPECT_EQ(readWholeText<Pair>(wrapped("(1,2)", std::size_t(maxNesting) - 1)), (Pair{1, 2}));
  EXPECT_FALSE(reads<Pair>(wrapped("(1,2)", std::size_t(maxNesting))));
  EXPECT_FALSE(reads<Pair>(std::string(200000, '(')));
  EXPECT_FALSE(reads<std::vector<std::int32_t>>(std::string(200000, '[')));
  EXPECT_FALSE(reads<std::string>(std::string(200000, '[')));
  EXPECT_FALSE(reads<std::vector<Pair>>("[" + std::string(200000, '(')));
}

// Tuples inside tuples, each element in a few wrapping parentheses, read as
// the tuples they print as: the answers a walk ahead keeps for the groups
// inside it decide those groups when the reading gets there.
TEST(Nesting, WrappedTuplesInsideTuples) {
  using P = std::pair<std::int32_t, std::int32_t>;
  using PP = std::pair<P, std::int32_t>;
  using PPP = std::pair<std::int32_t, std::pair<PP, PP>>;
  // Reuses the fixed seed, so the 500 texts are the same on every run.
  test::RandomValues random;
  // Each call adds 0 to 3 wrapping pairs of parentheses and sometimes blanks inside them.
  auto wrap = [&](const std::string& s) {
    const std::size_t n = random.next() % 4;
    return std::string(n, '(') + (random.flag() ? s : " " + s + " ") + std::string(n, ')');
  };
  // Each call stores its draw in the expected value and prints that same draw. Argument evaluation
  // order in C++ is unspecified, so draws may come in any order, but text and expected value still
  // agree.
  auto number = [&](std::int32_t& n) {
    n = std::int32_t(random.next() % 100);
    return wrap(std::to_string(n));
  };
  auto pair = [&](const std::string& a, const std::string& b) { return wrap("(" + a + "," + b + ")"); };
  auto pp = [&](PP& v) { return pair(pair(number(v.first.first), number(v.first.second)), number(v.second)); };
  for (int i = 0; i < 500; ++i) {
    PPP expected;
    const std::string text = pair(number(expected.first), pair(pp(expected.second.first), pp(expected.second.second)));
    EXPECT_EQ(readWholeText<PPP>(text), expected) << text;
    EXPECT_EQ(readWholeText<std::vector<PPP>>("[" + text + "," + text + "]"),
              (std::vector<PPP>{expected, expected}))
        << text;
  }
  // Unbalanced or mismatched brackets and an extra element must be refused.
  for (const char* text : {"((((1,2)),3)", "((((1,2]),3)", "(((1,2)),3))", "(((1,2),3],4)", "((((1,2)),3,4))"}) {
    EXPECT_FALSE(reads<PP>(text)) << text;
  }
}

// Deciding whether a "(" is a tuple's own walks ahead and keeps what it found
// about the groups inside; those answers go once the reading has passed them.
// Here every tuple's first element sits in many parentheses, which reading
// the element passes without asking about them.
TEST(Nesting, TheLookAheadHoldsOnlyWhatLiesAhead) {
  // heapInUse gives no value when the allocator can't report its blocks, so the test is skipped
  // then.
  if (!test::heapInUse()) GTEST_SKIP() << "the allocator does not report its blocks";
  const std::string wrappers(400, '(');
  const std::string closers(400, ')');
  auto measure = [&](auto value, const std::string& element) {
    std::string text = "[";
    // Each element is about 807 characters, so the text is roughly 1.6 MB and the bound below
    // allows about 100 KB. That leaves room for the 2000 values read but not for look-ahead state
    // kept for every character already passed.
    for (int i = 0; i < 2000; ++i) text += (i ? ",(" : "(") + wrappers + element + closers + ",3)";
    text += "]";
    const std::size_t before = *test::heapInUse();
    std::size_t held = 0;
    readWhole(text, [&](Reader& in) {
      parseText(in, precTop, value);
      // Measured inside the callback, while the reader and its look-ahead are still alive.
      held = *test::heapInUse() - before;  // the values read and the look-ahead
    });
    EXPECT_EQ(value.size(), 2000u);
    EXPECT_LT(held, text.size() / 16) << element;
  };
  measure(std::vector<std::pair<float, std::int32_t>>{}, "0.5");
  measure(std::vector<std::pair<std::pair<std::int32_t, std::int32_t>, std::int32_t>>{}, "(1,2)");
}

// A failed read throws ParseFailure with kind NoReading and the message "no reading", and it can
// be caught as a MessageError.
TEST(Failures, AFailedReadingIsTheNoReadingError) {
  try {
    readWholeText<float>("x");
    FAIL() << "read";
  } catch (const ParseFailure& e) {
    EXPECT_EQ(e.kind, ParseFailure::Kind::NoReading);
    EXPECT_STREQ(e.what(), "no reading");
    EXPECT_NE(dynamic_cast<const MessageError*>(&e), nullptr);
  }
}

// Unlike readWholeText, which accepts trailing blanks, readMaybe gives no value for trailing space
// or newline; leading space is still accepted. Overflow, NaN and unbalanced lists give no value
// instead of throwing.
TEST(ReadMaybe, TheWholeTextOrNoValue) {
  const struct {
    const char* text;
    std::optional<std::int32_t> value;
  } cases[] = {
      {"42", 42},           {"-7", -7},            {"(-7)", -7},             {" 42", 42},
      {"42 ", std::nullopt}, {"42\n", std::nullopt}, {"abc", std::nullopt},  {"", std::nullopt},
      {"99999999999", std::nullopt}, {"42x", std::nullopt}, {"4 2", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(readMaybe<std::int32_t>(c.text), c.value) << c.text;
  EXPECT_EQ(readMaybe<float>("2.5"), 2.5f);
  EXPECT_EQ(readMaybe<float>("2.5x"), std::nullopt);
  EXPECT_EQ(readMaybe<float>("NaN"), std::nullopt);
  EXPECT_EQ(readMaybe<std::vector<std::int32_t>>("[1,(2),-3]"), (std::vector<std::int32_t>{1, 2, -3}));
  EXPECT_EQ(readMaybe<std::vector<std::int32_t>>("[1,2"), std::nullopt);
}

}  // namespace
}  // namespace quill::text
