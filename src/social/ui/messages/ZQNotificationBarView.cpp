/*
 * Builds a sliding message strip, puts it into the key window and takes it out again, with each
 * strip managing its own lifetime. The presenter creates a strip per message; the strip fills its
 * label and enters show(), which evicts an earlier strip, raises the window level and starts the
 * slide in. When that ends, a timed rest leads to dismiss(), which lowers the level, slides the
 * strip out and deletes it. A tap takes the short way to dismiss() and then pushes the messages
 * page. The steps run later than the call that queued them, so they hold guarded pointers and
 * check m_replaced before acting.
 */
#include "social/ui/messages/ZQNotificationBarView.h"

#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Animation.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"
#include "screen/ui/ZQShell.h"
#include "social/ZQMessageCenter.h"
#include "social/ui/messages/ZQMsgMyMessageVC.h"
#include "social/ui/ZQSocialStyle.h"

namespace zq {

namespace {

constexpr double kNotificationBarInset = 12;
constexpr double kNotificationBarFont = style::kHeadlineFontSize;

// Keeps no pointer to the bars it creates: each has no parent, and show() or a later step of the
// bar itself disposes of it.
class NotificationBarPresenter : public ZQNotificationBarPresenter {
 public:
  void showWithLetter(const QString& letter, const QString& name) override {
    (new ZQNotificationBarView(ZQNotificationBarView::barFrame()))->showWithLetter(letter, name);
  }
  void showWithMassage(const QString& text) override {
    (new ZQNotificationBarView(ZQNotificationBarView::barFrame()))->showWithMassage(text);
  }
};

}  // namespace

ZQNotificationBarView::ZQNotificationBarView(const QRectF& frame, QObject* parent) : ui::View(parent) {
  setFrame(frame);
  setBackgroundColor(style::social::kNotificationBarBackground);
  m_textLable = new ui::Label;
  // The label is inset on both sides, so a 320 wide bar leaves 320 - 2 * 12 = 296 for the text.
  m_textLable->setFrame(
      QRectF(kNotificationBarInset, 0, frame.width() - 2 * kNotificationBarInset, frame.height()));
  m_textLable->setBackgroundColor(style::kClear);
  m_textLable->setTextColor(style::kWhite);
  m_textLable->setFont(ui::TextMetrics::shared().font(kNotificationBarFont));
  m_textLable->setNumberOfLines(0);
  addSubview(m_textLable);
  auto* tap = new ui::TapGestureRecognizer(this);
  tap->addTarget([this](ui::GestureRecognizer* r) { tapNotiBar(r); });
  addGestureRecognizer(tap);
}

// The top is at -64, so the bar starts fully hidden; show() moves it down by its own height to 0,
// and dismiss() moves it back by the same amount.
QRectF ZQNotificationBarView::barFrame() { return QRectF(0, -kBarHeight, Device::profile().width, kBarHeight); }

void ZQNotificationBarView::installPresenter() {
  setNotificationBarPresenter(std::make_shared<NotificationBarPresenter>());
}

void ZQNotificationBarView::showWithMassage(const QString& text) {
  m_textLable->setText(text);
  show();
}

void ZQNotificationBarView::showWithLetter(const QString& letter, const QString& name) {
  ui::TextAttributes base;
  base.color = style::kWhite;
  base.font = ui::TextMetrics::shared().font(kNotificationBarFont);
  // The name must come first, because the colour range below starts at 0. With name "Ann" and
  // letter ": hi", units 0 to 2 get the name colour and the rest stays white.
  ui::AttributedString text(name + letter, base);
  ui::TextAttributes coloured;
  coloured.color = nameColor();
  text.addAttributes(0, int(name.size()), coloured);  // UTF-16 units, as the name counts them
  m_textLable->setAttributedText(text);
  show();
}

void ZQNotificationBarView::show() {
  ui::Window* window = ui::Window::keyWindow();
  // Without a key window there is nowhere to show the bar and no parent to free it, so it disposes
  // of itself.
  if (!window) {
    deleteLater();
    return;
  }
  for (ui::View* other : window->subviews()) {
    auto* bar = qobject_cast<ZQNotificationBarView*>(other);
    if (!bar || bar == this) continue;
    // Set before the removal, so that a completion or rest step of the old bar that still runs
    // takes the replaced branch and leaves the window level alone.
    bar->m_replaced = true;
    bar->removeFromSuperview();
    bar->deleteLater();  // out of the window nothing owns it; its pending steps see it gone
  }
  window->addSubview(this);
  if (window->windowLevel() != ui::kWindowLevelAlert) window->setWindowLevel(ui::kWindowLevelAlert);
  QPointer<ZQNotificationBarView> self(this);
  ui::Animator::animate(
      kShowSeconds,
      [this] {
        QRectF f = frame();
        // Shifts by the full height: top -64 becomes 0 for a 64 high bar.
        f.moveTop(f.top() + f.height());
        setFrame(f);
      },
      [self](bool finished) {
        if (!self) return;
        // Only a slide that finished on a bar still in place goes on to the rest; a replaced one
        // just asks for its deletion.
        if (!finished || self->m_replaced) {
          if (self->m_replaced) self->deleteLater();
          return;
        }
        // The delayed hide keeps the bar until it has run.
        RunLoop::performAfterDelay(qint64(kRestSeconds * 1000), [self] {
          if (!self) return;
          if (self->m_replaced) {
            // The newer bar owns the window level now.
            self->deleteLater();
            return;
          }
          self->dismiss();
        });
      });
}

void ZQNotificationBarView::dismiss() {
  ui::Window* window = this->window();
  QPointer<ZQNotificationBarView> self(this);
  QPointer<ui::Window> shownIn(window);
  // The level drops as the slide out begins, not when it ends. A bar that is in no window skips
  // this.
  if (window && window->windowLevel() != ui::kWindowLevelNormal) window->setWindowLevel(ui::kWindowLevelNormal);
  ui::Animator::animate(
      kHideSeconds,
      [this] {
        QRectF f = frame();
        f.moveTop(f.top() - f.height());
        setFrame(f);
      },
      [self](bool) {
        // The finished flag is ignored, so the bar is removed and deleted even when the slide is
        // cut short.
        if (!self) return;
        self->removeFromSuperview();
        self->deleteLater();
      });
}

void ZQNotificationBarView::tapNotiBar(ui::GestureRecognizer*) {
  ui::NavigationController* nav = ZQShell::shared().currentSelectedNavigationController();
  if (!nav) return;
  // With My messages already anywhere in the stack, the tap does nothing: no second page is
  // pushed, the new-message flag stays and the bar runs out its time.
  for (ui::ViewController* screen : nav->viewControllers()) {
    if (qobject_cast<ZQMsgMyMessageVC*>(screen)) return;
  }
  ZQMessageCenter& centre = ZQMessageCenter::shareMessageCenter();
  // Cleared before the post, so an observer that reads the flag finds the new value.
  centre.setMessageIsNewUpdate(false);
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kZQMessageCenterNotificationHasNewUnreadMessage));
  dismiss();
  qint64 page = ZQMsgMyMessageVC::LettersPage;
  // Letters are the default page. The notices page needs both conditions: the centre reports no
  // letter bar, and the active user has at least one unread system message.
  if (!centre.showLetterNotificationBar()) {
    const qint64 userId = ZQUserManager::shareUserManager().activeUserId();
    if (ZQDBManager::shareDBManager().getUnreadSysMsgCountWithActiveUserId(userId) > 0)
      page = ZQMsgMyMessageVC::NoticesPage;
  }
  nav->pushViewController(new ZQMsgMyMessageVC(page), true);
}

}  // namespace zq
