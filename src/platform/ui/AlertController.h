#pragma once
// Alerts and action sheets: a title, a message and actions (default, cancel,
// destructive). They show one at a time, in order, in a window of their own at alert
// level over a 0.4 dim; a tapped action first dismisses the alert, then runs its handler,
// then the next queued alert shows.
#include "platform/ui/ViewController.h"

#include <functional>
#include <memory>

namespace zq::ui {

class Window;

class AlertController : public ViewController {
  Q_OBJECT
 public:
  enum class Style { ActionSheet, Alert };
  struct Action {
    enum class Style { Default, Cancel, Destructive };
    QString title;
    Style style = Style::Default;
    std::function<void()> handler;
  };

  AlertController(const QString& title, const QString& message, Style style = Style::Alert, QObject* parent = nullptr);
  ~AlertController() override;

  QString alertTitle() const { return m_alertTitle; }
  QString message() const { return m_message; }
  Style preferredStyle() const { return m_style; }
  void addAction(const QString& title, Action::Style style = Action::Style::Default, std::function<void()> handler = {});
  const QList<Action>& actions() const { return m_actions; }

  // Queues the alert (it shows when the ones before it are gone); takes ownership.
  void show(std::function<void()> completion = {});
  bool presentInOwnWindow(std::function<void()> completion) override;
  // Performs the action at `index` as a tap on its button would.
  void tapAction(int index);

  // The alert on screen, if any, and the number waiting.
  static AlertController* visibleAlert();
  static int queuedCount();

  void loadView() override;

 private:
  Q_INVOKABLE void display();
  void buildContent(View* root);
  QString m_alertTitle, m_message;
  Style m_style;
  QList<Action> m_actions;
  std::unique_ptr<Window> m_window;
  std::function<void()> m_completion;
  bool m_done = false;
};

}  // namespace zq::ui
