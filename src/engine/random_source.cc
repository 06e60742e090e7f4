/*
 * Wraps a 64-bit Mersenne Twister, seeded from the high-resolution clock's tick count, mapped to
 * uniform values in [0, 1).
 */
#include "engine/random_source.h"

#include <chrono>

namespace quillmere::engine {

RandomSource::RandomSource() { Reseed(); }

double RandomSource::Next() { return uniform_(generator_); }

void RandomSource::Reseed() {
  generator_.seed(static_cast<std::uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

}  // namespace quillmere::engine
