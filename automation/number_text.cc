// Numbers as text in the user's locale: reading and writing them.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

#include "automation/conversion.h"
#include "automation/error.h"

namespace vexa::automation {
namespace {

bool IsBlank(char16_t c) {
  return c == u' ' || c == u'\t';
}
bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

std::u16string_view TrimBlanks(std::u16string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Letters a to f count as digits 10 to 15 in either case; any digit not below `base` gives -1, so
// 8, 9 and letters are refused in octal.
int DigitValue(char16_t c, int base) {
  int value = -1;
  if (IsDigit(c)) value = c - u'0';
  if (c >= u'a' && c <= u'f') value = c - u'a' + 10;
  if (c >= u'A' && c <= u'F') value = c - u'A' + 10;
  return value < base ? value : -1;
}

// &H1F or &O17: up to 16 bits are a signed 16-bit number, up to 32 bits a signed 32-bit one.
bool ParseRadix(std::u16string_view text, double* value, bool* overflow) {
  // The caller guarantees at least two units, so text[1] can be read; any letter other than H or O
  // fails.
  int base = (text[1] == u'H' || text[1] == u'h') ? 16 : 8;
  if (base == 8 && text[1] != u'O' && text[1] != u'o') return false;
  // "&H" or "&O" with no digits is not a number.
  if (text.size() < 3) return false;
  uint64_t number = 0;
  for (char16_t c : text.substr(2)) {
    int digit = DigitValue(c, base);
    if (digit < 0) return false;
    number = number * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
    // Overflow is only flagged, so the scan still rejects a bad digit later in the text and the
    // caller can tell error 13 from error 6.
    if (number > 0xFFFFFFFFull) *overflow = true;
  }
  // The bit pattern is reinterpreted by width: &HFFFF gives -1 and &H8000 gives -32768, &H10000
  // gives 65536, and &HFFFFFFFF gives -1.
  if (number <= 0xFFFF) {
    *value = static_cast<int16_t>(static_cast<uint16_t>(number));
  } else {
    *value = static_cast<int32_t>(static_cast<uint32_t>(number));
  }
  return true;
}

// Decimal form: sign, digits with thousands separators, decimals, exponent. Fills `ascii`
// with the number in the C form.
bool ScanDecimal(std::u16string_view text, const Locale& locale, std::string* ascii) {
  size_t i = 0;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
    if (text[i] == u'-') *ascii += '-';
    ++i;
  }
  int digits = 0;
  // A thousands separator is skipped only after the first digit: ",5" ends the loop with no digits
  // and fails. Later separators are dropped wherever they fall, so "1,2,3" yields "123".
  for (; i < text.size(); ++i) {
    if (IsDigit(text[i])) {
      *ascii += static_cast<char>(text[i]);
      ++digits;
    } else if (text[i] != locale.thousands_separator || digits == 0) {
      break;
    }
  }
  // The decimal separator may come without integer digits (".5"); its digits count toward the
  // at-least-one-digit check.
  if (i < text.size() && text[i] == locale.decimal_separator) {
    *ascii += '.';
    for (++i; i < text.size() && IsDigit(text[i]); ++i) {
      *ascii += static_cast<char>(text[i]);
      ++digits;
    }
  }
  if (digits == 0) return false;
  // An exponent marker must be followed by digits: "1E" and "1E+" fail.
  if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
    *ascii += 'e';
    ++i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
      *ascii += static_cast<char>(text[i++]);
    int exponent_digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++exponent_digits) {
      *ascii += static_cast<char>(text[i]);
    }
    if (exponent_digits == 0) return false;
  }
  // Any unread unit left over, such as "12abc", makes the text not a number.
  return i == text.size();
}

// 0 for a number too small to hold, else error 6.
double OutOfRange(const std::string& ascii) {
  size_t e = ascii.find('e');
  // from_chars reports out of range both for overflow and for underflow; a negative exponent
  // ("1E-400") marks the underflow case, which reads as 0.
  bool tiny = e != std::string::npos && e + 1 < ascii.size() && ascii[e + 1] == '-';
  if (tiny) return 0;
  RaiseError(kErrOverflow);
}

// Reads the text; false when it is not a number. Throws error 6 for a number too large.
bool TryParse(std::u16string_view text, const Locale& locale, double* value) {
  text = TrimBlanks(text);
  if (text.empty()) return false;
  if (text[0] == u'&') {
    bool overflow = false;
    if (text.size() < 2 || !ParseRadix(text, value, &overflow)) return false;
    if (overflow) RaiseError(kErrOverflow);
    return true;
  }
  std::string ascii;
  if (!ScanDecimal(text, locale, &ascii)) return false;
  auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), *value);
  if (error == std::errc::result_out_of_range) *value = OutOfRange(ascii);
  // After an underflow, `end` is not checked; the scan has already matched the whole text.
  return end == ascii.data() + ascii.size() || error == std::errc::result_out_of_range;
}

std::u16string Widen(const std::string& ascii, const Locale& locale) {
  std::u16string text;
  // ScanDecimal and to_chars use '.'; it becomes the locale's decimal separator here. No thousands
  // separators are written.
  for (char c : ascii) text += c == '.' ? locale.decimal_separator : static_cast<char16_t>(c);
  return text;
}

}  // namespace

double ParseNumber(std::u16string_view text, const Locale& locale) {
  double value = 0;
  if (!TryParse(text, locale, &value)) RaiseError(kErrTypeMismatch);
  return value;
}

bool IsNumeric(std::u16string_view text, const Locale& locale) {
  double value = 0;
  try {
    return TryParse(text, locale, &value);
  } catch (const AutomationError&) {
    // TryParse throws only error 6, for a well-formed number too large, which still counts as
    // numeric.
    return true;  // a number, only too large
  }
}

std::u16string FormatNumber(double value, const Locale& locale) {
  // The equality also holds for -0, so it prints as 0.
  if (value == 0) return u"0";
  char buffer[64];
  // General format at 15 significant digits drops trailing zeros and switches to the exponent form
  // for large or small magnitudes (1e20 gives "1e+20", then "1E+20").
  auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  std::string ascii(buffer, result.ptr);
  for (char& c : ascii) {
    if (c == 'e') c = 'E';
  }
  return Widen(ascii, locale);
}

std::u16string FormatCurrency(Currency value, const Locale& locale) {
  bool negative = value.scaled < 0;
  // Negating in unsigned arithmetic keeps the most negative value representable.
  uint64_t magnitude =
      negative ? 0 - static_cast<uint64_t>(value.scaled) : static_cast<uint64_t>(value.scaled);
  std::string ascii = (negative ? "-" : "") + std::to_string(magnitude / 10000);
  // Adding 10000 and dropping the leading 1 zero-pads the four decimals: a scaled value of 7 gives
  // "0007", so the text is 0.0007; 15000 gives "5000", trimmed to 1.5.
  std::string decimals = std::to_string(magnitude % 10000 + 10000).substr(1);
  while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
  if (!decimals.empty()) ascii += "." + decimals;
  return Widen(ascii, locale);
}

}  // namespace vexa::automation
