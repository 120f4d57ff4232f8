/*
 * MessageBox hands each request to one process-wide presenter, which starts as
 * PresentOnStandardError; SetMessageBoxPresenter swaps it and returns the one it replaced.
 */
#include "platform/ui/message_box.h"

#include <cstdio>
#include <utility>

namespace vexa::platform {
namespace {

MessageBoxPresenter& Presenter() {
  static MessageBoxPresenter presenter = PresentOnStandardError;
  return presenter;
}

}  // namespace

int PresentOnStandardError(const MessageBoxRequest& request) {
  std::string line = request.caption + ": " + request.text + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
  // Only the low four bits of type are compared with kMbYesNo: a match answers kIdYes, anything
  // else kIdOk.
  return (request.type & 0x0F) == kMbYesNo ? kIdYes : kIdOk;
}

int MessageBox(const std::string& text, const std::string& caption, unsigned type) {
  return Presenter()(MessageBoxRequest{text, caption, type});
}

MessageBoxPresenter SetMessageBoxPresenter(MessageBoxPresenter presenter) {
  MessageBoxPresenter previous = std::move(Presenter());
  // A null presenter puts the standard-error one back.
  Presenter() = presenter ? std::move(presenter) : PresentOnStandardError;
  return previous;
}

}  // namespace vexa::platform
