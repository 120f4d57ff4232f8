/*
 * Builds Expr trees from token lists by recursive descent, with one method per precedence level.
 * The levels run from OR, the loosest, through AND, NOT, relations, + and -, *, / and %, ^ and
 * unary sign, down to postfix member access and primaries. Each level parses its operands with the
 * next tighter level and loops to chain left-associative binary nodes, so 2 ^ 3 ^ 2 becomes (2 ^
 * 3) ^ 2. One depth_ counter, raised by Parse, NOT and sign, refuses nesting beyond kMaxDepth.
 * Failures are syntax errors naming the unexpected token and its column.
 */
#include <cstdio>
#include <stdexcept>
#include <utility>

#include "automation/date.h"
#include "expression.h"
#include "platform/codepage/utf.h"
#include "platform/text/ascii.h"
#include "script_error.h"

namespace vexa::vfphost {
namespace {

using automation::Variant;

// Deeper nesting than this is refused instead of exhausting the stack.
constexpr int kMaxDepth = 200;

ExprPtr Make(Expr::Kind kind) {
  auto expr = std::make_unique<Expr>();
  expr->kind = kind;
  return expr;
}

ExprPtr Literal(Variant value) {
  ExprPtr expr = Make(Expr::Kind::kLiteral);
  expr->value = std::move(value);
  return expr;
}

// {^yyyy-mm-dd[ hh:mm[:ss]]}; "" is the empty date.
Variant ParseDateLiteral(const std::string& text) {
  // sscanf counts the fields it fills: 3 is a date alone, 5 adds hh:mm, 6 adds seconds. A count of
  // 4, an hour without minutes, is rejected, and 7 means a character followed the seconds.
  if (text.empty()) return Variant();
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  char tail = 0;
  int read = std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &year, &month, &day, &hour, &minute,
                         &second, &tail);
  bool valid = (read == 3 || read == 5 || read == 6) && month >= 1 && month <= 12 && day >= 1 &&
               day <= 31 && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 &&
               second < 60;
  if (!valid) Fail(kErrSyntax, "Syntax error: invalid date {^" + text + "}.");
  try {
    automation::Date date = automation::MakeDate(year, month, day, hour, minute, second);
    // The round trip catches a day the month lacks, such as day 31 in a 30-day month, which passes
    // the 1..31 check. The range_error shares one catch with any std::exception from MakeDate.
    if (automation::SplitDate(date).day != day) throw std::range_error("day");
    return date;
  } catch (const std::exception&) {
    Fail(kErrSyntax, "Syntax error: invalid date {^" + text + "}.");
  }
}

}  // namespace

ExprPtr MakeBinary(std::string op, ExprPtr left, ExprPtr right) {
  ExprPtr expr = Make(Expr::Kind::kBinary);
  expr->op = std::move(op);
  expr->operands.push_back(std::move(left));
  expr->operands.push_back(std::move(right));
  return expr;
}

bool ExpressionParser::Accept(std::string_view symbol) {
  if (!Peek().Is(symbol)) return false;
  ++pos_;
  return true;
}

void ExpressionParser::Expect(std::string_view symbol) {
  if (!Accept(symbol)) Unexpected();
}

void ExpressionParser::ExpectEnd() const {
  if (!AtEnd()) Unexpected();
}

void ExpressionParser::Unexpected() const {
  const Token& token = Peek();
  if (token.kind == TokenKind::kEnd) Fail(kErrSyntax, "Syntax error: the line ends too early.");
  // Strings are re-quoted, and the column is 1-based: a token at position 4 is reported at column
  // 5.
  std::string shown = token.kind == TokenKind::kString ? "\"" + token.text + "\"" : token.text;
  Fail(kErrSyntax, "Syntax error: unexpected " + shown + " at column " +
                       std::to_string(token.position + 1) + ".");
}

ExprPtr ExpressionParser::Parse() {
  if (++depth_ > kMaxDepth) Fail(kErrSyntax, "Syntax error: the expression is nested too deeply.");
  ExprPtr expr = Or();
  --depth_;
  return expr;
}

ExprPtr ExpressionParser::ParseArgument() {
  if (Accept("@")) {
    if (Peek().kind != TokenKind::kIdentifier) Unexpected();
    ExprPtr expr = Make(Expr::Kind::kByRef);
    expr->name = Peek().text;
    ++pos_;
    return expr;
  }
  return Parse();
}

// The list is empty only at the very end of the tokens. A trailing comma, as in "a,", hits the end
// and fails with "the line ends too early".
std::vector<ExprPtr> ExpressionParser::ParseArgumentList() {
  std::vector<ExprPtr> list;
  if (AtEnd()) return list;
  do {
    list.push_back(ParseArgument());
  } while (Accept(","));
  return list;
}

ExprPtr ExpressionParser::Or() {
  ExprPtr left = And();
  // The keyword is accepted both as a symbol token (Is) and as a word token (IsWord).
  while (Peek().Is("OR") || Peek().IsWord("OR")) {
    ++pos_;
    left = MakeBinary("OR", std::move(left), And());
  }
  return left;
}

ExprPtr ExpressionParser::And() {
  ExprPtr left = Not();
  while (Peek().Is("AND") || Peek().IsWord("AND")) {
    ++pos_;
    left = MakeBinary("AND", std::move(left), Not());
  }
  return left;
}

ExprPtr ExpressionParser::Not() {
  if (Peek().Is("NOT") || Peek().IsWord("NOT")) {
    ++pos_;
    // NOT recurses into itself rather than through Parse, so each NOT counts toward the depth
    // limit here.
    if (++depth_ > kMaxDepth)
      Fail(kErrSyntax, "Syntax error: the expression is nested too deeply.");
    ExprPtr expr = Make(Expr::Kind::kUnary);
    expr->op = "NOT";
    expr->operands.push_back(Not());
    --depth_;
    return expr;
  }
  return Relation();
}

ExprPtr ExpressionParser::Relation() {
  ExprPtr left = Sum();
  static constexpr std::string_view kOps[] = {"=", "==", "<>", "<", ">", "<=", ">=", "$"};
  for (;;) {
    bool found = false;
    for (std::string_view op : kOps) {
      if (Peek().Is(op)) {
        ++pos_;
        // All relations share one level and chain left to right: a = b = c parses as (a = b) = c.
        left = MakeBinary(std::string(op), std::move(left), Sum());
        found = true;
        break;
      }
    }
    if (!found) return left;
  }
}

ExprPtr ExpressionParser::Sum() {
  ExprPtr left = Product();
  while (Peek().Is("+") || Peek().Is("-")) {
    std::string op = Peek().text;
    ++pos_;
    // Left-associative: 5 - 2 - 1 parses as (5 - 2) - 1.
    left = MakeBinary(op, std::move(left), Product());
  }
  return left;
}

ExprPtr ExpressionParser::Product() {
  ExprPtr left = Power();
  while (Peek().Is("*") || Peek().Is("/") || Peek().Is("%")) {
    std::string op = Peek().text;
    ++pos_;
    left = MakeBinary(op, std::move(left), Power());
  }
  return left;
}

ExprPtr ExpressionParser::Power() {
  ExprPtr left = Sign();
  while (Accept("^")) left = MakeBinary("^", std::move(left), Sign());
  return left;
}

// Unary sign binds tighter than ^, so -2 ^ 2 parses as (-2) ^ 2. Repeated signs recurse and count
// toward the depth limit.
ExprPtr ExpressionParser::Sign() {
  if (Peek().Is("-") || Peek().Is("+")) {
    std::string op = Peek().text;
    ++pos_;
    if (++depth_ > kMaxDepth)
      Fail(kErrSyntax, "Syntax error: the expression is nested too deeply.");
    ExprPtr expr = Make(Expr::Kind::kUnary);
    expr->op = op;
    expr->operands.push_back(Sign());
    --depth_;
    return expr;
  }
  return Postfix();
}

ExprPtr ExpressionParser::Postfix() {
  ExprPtr expr = Primary();
  // Members chain outward, and operands[0] is always the object. a.b.c(1) becomes a method call c
  // whose operands are the member b of variable a, then 1. Any primary can take a member, as in
  // (x).y.
  while (Accept(".")) {
    if (Peek().kind != TokenKind::kIdentifier) Unexpected();
    std::string name = Peek().text;
    ++pos_;
    ExprPtr member;
    if (Accept("(")) {
      member = Make(Expr::Kind::kMethodCall);
      member->operands.push_back(std::move(expr));
      for (ExprPtr& argument : CallArguments()) member->operands.push_back(std::move(argument));
    } else {
      member = Make(Expr::Kind::kMember);
      member->operands.push_back(std::move(expr));
    }
    member->name = std::move(name);
    expr = std::move(member);
  }
  return expr;
}

std::vector<ExprPtr> ExpressionParser::CallArguments() {
  std::vector<ExprPtr> arguments;
  // An immediate ")" gives no arguments; otherwise the list must end with ")".
  if (Accept(")")) return arguments;
  do {
    arguments.push_back(ParseArgument());
  } while (Accept(","));
  Expect(")");
  return arguments;
}

ExprPtr ExpressionParser::Primary() {
  const Token& token = Peek();
  switch (token.kind) {
    case TokenKind::kNumber:
      ++pos_;
      return Literal(token.number);
    case TokenKind::kString:
      ++pos_;
      return Literal(platform::Utf8ToUtf16(token.text));
    case TokenKind::kDate:
      ++pos_;
      return Literal(ParseDateLiteral(token.text));
    case TokenKind::kTrue:
      ++pos_;
      return Literal(true);
    case TokenKind::kFalse:
      ++pos_;
      return Literal(false);
    case TokenKind::kNull:
      ++pos_;
      return Literal(Variant::Null());
    case TokenKind::kIdentifier: {
      std::string name = token.text;
      ++pos_;
      if (Accept("(")) {
        // An identifier followed directly by "(" is a function call; the arguments come from
        // CallArguments.
        ExprPtr call = Make(Expr::Kind::kCall);
        call->name = std::move(name);
        call->operands = CallArguments();
        return call;
      }
      // m.name is the memory variable name.
      if (platform::AsciiUpper(name) == "M" && Peek().Is(".") &&
          tokens_[pos_ + 1].kind == TokenKind::kIdentifier) {
        pos_ += 1;
        name = Peek().text;
        ++pos_;
      }
      ExprPtr variable = Make(Expr::Kind::kVariable);
      variable->name = std::move(name);
      return variable;
    }
    case TokenKind::kSymbol:
      if (token.Is("(")) {
        ++pos_;
        // Parentheses leave no node of their own; the inner expression goes through Parse, so it
        // counts toward the depth.
        ExprPtr inner = Parse();
        Expect(")");
        return inner;
      }
      break;
    case TokenKind::kEnd:
      break;
  }
  Unexpected();
}

ExprPtr ParseExpression(std::string_view text) {
  // The parser only borrows the tokens, but the nodes copy token text, so the tree outlives the
  // local token vector.
  std::vector<Token> tokens = Tokenize(text);
  ExpressionParser parser(tokens);
  ExprPtr expr = parser.Parse();
  parser.ExpectEnd();
  return expr;
}

}  // namespace vexa::vfphost
