#include "platform/services/AlertStandinPrompt.h"

#include <memory>

#include "platform/foundation/Dispatch.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/View.h"

namespace zq {

namespace {

void showAlert(const StandinPrompt::Question& question, std::function<void(int choice)> answer) {
  auto* alert = new ui::AlertController(question.title, question.message);
  // Every button shares the one answer; the alert runs at most one of them.
  auto shared = std::make_shared<std::function<void(int)>>(std::move(answer));
  for (int i = 0; i < question.choices.size(); ++i)
    alert->addAction(question.choices.at(i), ui::AlertController::Action::Style::Default, [shared, i] {
      if (*shared) (*shared)(i);
    });
  alert->show();
}

}  // namespace

void AlertStandinPrompt::ask(const Question& question, std::function<void(int choice)> answer) {
  // Alerts are views, made on main only; the prompt itself need not outlive the call.
  if (isMainThread()) showAlert(question, std::move(answer));
  else dispatchMain([question, answer = std::move(answer)]() mutable { showAlert(question, std::move(answer)); });
}

}  // namespace zq
