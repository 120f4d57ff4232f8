/*
 * Converts the window's Vietnamese texts, kept as TCVN3 bytes, into UTF-8 and holds those byte
 * strings for the labels. Tcvn3ToUtf8 feeds the bytes through a textconv conversion from the TCVN3
 * encoding to UTF-8 and returns the output stream's contents.
 */
#include "assistant/window_texts.h"

#include "textconv/engine/encoding_registry.h"
#include "textconv/engine/memory_byte_stream.h"
#include "textconv/engine/run_conversion.h"

namespace vexa::assistant {

std::string Tcvn3ToUtf8(std::string_view bytes) {
  // The registry is built once, on the first call, and reused by later calls; C++ makes that first
  // construction thread-safe.
  static textconv::EncodingRegistry registry;
  textconv::MemoryInByteStream in{std::string(bytes)};
  textconv::MemoryOutByteStream out;
  textconv::RunConversion(*registry.GetEncoding(textconv::kTcvn3Id),
                          *registry.GetEncoding(textconv::kUtf8Id), in, out, registry.options());
  return out.contents();
}

namespace tcvn3 {

// A \x escape takes every hex digit after it. Each literal therefore ends where a byte escape is
// followed by a letter a to f, which would otherwise be read into the escape.
const std::string_view kLabel1 =
    "T\xB9o \xE6 \xAE\xDC"
    "a Map \xAE\xD3 truy su\xCAt th\xAD m\xF4"
    "c nhanh h\xACn. Tr\xB8nh "
    "\xAE\xAD\xEE"
    "c m\xE9t s\xE8 l\xE7i khi backup v\xB5 xu\xCAt excel";
const std::string_view kLabel5 =
    "\xE6 \xAE\xDC"
    "a map";
const std::string_view kLabel3 =
    "T\xB9o bi\xD3u t\xAD\xEBng ngo\xB5i m\xB5n h\xD7nh desktop \xAE\xD3 m\xEB ch\xAD\xACng "
    "tr\xD7nh nhanh ch\xE3ng. N\xD5u \xAE\xB7 c\xE3 bi\xD3u t\xAD\xEBng ch\xAD\xACng tr\xD7nh "
    "s\xCF thay th\xD5";
const std::string_view kLabel4 =
    "Ch\xAD\xACng tr\xD7nh s\xCF c\xB5i v\xB5o h\xD6 th\xE8ng font ti\xAAu chu\xC8n vi\xD6t nam "
    "ABC. S\xF6 d\xF4ng ch\xF8"
    "c n\xA8ng n\xB5y khi ch\xB9y ch\xAD\xACng tr\xD7nh kh\xABng "
    "th\xCAy \xAE\xAD\xEE"
    "c ti\xD5ng vi\xD6t hay in \xCAn kh\xABng ra ti\xD5ng vi\xD6t";
// The only text with a line break, and the test checks that it has exactly one. The window shows
// it in a wrapping label.
const std::string_view kLabel6 =
    "Khi ch\xAD\xACng tr\xD7nh t\xF9 tho\xB8t ngay sau l\xF3"
    "c kh\xEBi \xAE\xE9ng, h\xB7y "
    "ch\xB9y m\xF4"
    "c n\xB5y \xAE\xD3 \xAE\xA8ng k\xFD c\xB8"
    "c\n"
    "th\xB5nh ph\xC7n truy c\xCBp c\xAC s\xEB d\xF7 li\xD6u. Ch\xE4n phi\xAAn b\xB6n "
    "ch\xAD\xACng tr\xD7nh r\xE5i b\xCAm C\xB5i \xAE\xC6t.";
const std::string_view kLblInstallCom1 =
    "Ch\xE4n phi\xAAn b\xB6n ch\xAD\xACng tr\xD7nh Vexa Accounting";
const std::string_view kLblInstallCom = "C\xB5i \xAE\xC6t";
const std::string_view kLabel8 =
    "Ch\xF8"
    "c n\xA8ng n\xB5y d\xEFng khi c\xC7n \xAE\xD3 backup s\xE8 li\xD6u, n\xA9ng "
    "c\xCAp ch\xAD\xACng tr\xD7nh, b\xB6o tr\xD7 s\xE8 li\xD6u, ch\xD8nh s\xF6"
    "a h\xD6 "
    "th\xE8ng. Ch\xF8"
    "c n\xA8ng n\xB5y ch\xD8 c\xE3 hi\xD6u l\xF9"
    "c v\xEDi c\xB8"
    "c "
    "phi\xAAn b\xB6n sau Vexa accounting 2008";
const std::string_view kLblShutdownyes = "T\xBEt m\xB8y tr\xB9m";
// A plain separator shown between the two shutdown labels.
const std::string_view kLabel11 = "|";
const std::string_view kLblShutdownNo = "Cho ph\xD0p m\xB8y tr\xB9m ch\xB9y ch\xAD\xACng tr\xD7nh";
const std::string_view kLblAbout = "Vexa Accounting";

}  // namespace tcvn3
}  // namespace vexa::assistant
