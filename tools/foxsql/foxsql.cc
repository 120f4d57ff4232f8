/*
 * Runs SQL statements given on the command line against a folder of free tables and renders the
 * results as text. RunFoxSql first checks the arguments and maps the folder to a host path, then
 * opens the database once and executes the statements in order. Each query result goes through
 * FormatTable, which turns every value into text with ValueText and pads the columns. Any other
 * statement adds a count line. The first engine error ends the loop with exit code 1, and the
 * output of the statements that already ran is kept.
 */
#include "foxsql.h"

#include <cstdio>
#include <optional>

#include "foxtable/database.h"
#include "foxtable/error.h"
#include "platform/fs/windows_path.h"

namespace vexa::tools {
namespace {

using foxtable::Value;
using foxtable::ValueKind;

constexpr char kUsage[] = "usage: foxsql FOLDER STATEMENT [STATEMENT ...]\n";

std::string WithoutTrailingBlanks(std::string text) {
  // find_last_not_of returns npos for empty or all-blank text, and npos + 1 wraps to 0, so the
  // whole string is erased and the result is "".
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string TwoDigits(int n) {
  // Pads to two digits for dates and times, e.g. 7 becomes "07" while 12 stays "12".
  return (n < 10 ? "0" : "") + std::to_string(n);
}

std::string DateText(int32_t julian_day) {
  // Julian day 0 is treated as the empty date and prints nothing, which is why blank date cells
  // show as empty columns.
  if (julian_day == 0) return "";
  int year = 0, month = 0, day = 0;
  foxtable::CivilDate(julian_day, &year, &month, &day);
  return std::to_string(year) + "-" + TwoDigits(month) + "-" + TwoDigits(day);
}

std::string NumberText(double number) {
  char buffer[40];
  // %.15g prints at most 15 significant digits and drops trailing zeros, so -1.5 prints "-1.5" and
  // 0 prints "0".
  std::snprintf(buffer, sizeof buffer, "%.15g", number);
  return buffer;
}

std::string CurrencyText(int64_t scaled) {
  std::string sign = scaled < 0 ? "-" : "";
  // The value is negated in unsigned arithmetic, where 0 - x wraps, so even the most negative
  // int64 gets its true magnitude.
  uint64_t magnitude = scaled < 0 ? 0 - static_cast<uint64_t>(scaled) : scaled;
  std::string fraction = std::to_string(magnitude % 10000);
  // Currency is stored scaled by 10000, and the fraction is left-padded to four digits: 125000
  // gives "12.5000", and -50 gives "-0.0050".
  return sign + std::to_string(magnitude / 10000) + "." + std::string(4 - fraction.size(), '0') +
         fraction;
}

std::string ValueText(const Value& value) {
  switch (value.kind()) {
    case ValueKind::kNull:
      return ".NULL.";
    case ValueKind::kText:
    case ValueKind::kBinary:
      return WithoutTrailingBlanks(value.ToUtf8());
    case ValueKind::kInteger:
      return std::to_string(value.integer());
    case ValueKind::kNumber:
      return NumberText(value.number());
    case ValueKind::kCurrency:
      return CurrencyText(value.currency());
    case ValueKind::kDate:
      return DateText(value.julian_day());
    case ValueKind::kDateTime: {
      if (value.julian_day() == 0 && value.milliseconds() == 0) return "";  // empty
      // Milliseconds into the day become h:m:s, e.g. 36307000 ms is 36307 s, which prints as
      // 10:05:07.
      int seconds = value.milliseconds() / 1000;
      return DateText(value.julian_day()) + " " + TwoDigits(seconds / 3600) + ":" +
             TwoDigits(seconds / 60 % 60) + ":" + TwoDigits(seconds % 60);
    }
    case ValueKind::kLogical:
      return value.logical() ? ".T." : ".F.";
  }
  return "";
}

// The number of characters of UTF-8 text, for lining up columns.
size_t Width(const std::string& text) {
  size_t n = 0;
  // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so "Hà Tây" is 7 bytes but
  // 6 characters wide.
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

std::string FormatTable(const foxtable::Result& result) {
  // Row 0 holds the column names, so the header is measured and padded like the data rows.
  std::vector<std::vector<std::string>> lines(1);
  for (const auto& column : result.columns) lines[0].push_back(column.name);
  for (const auto& row : result.rows) {
    lines.emplace_back();
    for (const auto& value : row) lines.back().push_back(ValueText(value));
  }
  std::vector<size_t> widths(result.columns.size(), 0);
  for (const auto& line : lines) {
    for (size_t i = 0; i < line.size() && i < widths.size(); ++i) {
      widths[i] = std::max(widths[i], Width(line[i]));
    }
  }
  std::string out;
  for (const auto& line : lines) {
    std::string text;
    for (size_t i = 0; i < line.size(); ++i) {
      if (i > 0) text += "  ";
      text += line[i];
      // The last cell is not padded, so no line ends in blanks.
      if (i + 1 < line.size()) text += std::string(widths[i] - Width(line[i]), ' ');
    }
    out += text + "\n";
  }
  return out;
}

}  // namespace

FoxSqlResult RunFoxSql(const std::vector<std::string>& arguments) {
  // At least a folder and one statement are required; otherwise the result is the usage text with
  // exit code 2.
  if (arguments.size() < 2) return {2, "", kUsage};
  std::optional<std::string> folder = platform::ToHostPath(arguments[0]);
  if (!folder) return {1, "", "foxsql: no drive or share for the folder " + arguments[0] + "\n"};
  FoxSqlResult result;
  try {
    foxtable::Database database = foxtable::Database::Open(*folder);
    for (size_t i = 1; i < arguments.size(); ++i) {
      foxtable::Result run = database.Execute(arguments[i]);
      // A non-query prints its affected-record count; the tests show CREATE TABLE reporting "0
      // rows affected".
      result.out += run.is_query ? FormatTable(run)
                                 : std::to_string(run.records_affected) + " rows affected\n";
    }
  } catch (const foxtable::Error& error) {
    result.exit_code = 1;
    result.err = std::string("foxsql: ") + error.what() + "\n";
  }
  return result;
}

}  // namespace vexa::tools
