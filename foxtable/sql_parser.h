// Parses one statement: CREATE TABLE ... FREE, INSERT, SELECT ... WHERE ... ORDER BY,
// UPDATE and DELETE, with the expressions of the engine (comparisons, AND/OR/NOT, + - * /,
// the six string functions, literals, ? parameters and qualified column names).
#pragma once

#include <string_view>

#include "sql_ast.h"

namespace vexa::foxtable {

// Throws Error(kSyntax) naming the position of the first token that does not fit.
Statement ParseStatement(std::string_view sql);

}  // namespace vexa::foxtable
