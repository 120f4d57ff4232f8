// Modal forms that show named texts (the runtime library's script form). As with message
// boxes, a presenter that the program installs shows them: a window program shows a real
// window; headless programs print the form to standard error; tests install a recorder.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vexa::platform {

struct FormRequest {
  std::string title;                                       // UTF-8
  std::vector<std::pair<std::string, std::string>> texts;  // text box name and its text
};

using FormPresenter = std::function<void(const FormRequest&)>;

// Shows the form and returns when the user has closed it.
void ShowModalForm(const FormRequest& form);

// Installs a presenter for the process; returns the previous one. An empty presenter
// restores the headless one.
FormPresenter SetFormPresenter(FormPresenter presenter);

// The headless presenter: the title, then each text box as "name:" and its text, on
// standard error.
void PresentFormOnStandardError(const FormRequest& form);

}  // namespace vexa::platform
