/*
 * Publishes ExcelLib's six scriptable methods to the automation layer and routes each to a text
 * conversion or a sheet helper. The two sheet methods take the worksheet by reference and rewrite
 * its text cells in place. LastCell hands back the sheet's last used cell, InitUnicode returns the
 * conversion table's letters, and the two value methods convert one value.
 */
#include "runtime/excel/excel_lib.h"

#include "automation/conversion.h"
#include "runtime/excel/sheet_conversion.h"
#include "runtime/excel/tcvn3_table.h"

namespace vexa::runtime {
namespace {

using automation::Param;
using automation::Variant;
using automation::VarType;

// The conversion is a template argument, so one body serves both directions. The argument is first
// turned into its text form.
template <TextConversion convert>
Variant ConvertValue(ExcelLib&, std::span<Variant> args) {
  return Variant(convert(automation::ToString(args[0])));
}

template <TextConversion convert>
Variant ConvertSheet(ExcelLib&, std::span<Variant> args) {
  ConvertSheetText(args[0], convert);
  return Variant();
}

}  // namespace

automation::ClassInfo ExcelLib::Describe() {
  auto sheet = [](std::string name) { return Param(std::move(name), VarType::kDispatch).ByRef(); };
  return automation::ClassBuilder<ExcelLib>("ExcelLib")
      .Method("ABC2UnicodeSheet", VarType::kEmpty, {sheet("oSheet")}, &ConvertSheet<Abc2Unicode>)
      .Method("Unicode2ABCSheet", VarType::kEmpty, {sheet("oSheet")}, &ConvertSheet<Unicode2Abc>)
      .Method("LastCell", VarType::kDispatch, {sheet("ws")},
              [](ExcelLib&, std::span<Variant> args) { return LastCellOf(args[0]); })
      .Method("InitUnicode", VarType::kBstr, {},
              [](ExcelLib&, std::span<Variant>) { return Variant(UnicodeChars()); })
      .Method("ABC2Unicode", VarType::kVariant, {Param("inString", VarType::kVariant)},
              &ConvertValue<Abc2Unicode>)
      .Method("Unicode2ABC", VarType::kVariant, {Param("inString", VarType::kVariant)},
              &ConvertValue<Unicode2Abc>)
      .Build();
}

}  // namespace vexa::runtime
