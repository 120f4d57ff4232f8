// The process-wide set of encodings, reached by id. Each encoding object is created on its
// first request and owned by the registry until the registry goes away.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "textconv/engine/conversion_options.h"
#include "textconv/engine/encoding.h"
#include "textconv/engine/pattern_matcher.h"

namespace vexa::textconv {

// Ids of the named encodings (id 6 is an escape form without a name).
enum EncodingId : int {
  kUnicodeId = 0,
  kUtf8Id = 1,
  kNcrDecId = 2,
  kNcrHexId = 3,
  kUniCompId = 4,
  kCp1258Id = 5,
  kHexEscapeId = 6,
  kViqrId = 10,
  kUviqrId = 11,
  kTcvn3Id = 20,
  kVpsId = 21,
  kVisciiId = 22,
  kBkhcm1Id = 23,
  kVietwareFId = 24,
  kVniId = 40,
  kBkhcm2Id = 41,
  kVietwareXId = 42,
};

struct EncodingName {
  std::string_view name;
  int id;
};

// The sixteen names with their ids, in the engine's order.
extern const std::array<EncodingName, 16> EncodingNames;

class EncodingRegistry {
 public:
  EncodingRegistry();
  ~EncodingRegistry();
  EncodingRegistry(const EncodingRegistry&) = delete;
  EncodingRegistry& operator=(const EncodingRegistry&) = delete;

  // The encoding for `id`, created on first request; nullptr for an id without an encoding.
  Encoding* GetEncoding(int id);

  ConversionOptions& options() { return options_; }

 private:
  static constexpr int kSlotCount = kVietwareXId + 1;

  std::unique_ptr<Encoding> Create(int id);

  // Declared before the slots: the mnemonic encodings use them until they are destroyed.
  ConversionOptions options_;
  AddressPatternSet address_patterns_;
  std::array<std::unique_ptr<Encoding>, kSlotCount> slots_;
};

}  // namespace vexa::textconv
