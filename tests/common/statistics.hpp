#pragma once
// Spread and likeness of measured values: the standard deviation of one list
// (over the list itself, not a sample of more) and the correlation of two.
#include <cmath>
#include <cstddef>
#include <vector>

namespace quill::test {

template <class T>
double deviation(const std::vector<T>& v) {
  double mean = 0, square = 0;
  for (T e : v) mean += e;
  mean /= static_cast<double>(v.size());
  for (T e : v) square += (e - mean) * (e - mean);
  return std::sqrt(square / static_cast<double>(v.size()));
}

// Pearson's correlation of two lists of one length.
template <class T>
double correlation(const std::vector<T>& a, const std::vector<T>& b) {
  double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    sa += a[i], sb += b[i];
    saa += double(a[i]) * a[i], sbb += double(b[i]) * b[i], sab += double(a[i]) * b[i];
  }
  const double n = static_cast<double>(a.size());
  const double ma = sa / n, mb = sb / n;
  return (sab / n - ma * mb) / std::sqrt((saa / n - ma * ma) * (sbb / n - mb * mb));
}

}  // namespace quill::test
