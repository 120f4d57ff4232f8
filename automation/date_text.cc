// Dates as text: the short date form of the user's locale and the time HH:MM:SS.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "automation/conversion.h"
#include "automation/date.h"
#include "automation/error.h"
#include "platform/home/settings.h"

namespace vexa::automation {
namespace {

// Left-pads with zeros to `width`; longer numbers keep all their digits, so Padded(2021, 2) is
// "2021".
std::u16string Padded(int value, size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return std::u16string(digits.begin(), digits.end());
}

// The short date form: runs of d, M and y are the day, month and year (one letter: no
// padding; two: two digits; yy: two-digit year; three or more y: four digits); anything else
// is copied.
std::u16string FormatShortDate(const DateParts& parts, const std::string& format) {
  std::u16string text;
  for (size_t i = 0; i < format.size();) {
    char c = format[i];
    // Consumes each run of one repeated character at once: 2007-03-05 with "dd/MM/yyyy" gives
    // "05/03/2007", and with "d/M/yy" gives "5/3/07".
    size_t run = format.find_first_not_of(c, i);
    run = (run == std::string::npos ? format.size() : run) - i;
    if (c == 'd') {
      text += Padded(parts.day, run >= 2 ? 2 : 1);
    } else if (c == 'M') {
      text += Padded(parts.month, run >= 2 ? 2 : 1);
    } else if (c == 'y') {
      // One or two y both print year % 100 in two digits.
      text += run <= 2 ? Padded(parts.year % 100, 2) : Padded(parts.year, 4);
    } else {
      text.append(run, static_cast<char16_t>(static_cast<unsigned char>(c)));
    }
    i += run;
  }
  return text;
}

std::u16string FormatTime(const DateParts& parts) {
  return Padded(parts.hour, 2) + u":" + Padded(parts.minute, 2) + u":" + Padded(parts.second, 2);
}

// The numbers of `text` separated by any of `separators`; false for anything else.
bool SplitNumbers(std::u16string_view text, std::u16string_view separators,
                  std::vector<int>* numbers, std::vector<size_t>* widths) {
  size_t i = 0;
  while (i < text.size()) {
    size_t start = i;
    int value = 0;
    // At most five digits per number; a sixth digit is then not a separator, so "123456" is
    // rejected.
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9' && i - start < 5) {
      value = value * 10 + (text[i++] - u'0');
    }
    // Empty text, a leading separator, two separators in a row and a trailing separator all return
    // false.
    if (i == start) return false;
    numbers->push_back(value);
    widths->push_back(i - start);
    if (i == text.size()) break;
    if (separators.find(text[i]) == std::u16string_view::npos) return false;
    if (++i == text.size()) return false;
  }
  return !numbers->empty();
}

// Day, month, year in the order of the short date format.
void FieldOrder(const std::string& format, int order[3]) {
  // A letter missing from the format has position npos and sorts last. For "M/d/yyyy" the order is
  // month, day, year: {1, 0, 2}.
  size_t d = format.find('d'), m = format.find('M'), y = format.find('y');
  struct Field {
    size_t position;
    int which;  // 0 day, 1 month, 2 year
  } fields[] = {{d, 0}, {m, 1}, {y, 2}};
  std::sort(std::begin(fields), std::end(fields),
            [](const Field& a, const Field& b) { return a.position < b.position; });
  for (int k = 0; k < 3; ++k) order[k] = fields[k].which;
}

bool ParseDatePart(std::u16string_view text, const Locale& locale, int* year, int* month,
                   int* day) {
  std::vector<int> numbers;
  std::vector<size_t> widths;
  if (!SplitNumbers(text, u"/-.", &numbers, &widths) || numbers.size() != 3) return false;
  int value[3];
  // A four-digit first number means year-month-day whatever the locale, as in 2021-03-05.
  if (widths[0] == 4) {
    value[2] = numbers[0], value[1] = numbers[1], value[0] = numbers[2];
  } else {
    int order[3];
    FieldOrder(locale.short_date_format, order);
    for (int k = 0; k < 3; ++k) value[order[k]] = numbers[static_cast<size_t>(k)];
    // A year written with one or two digits goes to the 2000s below 30 and to the 1900s otherwise:
    // 29 is 2029 and 30 is 1930. A three-digit year is kept as written.
    if (widths[static_cast<size_t>(std::find(order, order + 3, 2) - order)] <= 2) {
      value[2] += value[2] < 30 ? 2000 : 1900;
    }
  }
  *day = value[0], *month = value[1], *year = value[2];
  if (*month < 1 || *month > 12 || *day < 1 || *day > 31 || *year < 100) return false;
  // A year above 9999 raises kErrOverflow from MakeDate here rather than returning false.
  DateParts check = SplitDate(MakeDate(*year, *month, *day));
  return check.day == *day;  // 31/04 would carry into May
}

bool ParseTimePart(std::u16string_view text, int* hour, int* minute, int* second) {
  std::vector<int> numbers;
  std::vector<size_t> widths;
  if (!SplitNumbers(text, u":", &numbers, &widths) || numbers.size() < 2 || numbers.size() > 3) {
    return false;
  }
  *hour = numbers[0], *minute = numbers[1], *second = numbers.size() == 3 ? numbers[2] : 0;
  return *hour < 24 && *minute < 60 && *second < 60;
}

}  // namespace

Locale UserLocale() {
  Locale locale;
  locale.short_date_format = platform::LoadSettings()->short_date_format;
  return locale;
}

std::u16string FormatDate(Date value, const Locale& locale) {
  DateParts parts = SplitDate(value);
  // Day zero, 1899-12-30, stands for a time without a date: 0.5 prints as "12:00:00".
  bool has_time = parts.hour != 0 || parts.minute != 0 || parts.second != 0;
  bool day_zero = parts.year == 1899 && parts.month == 12 && parts.day == 30;
  if (day_zero && has_time) return FormatTime(parts);
  std::u16string text = FormatShortDate(parts, locale.short_date_format);
  return has_time ? text + u" " + FormatTime(parts) : text;
}

Date ParseDate(std::u16string_view text, const Locale& locale) {
  while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == u' ') text.remove_suffix(1);
  // Only the first blank splits date from time; further blanks before the time are dropped, and
  // any blank inside the time makes it invalid.
  size_t blank = text.find(u' ');
  std::u16string_view date_text = text.substr(0, blank);
  std::u16string_view time_text =
      blank == std::u16string_view::npos ? std::u16string_view() : text.substr(blank + 1);
  while (!time_text.empty() && time_text.front() == u' ') time_text.remove_prefix(1);
  // Defaults are day zero at midnight, so "06:00" alone gives 0.25 and a date alone gives a whole
  // number.
  int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
  // Text with no blank is a time only when it contains a colon; otherwise it must be a date.
  bool time_only = time_text.empty() && date_text.find(u':') != std::u16string_view::npos;
  if (time_only) {
    if (!ParseTimePart(date_text, &hour, &minute, &second)) RaiseError(kErrTypeMismatch);
  } else {
    if (!ParseDatePart(date_text, locale, &year, &month, &day)) RaiseError(kErrTypeMismatch);
    if (!time_text.empty() && !ParseTimePart(time_text, &hour, &minute, &second)) {
      RaiseError(kErrTypeMismatch);
    }
  }
  return MakeDate(year, month, day, hour, minute, second);
}

}  // namespace vexa::automation
