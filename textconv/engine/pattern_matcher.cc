/*
 * Counts occurrences of fixed byte patterns in a stream fed one byte at a time, using a
 * Knuth-Morris-Pratt failure table so that no byte is looked at again. AddressPatternSet runs five
 * such matchers side by side on the same bytes.
 */
#include "textconv/engine/pattern_matcher.h"

namespace vexa::textconv {

PatternMatcher::PatternMatcher(std::string_view pattern)
    : length_(static_cast<int>(pattern.size())) {
  for (int j = 0; j < length_; ++j) pattern_[j] = static_cast<uint8_t>(pattern[j]);
  failure_[0] = -1;
  for (int j = 0; j < length_; ++j) {
    int k = failure_[j];
    while (k >= 0 && pattern_[k] != pattern_[j]) k = failure_[k];
    failure_[j + 1] = static_cast<int8_t>(k + 1);
  }
}

// Feeding "mam" against "mailto:" reaches 2, then on the second m falls back through failure_[2] =
// 0 and matches one byte.
bool PatternMatcher::Feed(uint8_t byte) {
  int matched = matched_;
  while (matched >= 0 && byte != pattern_[matched]) matched = failure_[matched];
  ++matched;
  if (matched == length_) {
    ++match_count_;
    // Restarting from failure_[length_] lets overlapping matches count.
    matched_ = failure_[length_];
    return true;
  }
  matched_ = matched;
  return false;
}

void PatternMatcher::Reset() {
  matched_ = 0;
  match_count_ = 0;
}

AddressPatternSet::AddressPatternSet()
    : matchers_{PatternMatcher("://"), PatternMatcher("@"), PatternMatcher("mailto:"),
                PatternMatcher("email:"), PatternMatcher("news:")} {}

int AddressPatternSet::Feed(uint8_t byte) {
  int last = -1;
  for (int i = 0; i < static_cast<int>(matchers_.size()); ++i) {
    if (matchers_[i].Feed(byte)) last = i;
  }
  return last;
}

void AddressPatternSet::Reset() {
  for (PatternMatcher& matcher : matchers_) matcher.Reset();
}

}  // namespace vexa::textconv
