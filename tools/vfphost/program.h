// Programs: the statements of a script text in their block structure, and its procedures.
//
// A text is read line by line (source_lines.h). The main program is every line before the
// first PROCEDURE or FUNCTION; each procedure runs to ENDPROC / ENDFUNC, the next PROCEDURE
// or FUNCTION, or the end of the text. Block commands (IF, DO WHILE, FOR, DO CASE, TRY) must
// be closed within their program or procedure: a text that leaves one open or closes one
// that is not open is refused as a whole with error 10, naming the line. A line that is not
// understood (an unknown command, a malformed expression) does not stop the reading: it
// becomes a statement that raises its error when it is reached, so that the lines before it
// run and the caller learns which line could not be run.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "expression.h"

namespace vexa::vfphost {

struct Statement;
using Block = std::vector<Statement>;

struct Statement {
  enum class Kind {
    kIgnored,     // SET ..., CLEAR ...: accepted and ignored
    kInvalid,     // raises `error_number` / `error_message` when reached
    kAssign,      // target = exprs[0]
    kStore,       // STORE exprs[0] TO names
    kPrint,       // ? exprs  (flag: ?? without a new line)
    kExpression,  // exprs[0] evaluated, its value dropped (a call)
    kLocal,       // LOCAL names
    kPrivate,     // PRIVATE names
    kPublic,      // PUBLIC names
    kParameters,  // PARAMETERS names (flag: LPARAMETERS)
    kRelease,     // RELEASE names
    kIf,          // IF exprs[0]: blocks[0] ELSE blocks[1]
    kWhile,       // DO WHILE exprs[0]: blocks[0]
    kFor,         // FOR names[0] = exprs[0] TO exprs[1] [STEP exprs[2]]: blocks[0]
    kCase,        // DO CASE: CASE exprs[i]: blocks[i]; OTHERWISE: blocks[exprs.size()]
    kTry,         // TRY blocks[0] CATCH [TO names[0]] blocks[1] FINALLY blocks[2]
    kExit,
    kLoop,
    kReturn,  // RETURN [exprs[0]]
    kQuit,
    kDoEvents,
    kWait,   // WAIT [WINDOW] [text] [TIMEOUT exprs[0]]
    kDo,     // DO name|(exprs[0]) [WITH args] [IN in_file|(in_expr)]
    kError,  // ERROR exprs[0]
    kThrow,  // THROW [exprs[0]]
  };
  Kind kind = Kind::kIgnored;
  int line = 0;
  std::string text;  // the line's code, for error reports

  std::vector<ExprPtr> exprs;
  std::vector<std::string> names;
  ExprPtr target;
  std::vector<Block> blocks;
  bool flag = false;

  // kDo: the procedure or file name when given as a word, else exprs[0] (the parenthesised
  // name); WITH arguments; IN file (`in_name` or `in_expr`).
  std::string do_name;
  std::vector<ExprPtr> with_args;
  std::string in_name;
  ExprPtr in_expr;

  // kInvalid
  int error_number = 0;
  std::string error_message;
};

struct Procedure {
  std::string name;                 // as written
  std::vector<std::string> params;  // FUNCTION name(a, b): local parameters
  int declared_params = 0;          // params, or the names of its first PARAMETERS statement
  Block body;
};

struct Program {
  std::string name;  // a file name, "EXECSCRIPT", or "" for standard input
  Block main;
  std::map<std::string, std::shared_ptr<const Procedure>> procedures;  // by upper-case name
};

// Reads `text` into a program named `name`. Throws ScriptError 10 for a broken block
// structure (marked incomplete when only closing lines are missing).
std::unique_ptr<Program> ParseProgram(std::string_view text, std::string name);

// True when `word` is `keyword` or a prefix of it of at least four letters, in any case (the
// way the FoxPro commands may be shortened).
bool MatchesKeyword(std::string_view word, std::string_view keyword);

}  // namespace vexa::vfphost
