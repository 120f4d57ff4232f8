// Class, interface and library identifiers: 128-bit values written {XXXXXXXX-XXXX-...}.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vexa::automation {

struct Guid {
  std::array<uint8_t, 16> bytes{};

  // "{0D43FE01-F093-11CF-8940-00A0C9054228}", upper case.
  std::string ToString() const;
  // Reads the braced form in any case; nullopt when malformed.
  static std::optional<Guid> Parse(std::string_view text);
  // An identifier derived from `name` alone: the same name gives the same identifier in every
  // build, different names give different ones.
  static Guid FromName(std::string_view name);

  friend bool operator==(const Guid&, const Guid&) = default;
};

}  // namespace vexa::automation
