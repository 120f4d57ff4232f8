// Where FoxPro takes its locks in a table or memo file: record k is the one byte at
// 0x7FFFFFFE - k, the header is record 0. The locks are platform::File locks, which belong to
// one open of the file, so they are neither shared with other opens in the same process nor
// dropped when some other open of the file is closed. The offsets lie past the end of any
// table's data, so a lock never blocks reading or writing the records themselves.
#pragma once

#include <cstdint>

namespace vexa::foxtable {

inline constexpr uint64_t kHeaderLockOffset = 0x7FFFFFFE;
inline constexpr uint64_t RecordLockOffset(uint32_t record) {
  return kHeaderLockOffset - record;
}

}  // namespace vexa::foxtable
