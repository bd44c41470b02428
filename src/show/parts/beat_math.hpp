#pragma once
// Float beat arithmetic with defined integer steps: floors of beats become
// table indices, so NaN, infinities and huge values must not reach an
// out-of-range float-to-int conversion.
namespace quill::show {

// floor(x) mod m, taken non-negative, for m > 0. Every finite float floors to
// an integer-valued float, so the remainder is exact; NaN and infinities give 0.
int floorMod(float x, int m);

}  // namespace quill::show
