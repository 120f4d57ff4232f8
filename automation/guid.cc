/*
 * Formats, parses and derives 16-byte GUIDs. ToString writes the bytes in order as uppercase hex
 * in the braced 8-4-4-4-12 form that Parse reads back, and FromName builds a repeatable GUID from
 * two hashes of a name.
 */
#include "automation/guid.h"

#include <cstdio>

#include "platform/text/ascii.h"

namespace vexa::automation {
namespace {

// FNV-1a over the name, 64 bits, from the given basis.
uint64_t Hash(std::string_view name, uint64_t basis) {
  uint64_t hash = basis;
  for (char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001B3ull;
  }
  return hash;
}

}  // namespace

std::string Guid::ToString() const {
  char text[40];
  const auto& b = bytes;
  std::snprintf(text, sizeof text,
                "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", b[0],
                b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                b[14], b[15]);
  return text;
}

std::optional<Guid> Guid::Parse(std::string_view text) {
  // {8-4-4-4-12}
  if (text.size() != 38 || text.front() != '{' || text.back() != '}') return std::nullopt;
  Guid guid;
  size_t byte = 0;
  // Positions 9, 14, 19 and 24 must hold hyphens; the 32 other characters between the braces form
  // 16 bytes, two hex digits each, high digit first.
  for (size_t i = 1; i < 37;) {
    if (i == 9 || i == 14 || i == 19 || i == 24) {
      if (text[i] != '-') return std::nullopt;
      ++i;
      continue;
    }
    int high = platform::HexDigitValue(text[i]), low = platform::HexDigitValue(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    guid.bytes[byte++] = static_cast<uint8_t>(high * 16 + low);
    i += 2;
  }
  return guid;
}

Guid Guid::FromName(std::string_view name) {
  uint64_t first = Hash(name, 0xCBF29CE484222325ull);
  // The second pass is seeded from the first result, and each 64-bit hash fills eight bytes, most
  // significant first.
  uint64_t second = Hash(name, first ^ 0x9E3779B97F4A7C15ull);
  Guid guid;
  for (int i = 0; i < 8; ++i) {
    guid.bytes[i] = static_cast<uint8_t>(first >> (56 - 8 * i));
    guid.bytes[8 + i] = static_cast<uint8_t>(second >> (56 - 8 * i));
  }
  guid.bytes[6] = static_cast<uint8_t>((guid.bytes[6] & 0x0F) | 0x50);  // name-based
  guid.bytes[8] = static_cast<uint8_t>((guid.bytes[8] & 0x3F) | 0x80);  // standard variant
  return guid;
}

}  // namespace vexa::automation
