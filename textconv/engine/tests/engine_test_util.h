// Helpers shared by the engine's tests: running encodings over memory, naming repertoire
// characters by their Unicode value, and asking glibc's iconv program as an outside oracle.
#pragma once

#include <string>
#include <vector>

#include "textconv/engine/conversion_options.h"
#include "textconv/engine/encoding.h"

namespace vexa::textconv::testing {

// The repertoire code of a precomposed character; fails the test when it is not in the
// repertoire.
CharCode Rep(char32_t code_point);

// Every code `encoding` reads from `bytes`, kSkipCode included, until ReadChar gives false.
std::vector<CharCode> ReadAll(Encoding& encoding, const std::string& bytes);

// The bytes `encoding` writes for `codes`.
std::string WriteAll(Encoding& encoding, const std::vector<CharCode>& codes);

// The Unicode value a code stands for: UnicodeTable for repertoire codes, the value itself for
// plain codes.
char32_t ToUnicode(CharCode code);

// Converts `input` between two ids of a fresh registry; `result` receives the loop's result.
std::string Convert(int from, int to, const std::string& input,
                    const ConversionOptions& options = {}, int* result = nullptr);

// Decodes UTF-8 into code points (test texts are written in UTF-8).
std::u32string FromUtf8(const std::string& text);

// Bytes written as hexadecimal pairs ("41 D9") for readable failure messages.
std::string Hex(const std::string& bytes);

// Runs `iconv -c -f from -t to` over `input` and gives its output (invalid or unmappable input
// is left out). Fails the test when iconv cannot be run.
std::string Iconv(const std::string& from, const std::string& to, const std::string& input);

// Each item converted by iconv on its own: the items are joined by line feeds, converted in one
// run to UTF-32 and split again. An item iconv cannot convert comes back empty.
std::vector<std::u32string> IconvEach(const std::string& from,
                                      const std::vector<std::string>& items);

}  // namespace vexa::textconv::testing
