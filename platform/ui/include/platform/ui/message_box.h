// Message boxes. How a box is shown is up to a presenter that the program installs: a window
// program shows a real dialog; headless programs print "caption: text" to standard error and
// answer OK; tests install a recorder. A box is modal: the presenter returns when the user
// has answered, and may pump the calling thread's messages meanwhile.
#pragma once

#include <functional>
#include <string>

namespace vexa::platform {

// Button sets and icons, with the platform's values.
enum MessageBoxType : unsigned {
  kMbOk = 0x00,
  kMbOkCancel = 0x01,
  kMbYesNo = 0x04,
  kMbIconError = 0x10,
  kMbIconQuestion = 0x20,
  kMbIconWarning = 0x30,
  kMbIconInformation = 0x40,
  kMbDefButton2 = 0x100,  // the second button is the default
};

// The answers, with the platform's values.
enum MessageBoxAnswer : int { kIdOk = 1, kIdCancel = 2, kIdYes = 6, kIdNo = 7 };

struct MessageBoxRequest {
  std::string text;     // UTF-8
  std::string caption;  // UTF-8
  unsigned type = kMbOk;
};

using MessageBoxPresenter = std::function<int(const MessageBoxRequest&)>;

// Shows a message box through the installed presenter; returns the answer.
int MessageBox(const std::string& text, const std::string& caption, unsigned type = kMbOk);

// Installs a presenter for the process; returns the previous one. An empty presenter
// restores the headless one.
MessageBoxPresenter SetMessageBoxPresenter(MessageBoxPresenter presenter);

// The headless presenter: "caption: text" on standard error, then the first button's answer.
int PresentOnStandardError(const MessageBoxRequest& request);

}  // namespace vexa::platform
