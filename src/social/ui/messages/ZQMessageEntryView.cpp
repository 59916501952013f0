/*
 * Offers two buttons that each go through a login check before pushing a page on the given
 * screen's navigation controller. The messages button's title always comes from the message
 * centre's total, read afresh in refresh() and whenever one of two notifications arrives, so the
 * view keeps no count of its own. Opening the messages also clears the centre's new-message flag
 * and announces that.
 */
#include "social/ui/messages/ZQMessageEntryView.h"

#include <QPointer>

#include "account/CheckAccountLogin.h"
#include "account/ZQUserManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/ViewController.h"
#include "social/ZQMessageCenter.h"
#include "social/ui/messages/ZQMessageSettingVC.h"
#include "social/ui/messages/ZQMsgMyMessageVC.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kMessageEntryButtonHeight = 40;
}  // namespace

ZQMessageEntryView::ZQMessageEntryView(ui::ViewController* screen, const QRectF& frame, QObject* parent)
    : ui::View(parent), m_screen(screen) {
  setFrame(frame);
  // Places a button 30 points in from both sides, so a frame 375 wide gives 315; a radius of half
  // the height makes the ends round.
  auto make = [this, &frame](double y, const QString& title) {
    auto* button = new ui::Button;
    button->setFrame(QRectF(30, y, frame.width() - 60, kMessageEntryButtonHeight));
    button->setTitle(title);
    button->setTitleColor(style::kThemeGreen);
    button->layer().setBorderWidth(1);
    button->layer().setBorderColor(style::kThemeGreen);
    button->layer().setCornerRadius(kMessageEntryButtonHeight / 2);
    addSubview(button);
    return button;
  };
  m_messages = make(0, QStringLiteral("我的消息"));
  m_messages->setAccessibilityLabel(QStringLiteral("我的消息"));
  // The second button starts at 40 + 16 = 56 and ends at 96, which is kHeight.
  m_settings = make(kMessageEntryButtonHeight + 16, QStringLiteral("消息设置"));
  m_settings->setAccessibilityLabel(QStringLiteral("消息设置"));
  m_messages->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { openMessages(); });
  m_settings->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { openSettings(); });
  NotificationCenter& notices = NotificationCenter::defaultCenter();
  for (const char* name : {kZQMessageCenterUnreadMessageCountUpdated, kZQMessageCenterNotificationHasNewUnreadMessage}) {
    // What the notification carries is ignored: both kinds lead to the same fresh read of the
    // total.
    notices.addObserver(this, QString::fromLatin1(name), nullptr, [this](const Notification&) {
      const qint64 sum = ZQMessageCenter::shareMessageCenter().unreadTotal();
      m_messages->setTitle(sum > 0 ? QStringLiteral("我的消息（%1）").arg(sum) : QStringLiteral("我的消息"));
    });
  }
}

void ZQMessageEntryView::refresh() {
  ZQMessageCenter& centre = ZQMessageCenter::shareMessageCenter();
  if (ZQUserManager::shareUserManager().clientIsLogin()) centre.checkUnreadMessage();
  // A visitor counts as zero and gets the plain title, whatever the centre still holds. For a user
  // the title shows the total as it stands right after the check; a total of 3 gives "我的消息（3）".
  const qint64 sum = ZQUserManager::shareUserManager().clientIsLogin() ? centre.unreadTotal() : 0;
  m_messages->setTitle(sum > 0 ? QStringLiteral("我的消息（%1）").arg(sum) : QStringLiteral("我的消息"));
}

void ZQMessageEntryView::openMessages() {
  // The login check may answer after the screen has gone, so the callback holds the screen weakly
  // and does not use this view at all.
  QPointer<ui::ViewController> screen(m_screen);
  checkloginWithVC(m_screen, [screen](bool logged) {
    if (!logged || !screen || !screen->navigationController()) return;
    ZQMessageCenter& centre = ZQMessageCenter::shareMessageCenter();
    // The flag is cleared before the notification is posted, so an observer that reads it finds it
    // already false.
    centre.setMessageIsNewUpdate(false);
    NotificationCenter::defaultCenter().post(QString::fromLatin1(kZQMessageCenterNotificationHasNewUnreadMessage));
    // The page with something unread: letters, then notices, then comments.
    qint64 page = ZQMsgMyMessageVC::LettersPage;
    // With no letters, 2 notices and 5 comments the notices page opens; with nothing unread the
    // letters page stays the choice.
    if (centre.unreadChatSession() <= 0) {
      if (centre.unreadSystemNotice() > 0) {
        page = ZQMsgMyMessageVC::NoticesPage;
      } else if (centre.unreadCommentNotice() > 0) {
        page = ZQMsgMyMessageVC::CommentsPage;
      }
    }
    screen->navigationController()->pushViewController(new ZQMsgMyMessageVC(page), true);
  });
}

void ZQMessageEntryView::openSettings() {
  QPointer<ui::ViewController> screen(m_screen);
  checkloginWithVC(m_screen, [screen](bool logged) {
    if (!logged || !screen || !screen->navigationController()) return;
    screen->navigationController()->pushViewController(new ZQMessageSettingVC, true);
  });
}

}  // namespace zq
