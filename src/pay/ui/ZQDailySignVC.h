#pragma once
// The pop-up that confirms a daily sign-in: a reward picture with the texts the service
// sent with the result, this week's seven days (signed, missed, to come) and a button to
// the tasks. It shows in a window of its own above every other window and keeps itself
// from showing until its fade-out ends; then neither its window nor its views remain.
#include <QMap>
#include <QPointer>
#include <QString>
#include <memory>

#include "platform/ui/WeakDelegate.h"
#include "platform/ui/Window.h"
#include "screen/ui/ZQBaseVC.h"

namespace zq::ui {
class Button;
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQDailySignVC;
class ZQDialogImageView;
class ZQRoundRectImageLabel;
class ZQSignOneDayButton;

class ZQDailySignVCDelegate {
 public:
  virtual ~ZQDailySignVCDelegate() = default;
  virtual void missionButtonDidTap(ui::Button* button) = 0;
  virtual void dailySignVCWillDisappear() {}
};

class ZQDailySignVC : public ZQBaseVC {
  Q_OBJECT
 public:
  static constexpr double kDialogWidth = 302;
  static constexpr double kDialogHeight = 353;

  // A pop-up with its view and window built, its view transparent.
  static ZQDailySignVC* dailySignVC();
  ~ZQDailySignVC() override;

  // The sign-in result's "attach" pairs ("signDesc", "signedDesc", "signNum", "giftCover",
  // "week", "weekNum").
  void setupData(const QMap<QString, QString>& attach);
  void showInDelegateVC(ZQDailySignVCDelegate* delegate, QObject* owner = nullptr);
  void dismiss();
  // The state of the day numbered n (1 Monday … 7 Sunday): 1 when listed as signed, 2 when
  // before today, else 0.
  static qint64 analyseWeekdayStateWithSignDays(const QStringList& signedDays, qint64 today, qint64 dayNumber);

  ui::Window* popupWindow() const { return m_window.get(); }
  ui::View* dialog() const { return m_dialog; }
  ZQDialogImageView* topBGImageView() const { return m_topBGImageView; }
  ZQRoundRectImageLabel* topTipImageLabel() const { return m_topTipImageLabel; }
  ui::ImageView* rewardImageView() const { return m_rewardImageView; }
  ui::Label* mainTitle() const { return m_mainTitle; }
  ui::Label* message() const { return m_message; }
  const QList<ZQSignOneDayButton*>& buttons() const { return m_buttons; }
  ui::Button* missionButton() const { return m_missionButton; }
  ZQDailySignVCDelegate* delegate() const { return m_delegate.get(); }

  void viewDidLoad() override;
  void touchesBegan(const ui::TouchSet& touches, ui::TouchEvent* event) override;

 private:
  explicit ZQDailySignVC(QObject* parent = nullptr);
  void createWeekdaysSignButton(ui::View* row);

  std::unique_ptr<ui::Window> m_window;
  ui::View* m_dialog = nullptr;
  ZQDialogImageView* m_topBGImageView = nullptr;
  ui::ImageView* m_bottomBGImageView = nullptr;
  ZQRoundRectImageLabel* m_topTipImageLabel = nullptr;
  ui::ImageView* m_rewardImageView = nullptr;
  ui::Label* m_mainTitle = nullptr;
  ui::Label* m_message = nullptr;
  QList<ZQSignOneDayButton*> m_buttons;
  ui::Button* m_missionButton = nullptr;
  ui::WeakDelegate<ZQDailySignVCDelegate> m_delegate;
  bool m_dismissing = false;
};

}  // namespace zq
