#pragma once
// A bottom action sheet made as a view controller over the whole key window: white 55-pt
// buttons slide up from the bottom edge while the background darkens. Each button has its
// own block; a tap runs it with the title and closes the sheet, a tap on the dark area
// closes it without an action. `willDismissBlock` runs once whenever the sheet starts to
// close, after the tapped button's block.
#include "platform/ui/ViewController.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace zq::ui {
class Button;
class LayoutConstraint;
}  // namespace zq::ui

namespace zq {

class ZQNewActionSheet : public ui::ViewController {
  Q_OBJECT
 public:
  using Action = std::function<void(const QString& title)>;

  explicit ZQNewActionSheet(QObject* parent = nullptr);

  const QStringList& actionTitles() const { return m_actionTitles; }
  const QList<Action>& actionBlocks() const { return m_actionBlocks; }
  const QList<ui::Button*>& buttons() const { return m_buttons; }
  std::function<void()> willDismissBlock() const { return m_willDismiss; }
  void setWillDismissBlock(std::function<void()> block) { m_willDismiss = std::move(block); }

  // Adds a button (a null or empty title stands as "", a null block does nothing). All
  // buttons are added before show().
  void addTitle(const QString& title, Action action);
  void show();
  void dismiss();
  void buttonDidClicked(ui::Button* button);

  void viewDidLoad() override;
  void touchesBegan(const ui::TouchSet& touches, ui::TouchEvent* event) override;

 private:
  void applyShownRules();
  void applyClosingRules();

  QStringList m_actionTitles;
  QList<Action> m_actionBlocks;
  QList<ui::Button*> m_buttons;
  std::function<void()> m_willDismiss;
  std::shared_ptr<ui::LayoutConstraint> m_firstTop;
  std::shared_ptr<ui::LayoutConstraint> m_lastBottom;
  bool m_closing = false;
};

}  // namespace zq
