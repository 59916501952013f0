#include "mine/ui/ZQAccountVC.h"

#include "app/ui/ZQRoleScreen.h"
#include "app/ui/ZQTBViewController.h"
#include "platform/ui/Label.h"
#include "social/ui/ZQMessageEntryView.h"
#include "account/ZQUserManager.h"
#include "account/ui/login/ZQLoginViewController.h"
#include "models/ZQUser.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Window.h"
#include "social/ui/ZQRecommendAnnVC.h"

namespace zq {

ZQAccountVC::ZQAccountVC(QObject* parent) : ZQBaseVC(parent) {
  NotificationCenter& center = NotificationCenter::defaultCenter();
  for (const char* name : {kLoginUserChangeNotice, kZQNotifyLoginSuccess})
    center.addObserver(this, QString::fromLatin1(name), nullptr, [this](const Notification&) { showAnnouncerGuideIfNeeded(); });
  center.addObserver(this, QString::fromLatin1(kNotifyGuideEnterApp), nullptr,
                     [this](const Notification&) { removeAnnouncerGuide(); });
}

ZQAccountVC::~ZQAccountVC() {
  NotificationCenter& center = NotificationCenter::defaultCenter();
  for (const char* name : {kLoginUserChangeNotice, kZQNotifyLoginSuccess, kNotifyGuideEnterApp})
    center.removeObserver(this, QString::fromLatin1(name));
  removeAnnouncerGuide();
}

ZQRecommendAnnVC* ZQAccountVC::recommendAnnVC() const { return m_recommendAnnVC; }

void ZQAccountVC::showAnnouncerGuideIfNeeded() {
  const ZQUserManager& users = ZQUserManager::shareUserManager();
  const auto user = users.activeUser();
  if (!users.clientIsLogin() || !user || !user->isShowGuide || m_recommendAnnVC) return;
  ui::Window* window = ui::Window::keyWindow();
  if (!window) return;
  m_recommendAnnVC = new ZQRecommendAnnVC(this);
  window->addSubview(m_recommendAnnVC->view());
}

void ZQAccountVC::removeAnnouncerGuide() {
  if (!m_recommendAnnVC) return;
  m_recommendAnnVC->view()->removeFromSuperview();
  m_recommendAnnVC->deleteLater();
  m_recommendAnnVC = nullptr;
}

void ZQAccountVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  ui::Label* role = showScreenRole(this, QStringLiteral("帐号"), QStringLiteral("帐号：资料、钱包、消息、设置"));
  m_messageEntry = new ZQMessageEntryView(
      this, QRectF(0, role->frame().bottom() + 30, view()->bounds().width(), ZQMessageEntryView::kHeight));
  view()->addSubview(m_messageEntry);
}

void ZQAccountVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  if (ZQTBViewController* tabs = ZQTBViewController::shareCustomTBVC()) tabs->showTabBar();
  if (m_messageEntry) m_messageEntry->refresh();
}

}  // namespace zq
