// Finding the address markers of mnemonic text ("://", "@", "mailto:", "email:", "news:") in
// a stream of bytes fed one at a time, by the Knuth-Morris-Pratt method. Matching is
// case-sensitive.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vexa::textconv {

class PatternMatcher {
 public:
  static constexpr int kMaxPatternLength = 40;

  // REQUIRES: 0 < pattern.size() <= kMaxPatternLength.
  explicit PatternMatcher(std::string_view pattern);

  // Takes the next byte; true when it completes a match of the pattern.
  bool Feed(uint8_t byte);
  // Forgets any partial match and the count of matches.
  void Reset();
  int match_count() const { return match_count_; }

 private:
  std::array<uint8_t, kMaxPatternLength> pattern_{};
  int length_ = 0;
  // failure_[j]: the length of the longest proper border of the first j pattern bytes; -1 at 0.
  std::array<int8_t, kMaxPatternLength + 1> failure_{};
  int matched_ = 0;  // pattern bytes matched so far
  int match_count_ = 0;
};

// The five address markers, in their fixed order.
class AddressPatternSet {
 public:
  AddressPatternSet();

  // Feeds the byte to every matcher in order; gives the number of the last one that completed
  // a match, or -1.
  int Feed(uint8_t byte);
  void Reset();

 private:
  std::array<PatternMatcher, 5> matchers_;
};

}  // namespace vexa::textconv
