#pragma once
// A confirmation panel shown inside another screen as a child controller: its view
// covers the parent's, darkens it and slides up a white panel with a title, an optional
// grey detail and one button per action (orange outline, or orange fill when
// highlighted), stacked bottom-up in the order added. A tap runs the action's block, then
// reports to `didSelectAction` and the delegate, then closes; a tap on the dark area
// closes without a choice. While the panel slides in, taps on it and on the dark area are
// taken and do nothing: the second click of a double click that opened it must neither
// close it nor choose an action the user has not seen.
#include "platform/ui/ViewController.h"
#include "platform/ui/WeakDelegate.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace zq::ui {
class Button;
class Label;
class LayoutConstraint;
}  // namespace zq::ui

namespace zq {

class ZQConfirmActionController;

class ZQConfirmActionControllerDelegate {
 public:
  virtual ~ZQConfirmActionControllerDelegate() = default;
  virtual void zqConfirmActionController(ZQConfirmActionController* controller, qint64 index,
                                         const QString& title) = 0;
};

class ZQConfirmActionController : public ui::ViewController {
  Q_OBJECT
 public:
  using Action = std::function<void(const QString& title)>;
  using DidSelect = std::function<void(qint64 index, const QString& title)>;

  explicit ZQConfirmActionController(QObject* parent = nullptr);

  QString actionContollerTitle() const { return m_title; }
  void setActionContollerTitle(const QString& title) { m_title = title; }
  QString actionContollerDetail() const { return m_detail; }
  void setActionContollerDetail(const QString& detail) { m_detail = detail; }
  DidSelect didSelectAction() const { return m_didSelect; }
  void setDidSelectAction(DidSelect block) { m_didSelect = std::move(block); }
  ZQConfirmActionControllerDelegate* delegate() const { return m_delegate.get(); }
  void setDelegate(ZQConfirmActionControllerDelegate* delegate, QObject* owner = nullptr) {
    m_delegate.set(delegate, owner);
  }
  const QStringList& titleMArray() const { return m_titles; }
  const QList<bool>& highLightMArray() const { return m_highlights; }
  const QList<Action>& actionMArray() const { return m_actions; }
  const QList<ui::Button*>& actionButtons() const { return m_buttons; }
  ui::Label* titleLabel() const { return m_titleLabel; }
  ui::Label* detailLabel() const { return m_detailLabel; }
  ui::View* panelView() const { return m_panel; }
  bool isAppearing() const { return m_appearing; }

  void addTitle(const QString& title, Action action);
  void addHighLightTitle(const QString& title, Action action);
  // Shows the panel over `parent`'s view (nothing, with a log line, without actions).
  void showInViewController(ui::ViewController* parent);
  void dismissViewController();
  void dismissViewControllerWithCompletion(std::function<void(bool finished)> completion);
  void dismissViewControllerWithOutAnimation();
  void hideContentView();
  void showContentView();
  void buttonDidClicked(ui::Button* button);

  void viewDidLoad() override;
  void touchesBegan(const ui::TouchSet& touches, ui::TouchEvent* event) override;

 private:
  void append(const QString& title, Action action, bool highlighted);
  void leaveParent();

  QString m_title;
  QString m_detail;
  DidSelect m_didSelect;
  ui::WeakDelegate<ZQConfirmActionControllerDelegate> m_delegate;
  QStringList m_titles;
  QList<bool> m_highlights;
  QList<Action> m_actions;
  QList<ui::Button*> m_buttons;
  ui::Label* m_titleLabel = nullptr;
  ui::Label* m_detailLabel = nullptr;
  ui::View* m_panel = nullptr;
  bool m_appearing = false;
  std::shared_ptr<ui::LayoutConstraint> m_shownBottom;  // the bottom-most button's
  std::shared_ptr<ui::LayoutConstraint> m_hiddenTop;    // the title's, below the edge
};

}  // namespace zq
