/*
 * Keeps one process-wide form presenter, starting as the standard error printer, and sends
 * ShowModalForm through it. SetFormPresenter swaps it and hands back the old one.
 */
#include "platform/ui/form.h"

#include <cstdio>

namespace vexa::platform {
namespace {

FormPresenter& Presenter() {
  // A function-local static is set up on first use, so the headless default is in place before any
  // call.
  static FormPresenter presenter = PresentFormOnStandardError;
  return presenter;
}

}  // namespace

void PresentFormOnStandardError(const FormRequest& form) {
  std::string text = form.title + "\n";
  // Each text box becomes its name and a colon on one line, then its text on the next.
  for (const auto& [name, body] : form.texts) text += name + ":\n" + body + "\n";
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

void ShowModalForm(const FormRequest& form) {
  Presenter()(form);
}

FormPresenter SetFormPresenter(FormPresenter presenter) {
  // The current presenter is moved out first; an empty argument then puts the headless one back.
  FormPresenter previous = std::move(Presenter());
  Presenter() = presenter ? std::move(presenter) : PresentFormOnStandardError;
  return previous;
}

}  // namespace vexa::platform
