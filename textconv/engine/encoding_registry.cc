/*
 * Maps encoding names to ids and holds at most one encoding object per id. GetEncoding creates
 * each object on first request through Create and keeps it in slots_. Later calls return the same
 * object. UVIQR is built over the VIQR and UTF-8 objects in their own slots, so all three share
 * state. The VIQR object receives options_ and address_patterns_ when it is constructed, so the
 * options must be set before it is first requested.
 */
#include "textconv/engine/encoding_registry.h"

#include "textconv/engine/byte_map_encoding.h"
#include "textconv/engine/cp1258_encoding.h"
#include "textconv/engine/mnemonic_encoding.h"
#include "textconv/engine/pair_map_encoding.h"
#include "textconv/engine/unicode_encodings.h"

namespace vexa::textconv {

// The only names EncodingIdByName and --list know. kHexEscapeId has a Create case but no name
// here, so the command line cannot select it.
const std::array<EncodingName, 16> EncodingNames = {{
    {"TCVN3", kTcvn3Id},
    {"UNICODE", kUnicodeId},
    {"VNI", kVniId},
    {"VIQR", kViqrId},
    {"UTF-8", kUtf8Id},
    {"VPS", kVpsId},
    {"VISCII", kVisciiId},
    {"BKHCM1", kBkhcm1Id},
    {"BKHCM2", kBkhcm2Id},
    {"VIETWARE-F", kVietwareFId},
    {"VIETWARE-X", kVietwareXId},
    {"NCR-HEX", kNcrHexId},
    {"NCR-DEC", kNcrDecId},
    {"UNI-COMP", kUniCompId},
    {"WINCP-1258", kCp1258Id},
    {"UVIQR", kUviqrId},
}};

EncodingRegistry::EncodingRegistry() = default;

EncodingRegistry::~EncodingRegistry() = default;

Encoding* EncodingRegistry::GetEncoding(int id) {
  // Out-of-range ids give null without touching slots_.
  if (id < 0 || id >= kSlotCount) return nullptr;
  // If Create gives null, the slot stays empty and the next call tries again.
  if (!slots_[id]) slots_[id] = Create(id);
  return slots_[id].get();
}

std::unique_ptr<Encoding> EncodingRegistry::Create(int id) {
  switch (id) {
    case kUnicodeId:
      return std::make_unique<Ucs2Encoding>();
    case kUtf8Id:
      return std::make_unique<Utf8Encoding>();
    case kNcrDecId:
      return std::make_unique<DecimalRefEncoding>();
    case kNcrHexId:
      return std::make_unique<HexRefEncoding>();
    case kUniCompId:
      return std::make_unique<CombiningEncoding>();
    case kHexEscapeId:
      return std::make_unique<HexEscapeEncoding>();
    case kViqrId:
      return std::make_unique<MnemonicEncoding>(options_, address_patterns_);
    case kUviqrId: {
      // Built over the shared VIQR and UTF-8 objects, created in their own slots if needed.
      auto& mnemonic = static_cast<MnemonicEncoding&>(*GetEncoding(kViqrId));
      return std::make_unique<MixedMnemonicEncoding>(mnemonic, *GetEncoding(kUtf8Id));
    }
    case kCp1258Id:
      return std::make_unique<Cp1258Encoding>();
    case kTcvn3Id:
      // The single-byte encodings share one class and differ only in their byte table; the VNI,
      // BKHCM2 and VIETWARE-X encodings below share PairMapEncoding in the same way.
      return std::make_unique<ByteMapEncoding>(kTcvn3Bytes);
    case kVpsId:
      return std::make_unique<ByteMapEncoding>(kVpsBytes);
    case kVisciiId:
      return std::make_unique<ByteMapEncoding>(kVisciiBytes);
    case kBkhcm1Id:
      return std::make_unique<ByteMapEncoding>(kBkhcm1Bytes);
    case kVietwareFId:
      return std::make_unique<ByteMapEncoding>(kVietwareFBytes);
    case kVniId:
      return std::make_unique<PairMapEncoding>(kVniValues);
    case kBkhcm2Id:
      return std::make_unique<PairMapEncoding>(kBkhcm2Values);
    case kVietwareXId:
      return std::make_unique<PairMapEncoding>(kVietwareXValues);
    // Ids in range with no case give null.
    default:
      return nullptr;
  }
}

}  // namespace vexa::textconv
