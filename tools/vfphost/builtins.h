// The built-in functions: CREATEOBJECT, VARTYPE, ISNULL, EMPTY, LEN, ALLTRIM, LTRIM, RTRIM,
// TRIM, UPPER, LOWER, SUBSTR, LEFT, RIGHT, AT, STR, VAL, TRANSFORM, CHR, ASC, SPACE,
// REPLICATE, STRTRAN, IIF, INT, ROUND, ABS, MOD, MAX, MIN, RGB, FULLPATH, GETENV, SECONDS, INKEY,
// MESSAGEBOX, EXECSCRIPT, EVENTHANDLER, PCOUNT.
//
// Each takes its arguments by value, already evaluated (IIF evaluates both branches). A
// wrong number or type of arguments is error 11.
#pragma once

#include <span>
#include <string_view>

#include "automation/variant.h"

namespace vexa::vfphost {

class Interpreter;

using BuiltinFunction = automation::Variant (*)(Interpreter&, std::span<automation::Variant>);

struct Builtin {
  const char* name;
  int min_args;
  int max_args;
  BuiltinFunction function;
};

// The built-in function `name` (any case), or null.
const Builtin* FindBuiltin(std::string_view name);

}  // namespace vexa::vfphost
