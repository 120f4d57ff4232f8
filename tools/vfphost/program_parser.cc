/*
 * Turns script text into a Program. ParseProgram splits the text into source lines and tokenizes
 * each into a Line, keeping lexer errors instead of throwing them. It then cuts the lines at
 * PROCEDURE/FUNCTION and ENDPROC/ENDFUNC into a main section and procedure sections. Each section
 * goes through a BlockReader, which walks its lines with a single index, recurses for IF, DO
 * WHILE, FOR, DO CASE and TRY, and stops at the closing words listed in kEnders. Structure errors
 * throw at once with the line attached, while errors inside one statement are stored in that
 * statement and reading goes on.
 */
#include <cctype>
#include <initializer_list>

#include "platform/text/ascii.h"
#include "program.h"
#include "script_error.h"
#include "source_lines.h"

namespace vexa::vfphost {
namespace {

using Kind = Statement::Kind;

// Deeper nesting of blocks than this is refused instead of exhausting the stack.
constexpr int kMaxBlockDepth = 100;

// Words that close or divide a block, with the block that owns them.
struct Ender {
  // The closing or dividing command word in full.
  const char* word;
  // The block command that owns the word, used in messages such as "ENDIF without IF".
  const char* opener;
};
// Words are matched through MatchesKeyword, so abbreviations such as ENDI for ENDIF count too, and
// the first entry that matches wins.
constexpr Ender kEnders[] = {
    {"ELSE", "IF"},   {"ENDIF", "IF"},     {"ENDDO", "DO WHILE"},    {"ENDFOR", "FOR"},
    {"NEXT", "FOR"},  {"CASE", "DO CASE"}, {"OTHERWISE", "DO CASE"}, {"ENDCASE", "DO CASE"},
    {"CATCH", "TRY"}, {"FINALLY", "TRY"},  {"ENDTRY", "TRY"},
};

[[noreturn]] void StructureError(const SourceLine& line, const std::string& what,
                                 bool incomplete = false) {
  // The message and the place both carry the line number and code. incomplete marks a block left
  // open at the end of the text, as opposed to a misplaced word.
  ScriptError error(kErrSyntax, "Syntax error: " + what + " (line " + std::to_string(line.number) +
                                    ": " + line.code + ").");
  // Setting a place also makes ReadStatement rethrow the error instead of storing it in the
  // statement.
  error.SetPlace(line.number, line.code, "");
  if (incomplete) error.set_incomplete();
  throw error;
}

// A line with its tokens; a line that cannot be split into tokens keeps its first word and
// the error.
struct Line {
  const SourceLine* source = nullptr;
  std::vector<Token> tokens;
  int lex_error = 0;
  std::string lex_message;

  // The command word in upper case, "" when the line starts with no word or assigns to it.
  std::string Word(size_t index = 0) const {
    // At index 0 this returns "" when the second token is "=", so a line such as "if = 5" is read
    // as an assignment, not as an IF.
    if (index >= tokens.size() || tokens[index].kind != TokenKind::kIdentifier) return "";
    if (index == 0 && tokens.size() > 1 && tokens[1].Is("=")) return "";
    return platform::AsciiUpper(tokens[index].text);
  }
};

Line MakeLine(const SourceLine& source) {
  Line line;
  line.source = &source;
  try {
    line.tokens = Tokenize(source.code);
  } catch (const ScriptError& error) {
    // On a lexer error, the leading run of letters, digits and underscores is kept as an
    // identifier so that block words such as IF or ENDIF are still recognised on that line;
    // without such a run only a kEnd token remains.
    line.lex_error = error.number();
    line.lex_message = error.message();
    size_t end = 0;
    while (end < source.code.size() &&
           (std::isalnum(static_cast<unsigned char>(source.code[end])) || source.code[end] == '_'))
      ++end;
    Token word;
    word.kind = end > 0 ? TokenKind::kIdentifier : TokenKind::kEnd;
    word.text = source.code.substr(0, end);
    line.tokens.push_back(word);
    // Token{} defaults to kEnd, so the list ends the way Tokenize would end it.
    if (end > 0) line.tokens.push_back(Token{});
  }
  return line;
}

const Ender* FindEnder(const Line& line) {
  // A call or member access (Other(), Next.x) is no block word.
  if (line.tokens.size() > 1 && (line.tokens[1].Is("(") || line.tokens[1].Is("."))) return nullptr;
  std::string word = line.Word();
  if (word.empty()) return nullptr;
  for (const Ender& ender : kEnders) {
    if (MatchesKeyword(word, ender.word)) return &ender;
  }
  return nullptr;
}

// The identifiers of "a, b AS Integer, c" from `start`.
std::vector<std::string> ReadNames(ExpressionParser& parser) {
  std::vector<std::string> names;
  do {
    if (parser.Peek().kind != TokenKind::kIdentifier) parser.Expect("name");
    names.push_back(parser.Peek().text);
    parser.Skip();
    // After each name an AS clause is skipped as two tokens (AS and the type), and OF skips two
    // more, so "x AS Integer" keeps only x.
    if (parser.Peek().IsWord("AS")) {
      parser.Skip();
      parser.Skip();
      if (parser.Peek().IsWord("OF")) {
        parser.Skip();
        parser.Skip();
      }
    }
  } while (parser.Accept(","));
  // The list must end the line; anything after it raises.
  parser.ExpectEnd();
  return names;
}

class BlockReader {
 public:
  explicit BlockReader(std::vector<Line> lines) : lines_(std::move(lines)) {}

  // Reads statements up to a line that ends the block (one of `enders`, not taken) or the
  // end of the lines.
  Block ReadBlock(std::initializer_list<const char*> enders, const Line* opener, int depth) {
    // Depth is checked on entry, so nesting past kMaxBlockDepth fails at the opener line. opener
    // is non-null here because only the top-level call, at depth 0, passes null.
    if (depth > kMaxBlockDepth) StructureError(*opener->source, "blocks nested too deeply");
    Block block;
    while (index_ < lines_.size()) {
      const Line& line = lines_[index_];
      // An ender this block does not expect is a structure error, e.g. ENDDO inside an IF block
      // reports "ENDDO without DO WHILE". An expected ender is left unconsumed for the caller.
      if (const Ender* ender = FindEnder(line)) {
        for (const char* mine : enders) {
          if (std::string_view(ender->word) == mine) return block;
        }
        StructureError(*line.source, line.Word() + " without " + ender->opener);
      }
      block.push_back(ReadStatement(depth));
    }
    // The last listed ender is the block's final closing word, so an IF that reaches the end of
    // the lines reports "IF has no ENDIF", marked incomplete.
    if (opener != nullptr) {
      StructureError(*opener->source, opener->Word() + " has no " + *(enders.end() - 1),
                     /*incomplete=*/true);
    }
    return block;
  }

  bool AtEnd() const { return index_ >= lines_.size(); }

 private:
  // The ender at the current line, or "" at the end of the lines.
  std::string CurrentEnder() const {
    if (index_ >= lines_.size()) return "";
    const Ender* ender = FindEnder(lines_[index_]);
    return ender != nullptr ? ender->word : "";
  }

  Statement ReadStatement(int depth) {
    // index_ moves past the header before anything else is read, so each block reader starts at
    // the line after its header.
    const Line& line = lines_[index_++];
    Statement statement;
    statement.line = line.source->number;
    statement.text = line.source->code;
    std::string word = line.Word();
    std::string second = line.Word(1);
    try {
      // Block commands are recognised before the lexer error check, so their blocks are still
      // consumed and the nesting stays correct even when the header line failed to tokenize.
      if (word == "IF") return ReadIf(line, std::move(statement), depth);
      if (word == "DO" && second == "WHILE") return ReadWhile(line, std::move(statement), depth);
      if (word == "DO" && second == "CASE") return ReadCase(line, std::move(statement), depth);
      if (word == "FOR") return ReadFor(line, std::move(statement), depth);
      if (word == "TRY") return ReadTry(line, std::move(statement), depth);
      if (line.lex_error != 0) throw ScriptError(line.lex_error, line.lex_message);
      ReadSimple(line, statement);
    } catch (const ScriptError& error) {
      // Structure errors, which are incomplete or carry a place, abort the whole text. Any other
      // error goes into the statement's error_number and error_message, and reading continues with
      // the next line.
      if (error.incomplete() || error.HasPlace()) throw;
      statement.error_number = error.number();
      statement.error_message = error.message();
    }
    return statement;
  }

  // Parses a block header's expression, keeping its error for run time.
  static ExprPtr HeaderExpression(const Line& line, size_t start, Statement& statement) {
    try {
      // A lexer error is rethrown so it is recorded like a parse error; the header then gets a
      // null expression.
      if (line.lex_error != 0) throw ScriptError(line.lex_error, line.lex_message);
      ExpressionParser parser(line.tokens, start);
      ExprPtr expr = parser.Parse();
      parser.ExpectEnd();
      return expr;
    } catch (const ScriptError& error) {
      statement.error_number = error.number();
      statement.error_message = error.message();
      return nullptr;
    }
  }

  Statement ReadIf(const Line& line, Statement statement, int depth) {
    statement.kind = Kind::kIf;
    // The IF condition starts at token 1; DO WHILE below starts at token 2 because its header is
    // two words.
    statement.exprs.push_back(HeaderExpression(line, 1, statement));
    statement.blocks.push_back(ReadBlock({"ELSE", "ENDIF"}, &line, depth + 1));
    // ELSE is consumed here. Without it an empty else block is added, so blocks always has two
    // entries.
    if (CurrentEnder() == "ELSE") {
      ++index_;
      statement.blocks.push_back(ReadBlock({"ENDIF"}, &line, depth + 1));
    } else {
      statement.blocks.emplace_back();
    }
    // ReadBlock leaves the ender unconsumed and throws instead of returning at the end of the
    // lines, so the current line is always ENDIF here.
    ++index_;  // ENDIF
    return statement;
  }

  Statement ReadWhile(const Line& line, Statement statement, int depth) {
    statement.kind = Kind::kWhile;
    statement.exprs.push_back(HeaderExpression(line, 2, statement));
    statement.blocks.push_back(ReadBlock({"ENDDO"}, &line, depth + 1));
    ++index_;
    return statement;
  }

  Statement ReadCase(const Line& line, Statement statement, int depth) {
    statement.kind = Kind::kCase;
    // DO, CASE and the kEnd token make three; more tokens mean text after DO CASE. The error is
    // stored, and the cases are still read.
    if (line.tokens.size() > 3) {
      statement.error_number = kErrSyntax;
      statement.error_message = "Syntax error: DO CASE takes nothing more.";
    }
    Block before = ReadBlock({"CASE", "OTHERWISE", "ENDCASE"}, &line, depth + 1);
    // Statements between DO CASE and the first CASE are a structure error for the whole text, not
    // a stored one.
    if (!before.empty()) StructureError(*line.source, "statements before the first CASE");
    while (CurrentEnder() == "CASE") {
      const Line& case_line = lines_[index_++];
      // Every CASE condition records its error into the one DO CASE statement, so a later failing
      // CASE overwrites an earlier message.
      ExprPtr condition = HeaderExpression(case_line, 1, statement);
      statement.exprs.push_back(std::move(condition));
      // Each case block is read with the DO CASE line as opener, so a missing end reports "DO CASE
      // has no ENDCASE".
      statement.blocks.push_back(ReadBlock({"CASE", "OTHERWISE", "ENDCASE"}, &line, depth + 1));
    }
    if (CurrentEnder() == "OTHERWISE") {
      ++index_;
      // Without OTHERWISE, blocks and exprs have the same length.
      statement.blocks.push_back(ReadBlock({"ENDCASE"}, &line, depth + 1));
    }
    ++index_;
    return statement;
  }

  Statement ReadFor(const Line& line, Statement statement, int depth) {
    statement.kind = Kind::kFor;
    // A malformed FOR header is stored, not thrown, and the body is still read so the block
    // structure stays intact.
    try {
      if (line.lex_error != 0) throw ScriptError(line.lex_error, line.lex_message);
      ExpressionParser parser(line.tokens, 1);
      if (parser.Peek().kind != TokenKind::kIdentifier) parser.Expect("name");
      statement.names.push_back(parser.Peek().text);
      parser.Skip();
      parser.Expect("=");
      // exprs holds the start, the end and an optional step, in that order.
      statement.exprs.push_back(parser.Parse());
      if (!parser.Peek().IsWord("TO")) parser.Expect("TO");
      parser.Skip();
      statement.exprs.push_back(parser.Parse());
      if (parser.Peek().IsWord("STEP")) {
        parser.Skip();
        statement.exprs.push_back(parser.Parse());
      }
      parser.ExpectEnd();
    } catch (const ScriptError& error) {
      statement.error_number = error.number();
      statement.error_message = error.message();
    }
    statement.blocks.push_back(ReadBlock({"ENDFOR", "NEXT"}, &line, depth + 1));
    ++index_;
    return statement;
  }

  Statement ReadTry(const Line& line, Statement statement, int depth) {
    statement.kind = Kind::kTry;
    // All three blocks exist even without CATCH or FINALLY; flag tells an empty CATCH apart from
    // no CATCH.
    statement.blocks.resize(3);
    statement.blocks[0] = ReadBlock({"CATCH", "FINALLY", "ENDTRY"}, &line, depth + 1);
    if (CurrentEnder() == "CATCH") {
      const Line& catch_line = lines_[index_++];
      statement.flag = true;  // has a CATCH
      ExpressionParser parser(catch_line.tokens, 1);
      if (parser.Peek().IsWord("TO")) {
        parser.Skip();
        if (parser.Peek().kind != TokenKind::kIdentifier) {
          // Unlike statement errors, a malformed CATCH line is a structure error thrown for the
          // whole text.
          StructureError(*catch_line.source, "CATCH TO needs a variable name");
        }
        statement.names.push_back(parser.Peek().text);
        parser.Skip();
      }
      if (!parser.AtEnd()) StructureError(*catch_line.source, "only CATCH [TO name] is supported");
      statement.blocks[1] = ReadBlock({"FINALLY", "ENDTRY"}, &line, depth + 1);
    }
    if (CurrentEnder() == "FINALLY") {
      ++index_;
      statement.blocks[2] = ReadBlock({"ENDTRY"}, &line, depth + 1);
    }
    // Consumes ENDTRY, which ReadBlock left in place.
    ++index_;
    return statement;
  }

  static void ReadSimple(const Line& line, Statement& statement);

  std::vector<Line> lines_;
  size_t index_ = 0;
};

// The raw text of the tokens from `first` up to (not including) `last`.
std::string RawText(const Line& line, size_t first, size_t last) {
  // Slices the source between token positions instead of joining token texts, so DO main.prg gives
  // do_name "main.prg" although it lexes as three tokens.
  size_t begin = line.tokens[first].position;
  // When last is past the list or is the kEnd token, the slice runs to the end of the line, and
  // the trailing blanks are trimmed below.
  size_t end = last < line.tokens.size() && line.tokens[last].kind != TokenKind::kEnd
                   ? line.tokens[last].position
                   : line.source->code.size();
  std::string text = line.source->code.substr(begin, end - begin);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  return text;
}

void ReadDo(const Line& line, Statement& statement) {
  statement.kind = Kind::kDo;
  ExpressionParser parser(line.tokens, 1);
  // DO (expr): the name is evaluated at run time.
  if (parser.Peek().Is("(")) {
    statement.exprs.push_back(parser.ParseDesignator());
  } else {
    size_t first = parser.position();
    // Without parentheses, every token up to WITH or IN belongs to the name.
    while (!parser.AtEnd() && !parser.Peek().IsWord("WITH") && !parser.Peek().IsWord("IN"))
      parser.Skip();
    if (parser.position() == first) parser.Expect("name");
    statement.do_name = RawText(line, first, parser.position());
  }
  if (parser.Peek().IsWord("WITH")) {
    parser.Skip();
    do {
      statement.with_args.push_back(parser.ParseArgument());
    } while (parser.Accept(","));
  }
  if (parser.Peek().IsWord("IN")) {
    parser.Skip();
    if (parser.Peek().Is("(")) {
      statement.in_expr = parser.ParseDesignator();
    } else {
      size_t first = parser.position();
      while (!parser.AtEnd()) parser.Skip();
      if (parser.position() == first) parser.Expect("name");
      statement.in_name = RawText(line, first, parser.position());
    }
  }
  parser.ExpectEnd();
}

void ReadWait(const Line& line, Statement& statement) {
  statement.kind = Kind::kWait;
  // Slot 0 holds the TIMEOUT expression and slot 1 the message; either stays null when absent.
  statement.exprs.resize(2);  // timeout, message
  ExpressionParser parser(line.tokens, 1);
  if (parser.Peek().IsWord("WINDOW")) parser.Skip();
  auto is_option = [&] {
    const Token& token = parser.Peek();
    return token.IsWord("TIMEOUT") || token.IsWord("NOWAIT") || token.IsWord("CLEAR") ||
           token.IsWord("NOCLEAR");
  };
  // The message is the expression before the first option word.
  if (!parser.AtEnd() && !is_option()) statement.exprs[1] = parser.Parse();
  while (!parser.AtEnd()) {
    // A word after the message that is none of the four options is reported as an expected
    // TIMEOUT; NOWAIT, CLEAR and NOCLEAR are skipped without a value.
    if (!is_option()) parser.Expect("TIMEOUT");
    bool timeout = parser.Peek().IsWord("TIMEOUT");
    parser.Skip();
    if (timeout) statement.exprs[0] = parser.Parse();
  }
}

void ReadAssignmentOrCall(const Line& line, Statement& statement) {
  ExpressionParser parser(line.tokens);
  ExprPtr target;
  try {
    target = parser.ParseDesignator();
  } catch (const ScriptError&) {
    // A line that does not start with a designator is reported as an unknown command, not as a
    // parse error.
    Fail(kErrUnknownCommand, "Unrecognized command verb: " + line.source->code);
  }
  if (parser.Accept("=")) {
    // Only variables and members can be assigned, so f() = 1 fails.
    if (target->kind != Expr::Kind::kVariable && target->kind != Expr::Kind::kMember) {
      Fail(kErrSyntax, "Syntax error: cannot assign to this.");
    }
    statement.kind = Kind::kAssign;
    statement.target = std::move(target);
    statement.exprs.push_back(parser.Parse());
    parser.ExpectEnd();
    return;
  }
  // Without "=", the line must be a single call such as obj.Run(); a bare name or trailing text is
  // an unknown command.
  bool call = target->kind == Expr::Kind::kCall || target->kind == Expr::Kind::kMethodCall;
  if (!call || !parser.AtEnd()) {
    Fail(kErrUnknownCommand, "Unrecognized command verb: " + line.source->code);
  }
  statement.kind = Kind::kExpression;
  statement.exprs.push_back(std::move(target));
}

void BlockReader::ReadSimple(const Line& line, Statement& statement) {
  const Token& first = line.tokens[0];
  std::string word = line.Word();
  ExpressionParser parser(line.tokens, 1);
  if (first.Is("?") || first.Is("??")) {
    statement.kind = Kind::kPrint;
    statement.flag = first.Is("??");
    if (!parser.AtEnd()) {
      do {
        statement.exprs.push_back(parser.Parse());
      } while (parser.Accept(","));
    }
  } else if (first.Is("=")) {
    // "= expr" evaluates the expression and drops its value.
    statement.kind = Kind::kExpression;
    statement.exprs.push_back(parser.Parse());
  } else if (word.empty()) {
    // word is empty for a line with no leading word or one such as "x = 1".
    ReadAssignmentOrCall(line, statement);
    return;
  } else if (MatchesKeyword(word, "SET") || MatchesKeyword(word, "CLEAR")) {
    // The rest of a SET or CLEAR line is not parsed at all.
    statement.kind = Kind::kIgnored;
    return;
  } else if (MatchesKeyword(word, "LOCAL") || MatchesKeyword(word, "PRIVATE") ||
             MatchesKeyword(word, "PUBLIC") || MatchesKeyword(word, "PARAMETERS") ||
             MatchesKeyword(word, "LPARAMETERS") || MatchesKeyword(word, "RELEASE")) {
    // LPARAMETERS matches none of the earlier keywords, so it lands in kParameters with flag set.
    statement.kind = MatchesKeyword(word, "LOCAL")     ? Kind::kLocal
                     : MatchesKeyword(word, "PRIVATE") ? Kind::kPrivate
                     : MatchesKeyword(word, "PUBLIC")  ? Kind::kPublic
                     : MatchesKeyword(word, "RELEASE") ? Kind::kRelease
                                                       : Kind::kParameters;
    statement.flag = MatchesKeyword(word, "LPARAMETERS");
    try {
      statement.names = ReadNames(parser);
    } catch (const ScriptError&) {
      // A malformed name list is reported as an unknown command, like an unrecognised line.
      Fail(kErrUnknownCommand, "Unrecognized command verb: " + line.source->code);
    }
    return;
  } else if (MatchesKeyword(word, "STORE")) {
    statement.kind = Kind::kStore;
    statement.exprs.push_back(parser.Parse());
    if (!parser.Peek().IsWord("TO")) parser.Expect("TO");
    parser.Skip();
    statement.names = ReadNames(parser);
    return;
  } else if (word == "EXIT" || word == "LOOP" || word == "QUIT") {
    statement.kind = word == "EXIT" ? Kind::kExit : word == "LOOP" ? Kind::kLoop : Kind::kQuit;
  } else if (MatchesKeyword(word, "DOEVENTS")) {
    statement.kind = Kind::kDoEvents;
    if (parser.Peek().IsWord("FORCE")) parser.Skip();
  } else if (MatchesKeyword(word, "RETURN")) {
    statement.kind = Kind::kReturn;
    if (!parser.AtEnd()) statement.exprs.push_back(parser.Parse());
  } else if (word == "WAIT") {
    ReadWait(line, statement);
    return;
  } else if (word == "DO") {
    ReadDo(line, statement);
    return;
  } else if (MatchesKeyword(word, "ERROR")) {
    statement.kind = Kind::kError;
    statement.exprs.push_back(parser.Parse());
  } else if (MatchesKeyword(word, "THROW")) {
    statement.kind = Kind::kThrow;
    if (!parser.AtEnd()) statement.exprs.push_back(parser.Parse());
  } else {
    // Any other leading word is tried as an assignment or call, e.g. x.y = 1 or Other().
    ReadAssignmentOrCall(line, statement);
    return;
  }
  // Statements that fall through to here must end the line.
  parser.ExpectEnd();
}

bool IsProcedureStart(const Line& line) {
  std::string word = line.Word();
  return !word.empty() && (MatchesKeyword(word, "PROCEDURE") || MatchesKeyword(word, "FUNCTION"));
}

bool IsProcedureEnd(const Line& line) {
  std::string word = line.Word();
  // ENDPROC may be shortened to four letters or more, but ENDFUNC must be written in full.
  return !word.empty() && (MatchesKeyword(word, "ENDPROC") || word == "ENDFUNC");
}

// Reads "PROCEDURE name [(a, b)]".
std::shared_ptr<Procedure> ReadProcedureHeader(const Line& line) {
  auto procedure = std::make_shared<Procedure>();
  ExpressionParser parser(line.tokens, 1);
  // A header line that failed to tokenize has no usable name, so it is a structure error.
  if (line.lex_error != 0 || parser.Peek().kind != TokenKind::kIdentifier) {
    StructureError(*line.source, "a procedure needs a name");
  }
  procedure->name = parser.Peek().text;
  parser.Skip();
  try {
    // Empty parentheses give no parameters.
    if (parser.Accept("(") && !parser.Accept(")")) {
      do {
        if (parser.Peek().kind != TokenKind::kIdentifier) parser.Expect("name");
        procedure->params.push_back(parser.Peek().text);
        parser.Skip();
      } while (parser.Accept(","));
      parser.Expect(")");
    }
    parser.ExpectEnd();
  } catch (const ScriptError&) {
    // Any error in the parameter list becomes a structure error naming the line.
    StructureError(*line.source, "malformed procedure header");
  }
  return procedure;
}

int DeclaredParams(const Procedure& procedure) {
  // Parameters in parentheses take priority; otherwise the first PARAMETERS statement at the top
  // level of the body counts, and ones inside nested blocks are not seen.
  if (!procedure.params.empty()) return static_cast<int>(procedure.params.size());
  for (const Statement& statement : procedure.body) {
    if (statement.kind == Kind::kParameters) return static_cast<int>(statement.names.size());
  }
  return 0;
}

}  // namespace

bool MatchesKeyword(std::string_view word, std::string_view keyword) {
  // Worked example: "PROC" matches PROCEDURE, being four letters and a prefix, "PRO" does not, and
  // "IF" matches only IF because short words must be the whole keyword. keyword must be upper
  // case, since only word is converted.
  if (word.size() > keyword.size() || (word.size() < 4 && word.size() != keyword.size()))
    return false;
  return platform::AsciiUpper(word) == keyword.substr(0, word.size());
}

std::unique_ptr<Program> ParseProgram(std::string_view text, std::string name) {
  auto program = std::make_unique<Program>();
  program->name = std::move(name);
  std::vector<SourceLine> sources = SplitLines(text);
  std::vector<Line> lines;
  lines.reserve(sources.size());
  for (const SourceLine& source : sources) lines.push_back(MakeLine(source));

  // Cut the lines into the main program and the procedures.
  size_t index = 0;
  // take_section stops at any procedure start or end and leaves index there, so the code below can
  // tell which one ended the section.
  auto take_section = [&](size_t begin) {
    std::vector<Line> section;
    size_t i = begin;
    while (i < lines.size() && !IsProcedureStart(lines[i]) && !IsProcedureEnd(lines[i]))
      section.push_back(lines[i++]);
    index = i;
    return section;
  };
  auto read_block = [](std::vector<Line> section) {
    BlockReader reader(std::move(section));
    return reader.ReadBlock({}, nullptr, 0);
  };
  program->main = read_block(take_section(0));
  // A procedure end before any procedure start is a structure error.
  if (index < lines.size() && IsProcedureEnd(lines[index])) {
    StructureError(*lines[index].source, lines[index].Word() + " without PROCEDURE");
  }
  while (index < lines.size()) {
    const Line& header = lines[index];
    std::shared_ptr<Procedure> procedure = ReadProcedureHeader(header);
    // A procedure without ENDPROC runs until the next PROCEDURE or FUNCTION or the end of the
    // text.
    procedure->body = read_block(take_section(index + 1));
    procedure->declared_params = DeclaredParams(*procedure);
    if (index < lines.size() && IsProcedureEnd(lines[index])) {
      ++index;
      // After ENDPROC only another procedure or the end of the text may follow; main-program code
      // cannot resume.
      if (index < lines.size() && !IsProcedureStart(lines[index])) {
        StructureError(*lines[index].source, "statements after the end of a procedure");
      }
    }
    // A later procedure with the same upper-case name replaces the earlier one in the map.
    program->procedures[platform::AsciiUpper(procedure->name)] = std::move(procedure);
  }
  return program;
}

}  // namespace vexa::vfphost
