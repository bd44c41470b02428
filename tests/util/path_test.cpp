/*
 * joinPath inserts a slash only when the directory is non-empty and does not already end in one.
 */
#include "util/path.hpp"

#include <gtest/gtest.h>

namespace quill {
namespace {

TEST(JoinPath, OneSlashBetweenAndNoneAfterNothing) {
  EXPECT_EQ(joinPath("/opt/show/", "zene.ogg"), "/opt/show/zene.ogg");
  EXPECT_EQ(joinPath("/opt/show", "zene.ogg"), "/opt/show/zene.ogg");
  EXPECT_EQ(joinPath("", "zene.ogg"), "zene.ogg");
  EXPECT_EQ(joinPath("./", "stuff.dat"), "./stuff.dat");
}

}  // namespace
}  // namespace quill
