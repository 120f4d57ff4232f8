/*
 * Carries out the built-in functions of the vfphost interpreter; each takes the Interpreter and a
 * span of argument Variants and returns a Variant. kBuiltins pairs each upper-case name with its
 * minimum and maximum argument counts and its function, and FindBuiltin finds an entry by name in
 * any case. Functions index args up to the minimum count in their entry and test args.size() only
 * for optional arguments. The helpers Text, Number and Whole check argument types and raise
 * kErrInvalidArgument through Fail. A few functions reach interpreter state: system objects,
 * pending work, event binding, script execution and the argument count.
 */
#include "builtins.h"

#include <chrono>
#include <cmath>

#include "automation/activation.h"
#include "automation/error.h"
#include "interpreter.h"
#include "lexer.h"
#include "operators.h"
#include "platform/codepage/utf.h"
#include "platform/fs/drives.h"
#include "platform/home/environment.h"
#include "platform/home/settings.h"
#include "platform/text/ascii.h"
#include "platform/time/civil_time.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_queue.h"
#include "property_bag.h"
#include "script_error.h"
#include "value_format.h"

namespace vexa::vfphost {
namespace {

using automation::Variant;
using automation::VarType;
using Args = std::span<Variant>;

// Returns a reference into the Variant, valid only while args lives. A value that is not a string
// fails instead of being converted.
const std::u16string& Text(const Variant& value) {
  if (value.type() != VarType::kBstr) Fail(kErrInvalidArgument);
  return value.AsString();
}

// Accepts whatever IsNumeric accepts and converts it with NumberOf.
double Number(const Variant& value) {
  if (!IsNumeric(value)) Fail(kErrInvalidArgument);
  return NumberOf(value);
}

// A count or position: a whole number within the int range.
int64_t Whole(const Variant& value) {
  // NaN is refused. Values beyond ±2e9, infinities included, are clamped instead of failing; the
  // rest are truncated toward zero: 3.9 gives 3, -3.9 gives -3 and 5e12 gives 2000000000.
  double number = Number(value);
  if (std::isnan(number)) Fail(kErrInvalidArgument);
  if (number > 2e9) return 2000000000;
  if (number < -2e9) return -2000000000;
  return static_cast<int64_t>(number);
}

bool IsBlank(char16_t c) {
  // NUL counts as a blank, so trailing NULs are trimmed along with spaces.
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0;
}

// Takes its text by value, so a caller passing a const reference gets a trimmed copy.
std::u16string TrimLeft(std::u16string text) {
  size_t start = 0;
  while (start < text.size() && IsBlank(text[start])) ++start;
  return text.substr(start);
}

std::u16string TrimRight(std::u16string text) {
  while (!text.empty() && IsBlank(text.back())) text.pop_back();
  return text;
}

// ASCII and Latin-1 letters change case; others stay.
char16_t ToUpper(char16_t c) {
  // Latin-1 lowercase letters 0xE0 to 0xFE sit 32 above their uppercase forms. 0xF7, the division
  // sign, is skipped, and 0xFF stays because its uppercase lies outside Latin-1.
  if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;
  return c;
}
char16_t ToLower(char16_t c) {
  // The mirror of ToUpper: 0xD7, the multiplication sign, is skipped.
  if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
  return c;
}

Variant CreateObjectFn(Interpreter&, Args args) {
  const std::u16string& prog_id = Text(args[0]);
  std::string name = platform::Utf16ToUtf8(prog_id);
  std::string upper = platform::AsciiUpper(name);
  // EMPTY and CUSTOM, in any case, make an open PropertyBag without going through automation.
  if (upper == "EMPTY" || upper == "CUSTOM") return Variant(PropertyBag::Make(/*open=*/true));
  try {
    return Variant(automation::CreateObject(prog_id));
  } catch (const automation::AutomationError& error) {
    // Only a creation failure becomes kErrClassNotFound, worded with the upper-cased name; other
    // automation errors are converted by FromAutomationError.
    if (error.Number() == automation::kErrCannotCreate) {
      Fail(kErrClassNotFound, "Class definition " + upper + " is not found.");
    }
    throw FromAutomationError(error);
  }
}

Variant VarTypeFn(Interpreter&, Args args) {
  return platform::Utf8ToUtf16(TypeLetter(args[0]));
}

Variant IsNullFn(Interpreter&, Args args) {
  // Uses the same type letter as VARTYPE and tests it against "X".
  return TypeLetter(args[0]) == "X";
}

Variant EmptyFn(Interpreter&, Args args) {
  const Variant& value = args[0];
  // True for: kEmpty; text holding only blanks ("  \t" trims to nothing); false; a date whose days
  // is 0; and numeric zero. Any other type, objects for instance, gives false.
  switch (value.type()) {
    case VarType::kEmpty:
      return true;
    case VarType::kBstr:
      return TrimLeft(value.AsString()).empty();
    case VarType::kBool:
      return !value.AsBool();
    case VarType::kDate:
      return value.AsDate().days == 0;
    default:
      if (IsNumeric(value)) return NumberOf(value) == 0;
      return false;
  }
}

Variant LenFn(Interpreter&, Args args) {
  // Counts UTF-16 units; numbers are returned as doubles.
  return static_cast<double>(Text(args[0]).size());
}
Variant AllTrimFn(Interpreter&, Args args) {
  return TrimRight(TrimLeft(Text(args[0])));
}
Variant LTrimFn(Interpreter&, Args args) {
  return TrimLeft(Text(args[0]));
}
Variant RTrimFn(Interpreter&, Args args) {
  return TrimRight(Text(args[0]));
}

Variant UpperFn(Interpreter&, Args args) {
  std::u16string text = Text(args[0]);
  for (char16_t& c : text) c = ToUpper(c);
  return text;
}

Variant LowerFn(Interpreter&, Args args) {
  std::u16string text = Text(args[0]);
  for (char16_t& c : text) c = ToLower(c);
  return text;
}

// SUBSTR(text, start[, length]): start counts from 1.
Variant SubstrFn(Interpreter&, Args args) {
  const std::u16string& text = Text(args[0]);
  // Start 0 or a negative length fails, and a start past the end gives "". Because start - 1 is
  // then below the size, substr cannot throw, and it cuts a length that runs past the end:
  // SUBSTR("abcdef", 3, 2) gives "cd" and SUBSTR("abc", 4) gives "".
  int64_t start = Whole(args[1]);
  int64_t size = static_cast<int64_t>(text.size());
  int64_t length = args.size() > 2 ? Whole(args[2]) : size;
  if (start < 1 || length < 0) Fail(kErrInvalidArgument);
  if (start > size) return std::u16string();
  return text.substr(static_cast<size_t>(start - 1), static_cast<size_t>(length));
}

Variant LeftFn(Interpreter&, Args args) {
  const std::u16string& text = Text(args[0]);
  int64_t length = Whole(args[1]);
  // Zero or a negative length gives "", not an error; substr cuts a length past the end.
  if (length <= 0) return std::u16string();
  return text.substr(0, static_cast<size_t>(length));
}

Variant RightFn(Interpreter&, Args args) {
  const std::u16string& text = Text(args[0]);
  int64_t length = Whole(args[1]);
  if (length <= 0) return std::u16string();
  // take is at most the size, so the subtraction cannot underflow: RIGHT("abc", 5) gives "abc".
  size_t take = std::min(text.size(), static_cast<size_t>(length));
  return text.substr(text.size() - take);
}

// AT(needle, haystack[, occurrence]): the 1-based position, 0 when not found.
Variant AtFn(Interpreter&, Args args) {
  const std::u16string& needle = Text(args[0]);
  const std::u16string& haystack = Text(args[1]);
  int64_t occurrence = args.size() > 2 ? Whole(args[2]) : 1;
  // Occurrence 0 or less fails; an empty needle gives 0.
  if (occurrence < 1) Fail(kErrInvalidArgument);
  if (needle.empty()) return 0.0;
  size_t position = std::u16string::npos;
  size_t from = 0;
  for (int64_t i = 0; i < occurrence; ++i) {
    position = haystack.find(needle, from);
    if (position == std::u16string::npos) return 0.0;
    // The next search starts one past the previous match, so matches may overlap: AT("aa", "aaaa",
    // 2) gives 2.
    from = position + 1;
  }
  return static_cast<double>(position + 1);
}

Variant StrFn(Interpreter&, Args args) {
  double number = Number(args[0]);
  // Width defaults to 10 and decimals to 0; FormatStr does the formatting.
  int64_t length = args.size() > 1 ? Whole(args[1]) : 10;
  int64_t decimals = args.size() > 2 ? Whole(args[2]) : 0;
  if (length < 1 || length > 255 || decimals < 0) Fail(kErrInvalidArgument);
  return platform::Utf8ToUtf16(
      FormatStr(number, static_cast<int>(length), static_cast<int>(decimals)));
}

// VAL: the number at the start of the text (blanks, sign, digits, point, exponent); 0 when
// there is none.
Variant ValFn(Interpreter&, Args args) {
  std::string text = platform::Utf16ToUtf8(TrimLeft(Text(args[0])));
  size_t end = 0;
  // Scans an optional sign, digits, then an optional point and digits. For "-12.5e3x", end stops
  // at 5 after "-12.5"; the exponent then moves it to 7, and strtod("-12.5e3") gives -12500.
  if (end < text.size() && (text[end] == '+' || text[end] == '-')) ++end;
  size_t digits = end;
  while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
  if (end < text.size() && text[end] == '.') {
    ++end;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
  }
  // No digits and no point, or a point alone after the sign ("-." or "."), gives 0.
  if (end == digits || (end == digits + 1 && text[digits] == '.')) return 0.0;
  if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
    size_t exponent = end + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    // The exponent is taken only when a digit follows 'e' and its optional sign; "2e+" gives 2.
    if (exponent < text.size() && std::isdigit(static_cast<unsigned char>(text[exponent]))) {
      end = exponent;
      while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    }
  }
  return std::strtod(text.substr(0, end).c_str(), nullptr);
}

Variant TransformFn(Interpreter&, Args args) {
  // The table allows two arguments, so a format reaches this point and is refused here with its
  // own message.
  if (args.size() > 1) Fail(kErrInvalidArgument, "TRANSFORM takes no format in vfphost.");
  return platform::Utf8ToUtf16(FormatValue(args[0]));
}

Variant ChrFn(Interpreter&, Args args) {
  int64_t code = Whole(args[0]);
  if (code < 0 || code > 255) Fail(kErrInvalidArgument);
  // Codes 0 to 255 become the UTF-16 unit of the same value, that is Latin-1, with no code page
  // involved.
  return std::u16string(1, static_cast<char16_t>(code));
}

Variant AscFn(Interpreter&, Args args) {
  const std::u16string& text = Text(args[0]);
  // Empty text gives 0; otherwise the value of the first UTF-16 unit.
  return text.empty() ? 0.0 : static_cast<double>(text[0]);
}

Variant SpaceFn(Interpreter&, Args args) {
  int64_t count = Whole(args[0]);
  // Counts above the limit fail rather than building the string.
  if (count < 0 || count > 16777184) Fail(kErrInvalidArgument);
  return std::u16string(static_cast<size_t>(count), u' ');
}

Variant ReplicateFn(Interpreter&, Args args) {
  const std::u16string& text = Text(args[0]);
  int64_t count = Whole(args[1]);
  // The limit is checked on the product as a double, so count times size cannot overflow:
  // REPLICATE("ab", 3) gives "ababab".
  if (count < 0 || static_cast<double>(count) * static_cast<double>(text.size()) > 16777184) {
    Fail(kErrInvalidArgument);
  }
  std::u16string result;
  for (int64_t i = 0; i < count; ++i) result += text;
  return result;
}

Variant StrTranFn(Interpreter&, Args args) {
  std::u16string text = Text(args[0]);
  const std::u16string& from = Text(args[1]);
  std::u16string to = args.size() > 2 ? Text(args[2]) : std::u16string();
  // An empty search string returns the text unchanged.
  if (from.empty()) return text;
  std::u16string result;
  size_t position = 0;
  for (size_t found; (found = text.find(from, position)) != std::u16string::npos;) {
    result += text.substr(position, found - position) + to;
    // The search resumes after the replaced text, so inserted text is never searched again:
    // STRTRAN("aaa", "a", "aa") gives "aaaaaa".
    position = found + from.size();
  }
  return result + text.substr(position);
}

Variant IifFn(Interpreter&, Args args) {
  return IsTrue(args[0]) ? args[1] : args[2];
}

Variant IntFn(Interpreter&, Args args) {
  // Truncates toward zero: INT(-2.7) gives -2.
  return std::trunc(Number(args[0]));
}

Variant RoundFn(Interpreter&, Args args) {
  double number = Number(args[0]);
  int64_t places = Whole(args[1]);
  // Negative places round to tens and hundreds: ROUND(1234.5678, -2) uses a scale of 0.01, rounds
  // 12.345678 to 12 and gives 1200.
  if (places < -15 || places > 15) Fail(kErrInvalidArgument);
  double scale = std::pow(10.0, static_cast<double>(places));
  return std::round(number * scale) / scale;
}

Variant AbsFn(Interpreter&, Args args) {
  return std::fabs(Number(args[0]));
}

Variant ModFn(Interpreter&, Args args) {
  // These calls only check that both arguments are numbers. The result comes from the
  // interpreter's "%" operator, so MOD follows that operator's rules.
  Number(args[0]);
  Number(args[1]);
  return ApplyBinary("%", args[0], args[1]);
}

Variant Extreme(Args args, bool max) {
  Variant best = args[0];
  for (size_t i = 1; i < args.size(); ++i) {
    // Uses the interpreter's > and < operators, so any pair they can compare works. On a tie the
    // earlier argument is kept.
    if (IsTrue(ApplyBinary(max ? ">" : "<", args[i], best))) best = args[i];
  }
  return best;
}
Variant MaxFn(Interpreter&, Args args) {
  return Extreme(args, true);
}
Variant MinFn(Interpreter&, Args args) {
  return Extreme(args, false);
}

Variant RgbFn(Interpreter&, Args args) {
  double value = 0;
  // Folds blue first, so red ends in the low byte: RGB(255,0,0) gives 255 and RGB(0,0,255) gives
  // 16711680.
  for (int i = 2; i >= 0; --i) {
    int64_t part = Whole(args[static_cast<size_t>(i)]);
    if (part < 0 || part > 255) Fail(kErrInvalidArgument);
    value = value * 256 + static_cast<double>(part);
  }
  return value;
}

Variant GetEnvFn(Interpreter&, Args args) {
  std::string name = platform::Utf16ToUtf8(Text(args[0]));
  // An unset variable gives an empty string.
  return platform::Utf8ToUtf16(platform::GetEnvironmentVariable(name).value_or(""));
}

// FULLPATH(name): the full Windows path of `name`, taken from the current folder when
// relative. A name that ends in a separator names a folder, and its path keeps one final
// backslash ("..\" in D:\Acc\WS gives D:\Acc\).
Variant FullPathFn(Interpreter&, Args args) {
  std::string name = platform::Utf16ToUtf8(Text(args[0]));
  std::string path = platform::GetAbsolutePathName(name, *platform::LoadSettings());
  bool folder = !name.empty() && (name.back() == '\\' || name.back() == '/');
  // A backslash is added only when the resolved path lacks one, so a root such as "D:\" is not
  // doubled.
  if (folder && (path.empty() || path.back() != '\\')) path += '\\';
  return platform::Utf8ToUtf16(path);
}

// Seconds since midnight, local time, to the millisecond.
Variant SecondsFn(Interpreter&, Args) {
  int64_t millis = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  // Whole seconds since the epoch become local clock fields, and the leftover milliseconds are
  // added as a fraction: 13:05:07.250 gives 47107.25.
  platform::CivilTime local = platform::LocalTime(millis / 1000);
  return local.hour * 3600.0 + local.minute * 60.0 + local.second +
         static_cast<double>(millis % 1000) / 1000.0;
}

// INKEY([seconds]): pumps messages for the time (once when none); no key ever comes, so 0.
Variant InkeyFn(Interpreter& interpreter, Args args) {
  double seconds = args.empty() ? 0 : Number(args[0]);
  if (seconds > 0) {
    // A wait is capped at one day.
    if (seconds > 86400) seconds = 86400;
    platform::PumpMessagesFor(std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000)));
  } else {
    platform::PumpMessages();
  }
  // Whatever the interpreter holds pending once the pump returns is raised here, inside INKEY.
  interpreter.RaisePending();
  return 0.0;
}

// MESSAGEBOX(text[, type[, caption]]): the caption defaults to _SCREEN.Caption.
Variant MessageBoxFn(Interpreter& interpreter, Args args) {
  std::string text = FormatValue(args[0]);
  // The text may be of any type, since FormatValue formats it. The type flags go to MessageBox
  // unchanged, and a negative value fails.
  int64_t type = args.size() > 1 ? Whole(args[1]) : 0;
  if (type < 0) Fail(kErrInvalidArgument);
  std::string caption;
  if (args.size() > 2) {
    caption = platform::Utf16ToUtf8(Text(args[2]));
  } else {
    // When no caption is given, it is read from _SCREEN's Caption property at call time, so a
    // changed caption shows. The button code MessageBox returns comes back as a double.
    Variant screen = interpreter.SystemObject("_SCREEN");
    std::vector<Variant> none;
    Variant value = screen.AsObject()->Invoke(screen.AsObject()->GetIdOfName(u"Caption"),
                                              automation::kGet, none);
    caption = FormatValue(value);
  }
  return static_cast<double>(platform::MessageBox(text, caption, static_cast<unsigned>(type)));
}

Variant ExecScriptFn(Interpreter& interpreter, Args args) {
  return interpreter.ExecScript(platform::Utf16ToUtf8(Text(args[0])));
}

// EVENTHANDLER(oSource, cPrefix[, lUnbind]).
Variant EventHandlerFn(Interpreter& interpreter, Args args) {
  // A null object fails, just as a value that is not an object does.
  if (args[0].type() != VarType::kDispatch || !args[0].AsObject()) Fail(kErrInvalidArgument);
  std::string prefix = platform::Utf16ToUtf8(Text(args[1]));
  bool unbind = false;
  if (args.size() > 2) {
    // lUnbind must be a logical; a number is refused.
    if (args[2].type() != VarType::kBool) Fail(kErrInvalidArgument);
    unbind = args[2].AsBool();
  }
  try {
    interpreter.BindEvents(args[0].AsObject(), prefix, unbind);
  } catch (const automation::AutomationError& error) {
    // An object with no event connection gets its own message; other automation errors are
    // converted by FromAutomationError.
    if (error.code() == automation::kFailNoConnection) {
      Fail(kErrInvalidArgument, "The object raises no events.");
    }
    throw FromAutomationError(error);
  }
  return true;
}

Variant PcountFn(Interpreter& interpreter, Args) {
  return static_cast<double>(interpreter.ArgumentCount());
}

// The upper bound on argument count for MAX and MIN.
constexpr int kMany = 255;

// Each entry is: name, minimum and maximum argument counts, function. TRIM and RTRIM share
// RTrimFn. FindBuiltin scans the table in order, so if a name appeared twice its first entry would
// win.
constexpr Builtin kBuiltins[] = {
    {"ABS", 1, 1, AbsFn},
    {"ALLTRIM", 1, 1, AllTrimFn},
    {"ASC", 1, 1, AscFn},
    {"AT", 2, 3, AtFn},
    {"CHR", 1, 1, ChrFn},
    {"CREATEOBJECT", 1, 1, CreateObjectFn},
    {"EMPTY", 1, 1, EmptyFn},
    {"EVENTHANDLER", 2, 3, EventHandlerFn},
    {"EXECSCRIPT", 1, 1, ExecScriptFn},
    {"FULLPATH", 1, 1, FullPathFn},
    {"GETENV", 1, 1, GetEnvFn},
    {"IIF", 3, 3, IifFn},
    {"INKEY", 0, 1, InkeyFn},
    {"INT", 1, 1, IntFn},
    {"ISNULL", 1, 1, IsNullFn},
    {"LEFT", 2, 2, LeftFn},
    {"LEN", 1, 1, LenFn},
    {"LOWER", 1, 1, LowerFn},
    {"LTRIM", 1, 1, LTrimFn},
    {"MAX", 2, kMany, MaxFn},
    {"MESSAGEBOX", 1, 3, MessageBoxFn},
    {"MIN", 2, kMany, MinFn},
    {"MOD", 2, 2, ModFn},
    {"PCOUNT", 0, 0, PcountFn},
    {"REPLICATE", 2, 2, ReplicateFn},
    {"RGB", 3, 3, RgbFn},
    {"RIGHT", 2, 2, RightFn},
    {"ROUND", 2, 2, RoundFn},
    {"RTRIM", 1, 1, RTrimFn},
    {"SECONDS", 0, 0, SecondsFn},
    {"SPACE", 1, 1, SpaceFn},
    {"STR", 1, 3, StrFn},
    {"STRTRAN", 2, 3, StrTranFn},
    {"SUBSTR", 2, 3, SubstrFn},
    {"TRANSFORM", 1, 2, TransformFn},
    {"TRIM", 1, 1, RTrimFn},
    {"UPPER", 1, 1, UpperFn},
    {"VAL", 1, 1, ValFn},
    {"VARTYPE", 1, 1, VarTypeFn},
};

}  // namespace

// Upper-cases only ASCII letters, then compares exactly with each entry. An unknown name gives
// nullptr; a found entry is a pointer into the static table, valid for the life of the program.
const Builtin* FindBuiltin(std::string_view name) {
  std::string upper = platform::AsciiUpper(name);
  for (const Builtin& builtin : kBuiltins) {
    if (upper == builtin.name) return &builtin;
  }
  return nullptr;
}

}  // namespace vexa::vfphost
