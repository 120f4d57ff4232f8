/*
 * Builds a Statement from statement text by recursive descent over the token list from Tokenize.
 * Parse picks the statement kind from the first keyword and hands off to one method per kind.
 * Those methods share the token helpers and the expression chain, which runs from OR down to
 * primaries, each level calling the next tighter one. The cursor pos_ and the running ? count
 * parameters_ are the only state. Parameters are numbered in the order they appear in the text,
 * and the total goes into the statement. Every failure throws a syntax error naming the token
 * under the cursor.
 */
#include "sql_parser.h"

#include <cstdlib>

#include "foxtable/error.h"
#include "platform/text/ascii.h"
#include "sql_lexer.h"

namespace vexa::foxtable {
namespace {

bool SameWord(const std::string& a, const char* b) {
  return platform::EqualsIgnoreCase(a, b);
}

// Words that end an expression or a name list, so they are never taken as column names.
bool IsReserved(const std::string& word) {
  // ExpectName and the bare-alias test both check this list, so in 'FROM t WHERE x' the word WHERE
  // is never taken as the alias of t.
  static const char* kWords[] = {"SELECT", "FROM", "WHERE", "ORDER",  "BY",     "AND",
                                 "OR",     "NOT",  "SET",   "VALUES", "INTO",   "ASC",
                                 "DESC",   "AS",   "NULL",  "UPDATE", "DELETE", "INSERT"};
  for (const char* w : kWords) {
    if (SameWord(word, w)) return true;
  }
  return false;
}

class Parser {
 public:
  explicit Parser(std::string_view sql) : tokens_(Tokenize(sql)) {}

  Statement Parse() {
    Statement st;
    if (AcceptWord("SELECT")) {
      ParseSelect(&st);
    } else if (AcceptWord("INSERT")) {
      ParseInsert(&st);
    } else if (AcceptWord("UPDATE")) {
      ParseUpdate(&st);
    } else if (AcceptWord("DELETE")) {
      ParseDelete(&st);
    } else if (AcceptWord("CREATE")) {
      ParseCreate(&st);
    } else {
      Fail("expected SELECT, INSERT, UPDATE, DELETE or CREATE TABLE");
    }
    // A single trailing ';' is optional; any other leftover token is an error.
    AcceptSymbol(";");
    if (Peek().kind != TokenKind::kEnd) Fail("unexpected text after the statement");
    st.parameter_count = parameters_;
    return st;
  }

 private:
  const Token& Peek(size_t ahead = 0) const {
    // Clamps to the last token, which Tokenize makes kEnd, so looking past the end keeps returning
    // kEnd. Next likewise never moves past it.
    return tokens_[std::min(pos_ + ahead, tokens_.size() - 1)];
  }
  const Token& Next() {
    const Token& t = Peek();
    if (pos_ < tokens_.size() - 1) ++pos_;
    return t;
  }

  [[noreturn]] void Fail(const std::string& what) const {
    const Token& t = Peek();
    // Names the current token. A parameter token has no text, hence the '?' override below.
    std::string near = t.kind == TokenKind::kEnd ? "the end of the statement" : "'" + t.text + "'";
    if (t.kind == TokenKind::kParameter) near = "'?'";
    throw Error(ErrorCode::kSyntax, "Syntax error at position " + std::to_string(t.position + 1) +
                                        " near " + near + ": " + what);
  }

  bool IsWord(const char* word, size_t ahead = 0) const {
    const Token& t = Peek(ahead);
    return t.kind == TokenKind::kIdentifier && SameWord(t.text, word);
  }
  bool AcceptWord(const char* word) {
    if (!IsWord(word)) return false;
    Next();
    return true;
  }
  void ExpectWord(const char* word) {
    if (!AcceptWord(word)) Fail(std::string("expected ") + word);
  }
  bool IsSymbol(const char* symbol) const {
    return Peek().kind == TokenKind::kSymbol && Peek().text == symbol;
  }
  bool AcceptSymbol(const char* symbol) {
    if (!IsSymbol(symbol)) return false;
    Next();
    return true;
  }
  void ExpectSymbol(const char* symbol) {
    if (!AcceptSymbol(symbol)) Fail(std::string("expected '") + symbol + "'");
  }
  std::string ExpectName(const char* what) {
    if (Peek().kind != TokenKind::kIdentifier || IsReserved(Peek().text)) {
      Fail(std::string("expected ") + what);
    }
    return Next().text;
  }
  int ExpectInteger(const char* what) {
    // Six digits at most keeps atoi within int range (999999 is the largest accepted), and a dot
    // rejects a width such as '10.5'.
    if (Peek().kind != TokenKind::kNumber || Peek().text.find('.') != std::string::npos ||
        Peek().text.size() > 6) {
      Fail(std::string("expected ") + what);
    }
    return std::atoi(Next().text.c_str());
  }

  // name or qualifier.name
  void ParseColumnName(std::string* qualifier, std::string* name) {
    *name = ExpectName("a column name");
    // 'o.total' sets qualifier o and name total; a plain name leaves the qualifier untouched.
    if (AcceptSymbol(".")) {
      *qualifier = *name;
      *name = ExpectName("a column name after the dot");
    }
  }

  void ParseTableName(Statement* st) {
    st->table = ExpectName("a table name");
    if (AcceptWord("AS")) {
      st->alias = ExpectName("an alias");
    } else if (Peek().kind == TokenKind::kIdentifier && !IsReserved(Peek().text)) {
      // An alias may follow without AS: any non-reserved identifier after the table name is taken
      // as one.
      st->alias = Next().text;
    }
  }

  void ParseSelect(Statement* st) {
    st->kind = Statement::Kind::kSelect;
    if (AcceptSymbol("*")) {
      st->select_all = true;
    } else {
      do {
        SelectItem item;
        item.expr = ParseExpr();
        if (AcceptWord("AS")) item.alias = ExpectName("a column alias");
        st->items.push_back(std::move(item));
      } while (AcceptSymbol(","));
    }
    ExpectWord("FROM");
    ParseTableName(st);
    if (AcceptWord("WHERE")) st->where = ParseExpr();
    if (AcceptWord("ORDER")) {
      ExpectWord("BY");
      do {
        OrderItem item;
        // A bare number is an ordinal into the select list ('ORDER BY 2'). It is read with
        // ExpectInteger, so in '2+1' the '+1' stays unread and the statement then fails as
        // unexpected text.
        if (Peek().kind == TokenKind::kNumber) {
          item.ordinal = ExpectInteger("a column number");
        } else {
          item.expr = ParseExpr();
        }
        if (AcceptWord("DESC")) {
          item.descending = true;
        } else {
          AcceptWord("ASC");
        }
        st->order_by.push_back(std::move(item));
      } while (AcceptSymbol(","));
    }
  }

  void ParseInsert(Statement* st) {
    st->kind = Statement::Kind::kInsert;
    ExpectWord("INTO");
    st->table = ExpectName("a table name");
    if (AcceptSymbol("(")) {
      do {
        std::string qualifier, name;
        ParseColumnName(&qualifier, &name);
        // Only the column name is kept; a qualifier written before it is parsed and dropped.
        st->insert_columns.push_back(name);
      } while (AcceptSymbol(","));
      ExpectSymbol(")");
    }
    ExpectWord("VALUES");
    ExpectSymbol("(");
    do {
      st->values.push_back(ParseExpr());
    } while (AcceptSymbol(","));
    ExpectSymbol(")");
  }

  void ParseUpdate(Statement* st) {
    st->kind = Statement::Kind::kUpdate;
    ParseTableName(st);
    ExpectWord("SET");
    do {
      Assignment a;
      ParseColumnName(&a.qualifier, &a.column);
      ExpectSymbol("=");
      a.value = ParseExpr();
      st->assignments.push_back(std::move(a));
    } while (AcceptSymbol(","));
    if (AcceptWord("WHERE")) st->where = ParseExpr();
  }

  void ParseDelete(Statement* st) {
    st->kind = Statement::Kind::kDelete;
    ExpectWord("FROM");
    ParseTableName(st);
    if (AcceptWord("WHERE")) st->where = ParseExpr();
  }

  void ParseCreate(Statement* st) {
    st->kind = Statement::Kind::kCreateTable;
    ExpectWord("TABLE");
    st->table = ExpectName("a table name");
    // An optional FREE after the name is accepted and has no effect.
    AcceptWord("FREE");
    ExpectSymbol("(");
    do {
      st->columns.push_back(ParseColumnDef());
    } while (AcceptSymbol(","));
    ExpectSymbol(")");
  }

  ColumnDef ParseColumnDef() {
    ColumnDef def;
    def.name = ExpectName("a column name");
    // Type names are not checked against the reserved words, so any identifier may be tried here.
    if (Peek().kind != TokenKind::kIdentifier) Fail("expected a field type");
    std::string type = Next().text;
    struct TypeWord {
      const char* word;
      char type;
      int fixed_length;  // 0: the length is given in parentheses
    };
    static const TypeWord kTypes[] = {
        {"C", 'C', 0},       {"CHAR", 'C', 0},     {"CHARACTER", 'C', 0}, {"V", 'V', 0},
        {"VARCHAR", 'V', 0}, {"N", 'N', 0},        {"NUMERIC", 'N', 0},   {"F", 'F', 0},
        {"FLOAT", 'F', 0},   {"I", 'I', 4},        {"INT", 'I', 4},       {"INTEGER", 'I', 4},
        {"L", 'L', 1},       {"LOGICAL", 'L', 1},  {"D", 'D', 8},         {"DATE", 'D', 8},
        {"T", 'T', 8},       {"DATETIME", 'T', 8}, {"Y", 'Y', 8},         {"CURRENCY", 'Y', 8},
        {"B", 'B', 8},       {"DOUBLE", 'B', 8},   {"M", 'M', 4},         {"MEMO", 'M', 4},
    };
    const TypeWord* found = nullptr;
    for (const TypeWord& t : kTypes) {
      // No word appears twice in the table, so scanning on after a match still finds at most one.
      if (SameWord(type, t.word)) found = &t;
    }
    if (found == nullptr) Fail("unknown field type '" + type + "'");
    def.type = found->type;
    def.length = found->fixed_length;
    // Types with no fixed size must give (width) or (width,decimals): 'N(10,2)' gives length 10
    // and 2 decimals. B keeps its length of 8 and may take an optional '(4)', which is read as 4
    // decimals. Other fixed-size types take no parentheses; a '(' after them is left unread, and
    // the column list then fails.
    if (found->fixed_length == 0 || def.type == 'B') {
      bool needs_length = found->fixed_length == 0;
      if (AcceptSymbol("(")) {
        int first = ExpectInteger("a field width");
        if (def.type == 'B') {
          def.decimals = first;
        } else {
          def.length = first;
          if (AcceptSymbol(",")) def.decimals = ExpectInteger("a decimal count");
        }
        ExpectSymbol(")");
      } else if (needs_length) {
        Fail("expected the field width in parentheses");
      }
    }
    // NULL marks the column nullable. NOT NULL and a missing clause both leave it not nullable.
    if (AcceptWord("NULL")) {
      def.nullable = true;
    } else if (AcceptWord("NOT")) {
      ExpectWord("NULL");
    }
    return def;
  }

  // Expressions, lowest precedence first.
  std::unique_ptr<Expr> ParseExpr() { return ParseOr(); }

  std::unique_ptr<Expr> Binary(Op op, std::unique_ptr<Expr> left, std::unique_ptr<Expr> right,
                               size_t position) {
    auto e = std::make_unique<Expr>();
    e->kind = Expr::Kind::kBinary;
    e->op = op;
    e->position = position;
    e->args.push_back(std::move(left));
    e->args.push_back(std::move(right));
    return e;
  }

  std::unique_ptr<Expr> Unary(Op op, std::unique_ptr<Expr> operand, size_t position) {
    auto e = std::make_unique<Expr>();
    e->kind = Expr::Kind::kUnary;
    e->op = op;
    e->position = position;
    e->args.push_back(std::move(operand));
    return e;
  }

  std::unique_ptr<Expr> ParseOr() {
    auto left = ParseAnd();
    // OR and AND loop, so they group from the left: 'a OR b OR c' becomes (a OR b) OR c.
    while (IsWord("OR")) {
      size_t position = Next().position;
      left = Binary(Op::kOr, std::move(left), ParseAnd(), position);
    }
    return left;
  }

  std::unique_ptr<Expr> ParseAnd() {
    auto left = ParseNot();
    while (IsWord("AND")) {
      size_t position = Next().position;
      left = Binary(Op::kAnd, std::move(left), ParseNot(), position);
    }
    return left;
  }

  std::unique_ptr<Expr> ParseNot() {
    // NOT binds looser than comparisons, so 'NOT a = 1' is NOT (a = 1), and the recursion allows
    // NOT NOT.
    if (IsWord("NOT") || IsSymbol("!")) {
      size_t position = Next().position;
      return Unary(Op::kNot, ParseNot(), position);
    }
    return ParseComparison();
  }

  std::unique_ptr<Expr> ParseComparison() {
    auto left = ParseAdditive();
    struct Cmp {
      const char* symbol;
      Op op;
    };
    // Each symbol here is already a whole token, so '=' never matches the start of '=='.
    static const Cmp kOps[] = {{"=", Op::kEq},  {"==", Op::kEq}, {"<>", Op::kNe},
                               {"!=", Op::kNe}, {"#", Op::kNe},  {"<", Op::kLt},
                               {"<=", Op::kLe}, {">", Op::kGt},  {">=", Op::kGe}};
    // At most one comparison is taken: in 'a = b = c' the second '=' is not consumed, and the
    // caller fails on it.
    for (const Cmp& c : kOps) {
      if (IsSymbol(c.symbol)) {
        size_t position = Next().position;
        return Binary(c.op, std::move(left), ParseAdditive(), position);
      }
    }
    return left;
  }

  std::unique_ptr<Expr> ParseAdditive() {
    auto left = ParseMultiplicative();
    while (IsSymbol("+") || IsSymbol("-")) {
      const Token& t = Next();
      Op op = t.text == "+" ? Op::kAdd : Op::kSub;
      left = Binary(op, std::move(left), ParseMultiplicative(), t.position);
    }
    return left;
  }

  std::unique_ptr<Expr> ParseMultiplicative() {
    auto left = ParseSign();
    while (IsSymbol("*") || IsSymbol("/")) {
      const Token& t = Next();
      Op op = t.text == "*" ? Op::kMul : Op::kDiv;
      left = Binary(op, std::move(left), ParseSign(), t.position);
    }
    return left;
  }

  std::unique_ptr<Expr> ParseSign() {
    // Sign binds tighter than * and /, so '-a * b' is (-a) * b. A leading '+' is dropped without
    // creating a node.
    if (IsSymbol("-")) {
      size_t position = Next().position;
      return Unary(Op::kNeg, ParseSign(), position);
    }
    if (AcceptSymbol("+")) return ParseSign();
    return ParsePrimary();
  }

  std::unique_ptr<Expr> Literal(Value value, size_t position) {
    auto e = std::make_unique<Expr>();
    e->kind = Expr::Kind::kLiteral;
    e->literal = std::move(value);
    e->position = position;
    return e;
  }

  std::unique_ptr<Expr> ParsePrimary() {
    const Token& t = Peek();
    switch (t.kind) {
      case TokenKind::kString:
        Next();
        return Literal(Value::Utf8(t.text), t.position);
      case TokenKind::kNumber:
        Next();
        return Literal(NumberLiteral(t), t.position);
      case TokenKind::kTrue:
      case TokenKind::kFalse:
        Next();
        return Literal(Value::Logical(t.kind == TokenKind::kTrue), t.position);
      case TokenKind::kNull:
        Next();
        return Literal(Value::Null(), t.position);
      case TokenKind::kParameter: {
        Next();
        auto e = std::make_unique<Expr>();
        e->kind = Expr::Kind::kParameter;
        // The post-increment numbers each ? from 0 in order of appearance: in 'a = ? AND b = ?'
        // the first gets 0 and the second 1.
        e->parameter = parameters_++;
        e->position = t.position;
        return e;
      }
      case TokenKind::kSymbol:
        if (AcceptSymbol("(")) {
          auto inner = ParseExpr();
          ExpectSymbol(")");
          return inner;
        }
        Fail("expected a value");
      case TokenKind::kIdentifier:
        // NULL written as a word means the same as .NULL.
        if (SameWord(t.text, "NULL")) {
          Next();
          return Literal(Value::Null(), t.position);
        }
        // An identifier directly followed by '(' is a function call; otherwise it is a column,
        // possibly qualified.
        if (Peek(1).kind == TokenKind::kSymbol && Peek(1).text == "(") return ParseFunction();
        return ParseColumn();
      case TokenKind::kEnd:
        Fail("expected a value");
    }
    Fail("expected a value");
  }

  Value NumberLiteral(const Token& t) {
    // Up to 18 digits always fits a 64-bit integer. Longer digit strings, or any dot, give a
    // double, so '12345678901234567890' (20 digits) becomes a Number.
    if (t.text.find('.') == std::string::npos && t.text.size() <= 18) {
      return Value::Integer(std::strtoll(t.text.c_str(), nullptr, 10));
    }
    return Value::Number(std::strtod(t.text.c_str(), nullptr));
  }

  std::unique_ptr<Expr> ParseFunction() {
    const Token& name = Next();
    struct Fn {
      const char* name;
      Function function;
    };
    static const Fn kFunctions[] = {{"UPPER", Function::kUpper}, {"LOWER", Function::kLower},
                                    {"TRIM", Function::kTrim},   {"RTRIM", Function::kRtrim},
                                    {"LTRIM", Function::kLtrim}, {"ALLTRIM", Function::kAlltrim}};
    auto e = std::make_unique<Expr>();
    e->kind = Expr::Kind::kFunction;
    e->name = name.text;
    e->position = name.position;
    bool known = false;
    for (const Fn& fn : kFunctions) {
      if (SameWord(name.text, fn.name)) {
        e->function = fn.function;
        known = true;
      }
    }
    if (!known) {
      // Next already moved past the name, so stepping back makes the error point at the function
      // name.
      --pos_;
      Fail("unknown function '" + name.text + "'");
    }
    ExpectSymbol("(");
    // Every function takes exactly one argument.
    e->args.push_back(ParseExpr());
    ExpectSymbol(")");
    return e;
  }

  std::unique_ptr<Expr> ParseColumn() {
    auto e = std::make_unique<Expr>();
    e->kind = Expr::Kind::kColumn;
    // The position is taken before the name is read, so it points at the qualifier when there is
    // one.
    e->position = Peek().position;
    ParseColumnName(&e->qualifier, &e->name);
    return e;
  }

  std::vector<Token> tokens_;
  size_t pos_ = 0;
  int parameters_ = 0;
};

}  // namespace

// Each call builds a fresh Parser, so no cursor or parameter count carries over between
// statements.
Statement ParseStatement(std::string_view sql) {
  return Parser(sql).Parse();
}

}  // namespace vexa::foxtable
