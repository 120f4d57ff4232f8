// Expressions: the tree the parser builds and the evaluator walks.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "lexer.h"
#include "automation/variant.h"

namespace vexa::vfphost {

struct Expr;
using ExprPtr = std::unique_ptr<Expr>;

struct Expr {
  enum class Kind {
    kLiteral,     // value
    kVariable,    // name
    kByRef,       // @name: a variable passed by reference
    kCall,        // name(operands...)
    kMember,      // operands[0].name
    kMethodCall,  // operands[0].name(operands[1...])
    kUnary,       // op operands[0]: "-", "+", "NOT"
    kBinary,      // operands[0] op operands[1]
  };
  Kind kind = Kind::kLiteral;
  automation::Variant value;
  std::string name;
  std::string op;
  std::vector<ExprPtr> operands;
};

// Reads expressions from a token list.
class ExpressionParser {
 public:
  // REQUIRES: `tokens` ends with a kEnd token and outlives the parser.
  explicit ExpressionParser(std::span<const Token> tokens, size_t start = 0)
      : tokens_(tokens), pos_(start) {}

  // One expression. Throws ScriptError 10 when the tokens at the position start none.
  ExprPtr Parse();
  // An argument: `@name` or an expression.
  ExprPtr ParseArgument();
  // A comma-separated list of arguments (empty at the end of the tokens).
  std::vector<ExprPtr> ParseArgumentList();
  // A name with its member accesses and calls (the left side of an assignment, or a call).
  ExprPtr ParseDesignator() { return Postfix(); }

  const Token& Peek() const { return tokens_[pos_]; }
  bool AtEnd() const { return Peek().kind == TokenKind::kEnd; }
  size_t position() const { return pos_; }
  void Skip() {
    if (!AtEnd()) ++pos_;
  }
  // Skips `symbol` when it is next; false when it is not.
  bool Accept(std::string_view symbol);
  // Skips `symbol`; error 10 when it is not next.
  void Expect(std::string_view symbol);
  // Throws ScriptError 10 unless the tokens are all read.
  void ExpectEnd() const;

 private:
  ExprPtr Or();
  ExprPtr And();
  ExprPtr Not();
  ExprPtr Relation();
  ExprPtr Sum();
  ExprPtr Product();
  ExprPtr Power();
  ExprPtr Sign();
  ExprPtr Postfix();
  ExprPtr Primary();
  std::vector<ExprPtr> CallArguments();  // after "(" up to and with ")"
  [[noreturn]] void Unexpected() const;

  std::span<const Token> tokens_;
  size_t pos_;
  int depth_ = 0;
};

// Parses the whole of `text` as one expression.
ExprPtr ParseExpression(std::string_view text);

ExprPtr MakeBinary(std::string op, ExprPtr left, ExprPtr right);

}  // namespace vexa::vfphost
