/*
 * Tests the six-tag RenderingStyle enumeration. Positions map to tags and back, and stepping or
 * indexing past either end throws a MessageError whose text names the operation and the type. The
 * range builders return lists, or lazy sequences that step by the distance between their first two
 * tags, and take and done read those sequences.
 */
#include "state/geometry/rendering_style.hpp"

#include <gtest/gtest.h>

#include "../common/failure.hpp"
#include "util/errors.hpp"

namespace quill::state {
namespace {

using S = RenderingStyle;

// Returns the message of the MessageError that calling f throws.
std::string failureOf(auto&& f) { return test::failureOf<MessageError>(f); }

TEST(RenderingStyle, PositionsRoundTripInDeclaredOrder) {
  const S all[] = {S::Wireframe, S::Flatshading, S::CameraLight,
                   S::Textured,  S::WithShadows, S::FullDemoStyle};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(renderingStylePosition(all[i]), i);
    EXPECT_EQ(renderingStyleAt(i), all[i]);
  }
  EXPECT_EQ(nextRenderingStyle(S::WithShadows), S::FullDemoStyle);
  EXPECT_EQ(previousRenderingStyle(S::Flatshading), S::Wireframe);
}

TEST(RenderingStyle, SteppingPastEitherEndFailsNamingTheType) {
  EXPECT_EQ(failureOf([] { renderingStyleAt(6); }),
            "toEnum{RenderingStyle}: tag (6) is outside of enumeration's range (0,5)");
  EXPECT_EQ(failureOf([] { renderingStyleAt(-1); }),
            "toEnum{RenderingStyle}: tag (-1) is outside of enumeration's range (0,5)");
  EXPECT_EQ(failureOf([] { nextRenderingStyle(S::FullDemoStyle); }),
            "succ{RenderingStyle}: tried to take `succ' of last tag in enumeration");
  EXPECT_EQ(failureOf([] { previousRenderingStyle(S::Wireframe); }),
            "pred{RenderingStyle}: tried to take `pred' of first tag in enumeration");
}

// The step is the distance between the first two positions. Wireframe then CameraLight steps by 2
// through positions 0, 2 and 4, and stops because 6 is past the end. FullDemoStyle then Textured
// goes 5, 3, 1.
TEST(RenderingStyle, Ranges) {
  using V = std::vector<S>;
  EXPECT_EQ(renderingStylesFrom(S::Textured), (V{S::Textured, S::WithShadows, S::FullDemoStyle}));
  EXPECT_EQ(renderingStylesFromTo(S::Flatshading, S::Textured),
            (V{S::Flatshading, S::CameraLight, S::Textured}));
  // A start after the end gives an empty list.
  EXPECT_EQ(renderingStylesFromTo(S::Textured, S::Flatshading), V{});
  EXPECT_EQ(renderingStylesFromThen(S::Wireframe, S::CameraLight).take(10),
            (V{S::Wireframe, S::CameraLight, S::WithShadows}));
  EXPECT_EQ(renderingStylesFromThen(S::FullDemoStyle, S::Textured).take(10),
            (V{S::FullDemoStyle, S::Textured, S::Flatshading}));
  EXPECT_EQ(renderingStylesFromThenTo(S::Wireframe, S::Flatshading, S::CameraLight).take(10),
            (V{S::Wireframe, S::Flatshading, S::CameraLight}));
  EXPECT_EQ(renderingStylesFromThenTo(S::FullDemoStyle, S::WithShadows, S::Textured).take(10),
            (V{S::FullDemoStyle, S::WithShadows, S::Textured}));
  // The step from Textured to WithShadows goes upward, but the end lies below the start, so
  // nothing is produced.
  EXPECT_EQ(renderingStylesFromThenTo(S::Textured, S::WithShadows, S::Flatshading).take(10), V{});
}

// A step of 0 repeats the value without end; it is produced on demand.
TEST(RenderingStyle, ZeroStepNeverEnds) {
  // take(4) draws four values without exhausting the sequence, so it still reports not done.
  auto forever = renderingStylesFromThen(S::CameraLight, S::CameraLight);
  EXPECT_EQ(forever.take(4), std::vector<S>(4, S::CameraLight));
  EXPECT_FALSE(forever.done());
  // With a step of 0 and an end below the start, the sequence is done at once, and next then
  // throws MessageError.
  auto below = renderingStylesFromThenTo(S::Textured, S::Textured, S::Wireframe);
  EXPECT_TRUE(below.done());
  EXPECT_THROW(below.next(), MessageError);
}

}  // namespace
}  // namespace quill::state
