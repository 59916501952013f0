#include "platform/services/AlertStandinPrompt.h"

#include <memory>

#include "platform/foundation/Dispatch.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/View.h"

namespace zq {

void AlertStandinPrompt::ask(const Question& question, std::function<void(int choice)> answer) {
  if (!isMainThread()) {  // alerts are views: they are made on main only
    dispatchMain([this, question, answer = std::move(answer)]() mutable { ask(question, std::move(answer)); });
    return;
  }
  auto* alert = new ui::AlertController(question.title, question.message);
  // Every button shares the one answer; the alert runs at most one of them.
  auto shared = std::make_shared<std::function<void(int)>>(std::move(answer));
  for (int i = 0; i < question.choices.size(); ++i)
    alert->addAction(question.choices.at(i), ui::AlertController::Action::Style::Default, [shared, i] {
      if (*shared) (*shared)(i);
    });
  alert->show();
}

}  // namespace zq
