#pragma once

#include <cstdint>
#include <random>

namespace quillmere::engine {

/// The process's pseudo-random generator: uniform values in [0, 1), reseedable from the clock.
class RandomSource {
 public:
  RandomSource();
  /// The next value in [0, 1).
  double Next();
  /// Reseeds from the system clock.
  void Reseed();
  /// A whole number from `low` to `low` + `span` - 1: the whole part of span × r, plus low.
  int Below(int span, int low = 0) { return static_cast<int>(span * Next()) + low; }

 private:
  std::mt19937_64 generator_;
  std::uniform_real_distribution<double> uniform_{0.0, 1.0};
};

}  // namespace quillmere::engine
