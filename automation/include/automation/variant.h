// Variant: the tagged automation value.
//
// Types (with their automation numbers): Empty (0), Null (1), 16-bit integer (2), 32-bit
// integer (3), double (5), Currency (6: a 64-bit integer scaled by 10,000), Date (7: days
// since 1899-12-30, the fraction being the time of day), string (8: UTF-16), object (9: a
// Ref<Dispatch>, possibly none), error value (10: a failure code; "missing argument" is one),
// Boolean (11), array of variants with a lower bound (0x200C). A variant made with ByRef
// refers to a caller's variable instead of holding a value; it stays valid only while that
// variable lives, which is the length of a call.
//
// Reading a value of the wrong type with As...() is a programming error (std::bad_variant_
// access); conversions between types with the automation rules are in conversion.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "automation/dispatch.h"

namespace vexa::automation {

enum class VarType : uint16_t {
  kEmpty = 0,
  kNull = 1,
  kI2 = 2,
  kI4 = 3,
  kR8 = 5,
  kCurrency = 6,
  kDate = 7,
  kBstr = 8,
  kDispatch = 9,
  kError = 10,
  kBool = 11,
  kVariant = 12,  // in descriptions: any type
  kArray = 0x200C,
};

struct Currency {
  int64_t scaled = 0;  // the amount times 10,000
  friend bool operator==(Currency, Currency) = default;
};

struct Date {
  double days = 0;
  friend bool operator==(Date, Date) = default;
};

// The failure code carried by the "missing argument" error value.
inline constexpr int32_t kParamNotFound = static_cast<int32_t>(0x80020004);

struct VariantArray;

class Variant {
 public:
  Variant() = default;
  Variant(int16_t value) : value_(value) {}                          // NOLINT
  Variant(int32_t value) : value_(value) {}                          // NOLINT
  Variant(double value) : value_(value) {}                           // NOLINT
  Variant(bool value) : value_(value) {}                             // NOLINT
  Variant(Currency value) : value_(value) {}                         // NOLINT
  Variant(Date value) : value_(value) {}                             // NOLINT
  Variant(std::u16string value) : value_(std::move(value)) {}        // NOLINT
  Variant(const char16_t* value) : value_(std::u16string(value)) {}  // NOLINT
  Variant(Ref<Dispatch> value) : value_(std::move(value)) {}         // NOLINT
  template <typename T>
  Variant(Ref<T> value) : value_(Ref<Dispatch>(std::move(value))) {}  // NOLINT
  Variant(const char*) = delete;                                      // say u"..." for a string
  Variant(int64_t) = delete;                                          // say which integer type

  static Variant Null();
  static Variant Error(int32_t code);
  static Variant Missing() { return Error(kParamNotFound); }
  // An array of `elements` whose first index is `lower_bound`.
  static Variant Array(std::vector<Variant> elements, int32_t lower_bound = 0);
  // A reference to the caller's variable `target`.
  static Variant ByRef(Variant& target);

  // The type of the value (of the referred variable for a reference).
  VarType type() const;
  bool IsByRef() const { return std::holds_alternative<Variant*>(value_); }
  bool IsEmpty() const { return type() == VarType::kEmpty; }
  bool IsNull() const { return type() == VarType::kNull; }
  bool IsMissing() const;
  // The value itself: the referred variable for a reference, else *this.
  const Variant& Deref() const;
  Variant& Deref();

  int16_t AsI2() const { return std::get<int16_t>(Deref().value_); }
  int32_t AsI4() const { return std::get<int32_t>(Deref().value_); }
  double AsR8() const { return std::get<double>(Deref().value_); }
  bool AsBool() const { return std::get<bool>(Deref().value_); }
  Currency AsCurrency() const { return std::get<Currency>(Deref().value_); }
  Date AsDate() const { return std::get<Date>(Deref().value_); }
  const std::u16string& AsString() const { return std::get<std::u16string>(Deref().value_); }
  const Ref<Dispatch>& AsObject() const { return std::get<Ref<Dispatch>>(Deref().value_); }
  int32_t AsError() const { return std::get<ErrorCode>(Deref().value_).code; }
  const VariantArray& AsArray() const;
  // The array for changing; copied first when another variant shares it.
  VariantArray& MutableArray();

  // The run time's name of the type: "Empty", "Null", "Integer", "Long", "Double",
  // "Currency", "Date", "String", "Object" (or "Nothing"), "Error", "Boolean", "Variant()".
  std::u16string TypeName() const;

 private:
  struct NullTag {
    friend bool operator==(NullTag, NullTag) = default;
  };
  struct ErrorCode {
    int32_t code = 0;
    friend bool operator==(ErrorCode, ErrorCode) = default;
  };
  std::variant<std::monostate, NullTag, int16_t, int32_t, double, Currency, Date, std::u16string,
               Ref<Dispatch>, ErrorCode, bool, std::shared_ptr<VariantArray>, Variant*>
      value_;

  friend bool Identical(const Variant& a, const Variant& b);
};

struct VariantArray {
  int32_t lower_bound = 0;
  std::vector<Variant> elements;

  int32_t upper_bound() const { return lower_bound + static_cast<int32_t>(elements.size()) - 1; }
};

// Same type and same value (strings by every unit, objects by identity, arrays element by
// element); references compare by what they refer to.
bool Identical(const Variant& a, const Variant& b);

}  // namespace vexa::automation
