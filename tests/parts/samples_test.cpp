/*
 * Checks that expectSamples hands back a list of the expected length unchanged, and throws IoError
 * carrying the given message for an empty, shorter or longer one.
 */
#include <gtest/gtest.h>

#include "show/parts/samples.hpp"
#include "util/errors.hpp"

namespace quill::show {
namespace {

TEST(PassSamplesTest, AListOfAnotherLengthIsAUserError) {
  const std::string failure = "Pattern match failure in do expression at demo:804:2-12";
  EXPECT_EQ(expectSamples({0.25f, 0.5f}, 2, failure), (std::vector<float>{0.25f, 0.5f}));
  // Lengths 0, 1 and 3 against an expected 2.
  for (const auto& wrong : {std::vector<float>{}, std::vector<float>{1.0f}, std::vector<float>{1, 2, 3}}) {
    try {
      expectSamples(wrong, 2, failure);
      FAIL() << "no error for " << wrong.size() << " samples";
    } catch (const IoError& e) {
      EXPECT_EQ(std::string(e.what()), failure);
    }
  }
}

}  // namespace
}  // namespace quill::show
