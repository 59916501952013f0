#pragma once
// A centred alert card for picking one of a few text options: a title, one row per
// option with a check box, and a wide orange confirm button, on a picture background with
// a close button on its top right corner. Shown inside another screen as a child
// controller whose half-transparent black view fades in. A row tap only moves the check
// mark; confirm reports the marked option (block, then delegate) and closes; the close
// button and a tap on the dark area close without a report.
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WeakDelegate.h"

#include <QStringList>
#include <functional>

namespace zq::ui {
class Button;
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQItemSelectAlertController;

class ZQItemSelectAlertControllerDelegate {
 public:
  virtual ~ZQItemSelectAlertControllerDelegate() = default;
  virtual void zqItemSelectAlertController(ZQItemSelectAlertController* controller, qint64 index,
                                           const QString& text) = 0;
};

class ZQItemSelectAlertController : public ui::ViewController,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate {
  Q_OBJECT
 public:
  using DidSelect = std::function<void(qint64 index, const QString& text)>;
  static constexpr double kCardWidth = 290;

  explicit ZQItemSelectAlertController(QObject* parent = nullptr);

  QString alertTitle() const { return m_alertTitle; }
  void setAlertTitle(const QString& title) { m_alertTitle = title; }
  QStringList textOptions() const { return m_options; }
  void setTextOptions(const QStringList& options) { m_options = options; }
  qint64 selectedIndex() const { return m_selectedIndex; }
  void setSelectedIndex(qint64 index) { m_selectedIndex = index; }
  DidSelect didSelectItemBlock() const { return m_didSelect; }
  void setDidSelectItemBlock(DidSelect block) { m_didSelect = std::move(block); }
  ZQItemSelectAlertControllerDelegate* delegate() const { return m_delegate.get(); }
  void setDelegate(ZQItemSelectAlertControllerDelegate* delegate, QObject* owner = nullptr) {
    m_delegate.set(delegate, owner);
  }
  ui::Label* titleLabel() const { return m_titleLabel; }
  ui::TableView* tableView() const { return m_tableView; }
  ui::Button* confirmButton() const { return m_confirmButton; }
  ui::Button* dismissButton() const { return m_dismissButton; }
  ui::ImageView* backgroundView() const { return m_backgroundView; }

  void showInViewController(ui::ViewController* parent);
  void dismissViewController();
  void dismissViewControllerWithCompletion(std::function<void(bool finished)> completion);
  void dismissViewControllerWithOutAnimation();
  // Reports the marked option and closes; an index that names no option reports nothing.
  void confirmButtonDidClicked();

  void viewDidLoad() override;
  void touchesBegan(const ui::TouchSet& touches, ui::TouchEvent* event) override;

  int numberOfRowsInSection(ui::TableView* table, int section) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;

 private:
  void leaveParent();

  QString m_alertTitle;
  QStringList m_options;
  qint64 m_selectedIndex = 0;
  DidSelect m_didSelect;
  ui::WeakDelegate<ZQItemSelectAlertControllerDelegate> m_delegate;
  ui::Label* m_titleLabel = nullptr;
  ui::TableView* m_tableView = nullptr;
  ui::Button* m_confirmButton = nullptr;
  ui::Button* m_dismissButton = nullptr;
  ui::ImageView* m_backgroundView = nullptr;
};

}  // namespace zq
