/*
 * Builds the share menu from registered adapters, shows it over the key window and handles what
 * the adapters report back. Class names are collected first; the adapters are created from them
 * when a menu is first requested and are kept for later menus. Their features are filtered by
 * scene and sorted into entries, which last until the menu is dismissed. A chosen entry runs its
 * adapter's action, and the adapter answers through the delegate methods, which close the menu,
 * show errors or report a successful share to the server for points. All state sits in the one
 * instance that the static methods reach through defaultManager().
 */
#include "social/ui/share/ZQShareNewManager.h"

#include <QDebug>
#include <algorithm>

#include "account/ZQUserManager.h"
#include "API/ZQThirdPartShareApi.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/Window.h"
#include "social/TencentQQShareAdapter.h"
#include "social/WeiboShareAdapter.h"
#include "social/WeixinShareAdapter.h"
#include "social/ui/share/ZQShareArt.h"
#include "social/ui/share/ZQShareCopyLinkActionAdapter.h"
#include "social/ui/share/ZQShareMenu.h"
#include "social/ui/share/ZQShareReloadActionAdapter.h"

namespace zq {

ZQShareNewManager& ZQShareNewManager::defaultManager() {
  // The instance is never deleted, so the adapters parented to it are not destroyed during static
  // teardown at exit.
  static ZQShareNewManager* manager = new ZQShareNewManager;  // for the whole run
  return *manager;
}

ZQShareNewManager::ZQShareNewManager() {
  // The keys are the names that registerShareAdatper() accepts as plain text. A new adapter class
  // needs an entry here, or a call to setFactory(), before it can be created by name.
  m_factories = {
      {QStringLiteral("WeixinShareAdapter"), [] { return ZQShareAdapter::create<WeixinShareAdapter>(); }},
      {QStringLiteral("TencentQQShareAdapter"), [] { return ZQShareAdapter::create<TencentQQShareAdapter>(); }},
      {QStringLiteral("WeiboShareAdapter"), [] { return ZQShareAdapter::create<WeiboShareAdapter>(); }},
      {QStringLiteral("ZQShareCopyLinkActionAdapter"),
       [] { return ZQShareAdapter::create<ZQShareCopyLinkActionAdapter>(); }},
      {QStringLiteral("ZQShareReloadActionAdapter"), [] { return ZQShareAdapter::create<ZQShareReloadActionAdapter>(); }},
  };
}

void ZQShareNewManager::setFactory(const QString& className, Factory factory) {
  auto& factories = defaultManager().m_factories;
  // An empty factory removes the entry. Any registered class of that name can then no longer be
  // created.
  if (factory) {
    factories[className] = std::move(factory);
  } else {
    factories.erase(className);
  }
}

bool ZQShareNewManager::registerShareAdatper(const QString& className) {
  auto& names = defaultManager().m_adapterClasses;
  // A duplicate is refused and the first registration keeps its place. No adapter is made here,
  // and a name added after m_adapters has been filled takes effect only once that list is empty
  // again.
  if (names.contains(className)) {
    qDebug().noquote() << QStringLiteral("重复注册适配器类");
    return false;
  }
  names.append(className);
  return true;
}

QList<ZQShareAdapter*> ZQShareNewManager::adapters() const {
  QList<ZQShareAdapter*> list;
  for (const auto& a : m_adapters) {
    // The list holds weak pointers, so an adapter destroyed by its owner leaves a null entry,
    // which is skipped.
    if (a) list << a.data();
  }
  return list;
}

void ZQShareNewManager::createRegisterAdaptersWithOtherAdapters(const QList<ZQShareAdapter*>& otherAdapters) {
  // The registered adapters are created once and serve later menus too, so state such as the
  // current share model stays with them.
  if (m_adapters.isEmpty()) {
    QList<QPointer<ZQShareAdapter>> made;
    bool complete = true;
    for (const QString& name : m_adapterClasses) {
      const auto it = m_factories.find(name);
      ZQShareAdapter* adapter = it == m_factories.end() || !it->second ? nullptr : it->second();
      if (!adapter) {
        complete = false;
        break;
      }
      adapter->setParent(this);
      // The delegate is what brings the adapter's begin, failure and success reports back to this
      // object.
      adapter->setDelegate(this, this);
      made << adapter;
    }
    if (complete) {
      m_adapters = made;
    } else {
      // Creation is all or nothing. If the third of four factories is missing, the two adapters
      // already made are deleted and none of the registered ones enters the list.
      for (const auto& a : made) delete a.data();
    }
  }
  for (ZQShareAdapter* extra : otherAdapters) {
    if (!extra) continue;
    bool merged = false;
    for (const auto& kept : m_adapters) {
      // Equal meta-objects mean the same class. The kept adapter then takes over values from the
      // passed one, so the menu does not show the same entries twice.
      if (kept && kept != extra && kept->metaObject() == extra->metaObject()) {
        kept->copySomePropertFrom(extra);
        merged = true;
      }
    }
    if (merged) {
      // A merged adapter without a parent has no other owner here, so it is disposed of, deferred
      // to the event loop. One with a parent is left to that parent.
      if (!extra->parent()) extra->deleteLater();
      continue;
    }
    if (!m_adapters.contains(extra)) {
      // An adapter without a parent is adopted. One that has a parent keeps it and may vanish with
      // it, which is why the loops over m_adapters check for null.
      if (!extra->parent()) extra->setParent(this);
      m_adapters << extra;
    }
  }
}

void ZQShareNewManager::createMenuItemModelsWithScene(int scene) {
  // The entries stay as they are until cleanup() empties them, so the scene counts only when a new
  // set is built.
  if (!m_menuItemModels.isEmpty()) return;
  QList<ZQShareFeature> features;
  for (const auto& adapter : m_adapters) {
    if (adapter) features << adapter->features();
  }
  // The stable sort keeps adapter order for equal order values. Features with orders 7, 1 and 7
  // come out as 1, then the two sevens in their former sequence.
  std::stable_sort(features.begin(), features.end(),
                   [](const ZQShareFeature& a, const ZQShareFeature& b) { return a.order < b.order; });
  for (const auto& f : features) {
    if (!f.enableWithScene(scene)) continue;
    ZQShareMenuItemModel model;
    model.icon = ui::ImageStore::named(f.icon);
    model.title = f.title;
    model.action = f.action;
    model.target = f.adapter;
    m_menuItemModels << model;
  }
}

void ZQShareNewManager::showShareMenuWithShareContent(const ZQShareContent& content) {
  showShareMenuWithContent(content, {}, kZQShareSceneApp);
}

void ZQShareNewManager::showShareMenuInWebviewWithShareContent(const ZQShareContent& content,
                                                               const QList<ZQShareAdapter*>& otherAdapters) {
  showShareMenuWithContent(content, otherAdapters, kZQShareSceneWeb);
}

void ZQShareNewManager::showShareMenuWithContent(const ZQShareContent& content,
                                                 const QList<ZQShareAdapter*>& otherAdapters, int scene) {
  // The art is registered before the entries are built, because they look up their icons by name.
  registerShareArt();
  auto& self = defaultManager();
  self.createRegisterAdaptersWithOtherAdapters(otherAdapters);
  self.createMenuItemModelsWithScene(scene);
  ui::Window* window = ui::Window::keyWindow();
  if (!window) return;
  self.m_content = content;
  // An existing menu is used again with its entries; a new one is wired and filled here. The grey
  // layer and the cancel button both lead to dismissMenu().
  if (!self.m_menu) {
    auto* menu = new ZQShareMenu;
    menu->grayBackgroundTapGesture()->addTarget([](ui::GestureRecognizer*) { dismissMenu(); });
    menu->cancel()->addTarget(menu, ui::TouchUpInside, [](ui::Control*) { dismissMenu(); });
    // The content goes into a copy of the entries, so m_menuItemModels itself stays free of it.
    QList<ZQShareMenuItemModel> models = self.m_menuItemModels;
    for (auto& m : models) m.content = content;
    menu->setModels(models);
    self.m_menu = menu;
  }
  ZQShareMenu* menu = self.m_menu;
  window->addSubview(menu);
  using ui::LayoutAttribute;
  using ui::LayoutConstraint;
  using ui::LayoutRelation;
  QList<std::shared_ptr<LayoutConstraint>> edges;
  for (const auto attribute : {LayoutAttribute::Left, LayoutAttribute::Right, LayoutAttribute::Top, LayoutAttribute::Bottom}) {
    edges << LayoutConstraint::create(menu, attribute, LayoutRelation::Equal, window, attribute);
  }
  LayoutConstraint::activate(edges);
  // The frame is set directly so that the menu has its real width before show() computes the
  // panel's start position from the bounds.
  menu->setFrame(window->bounds());
  window->layoutIfNeeded();
  menu->reload();
  menu->show();
}

void ZQShareNewManager::dismissMenu() {
  auto& self = defaultManager();
  // The callback runs after the slide and holds the menu weakly, since it may have been destroyed
  // by then. Clean-up still runs in that case, so the next request builds fresh entries for its
  // own scene.
  QPointer<ZQShareMenu> menu = self.m_menu;
  if (!menu) return;
  menu->dismiss([menu] {
    if (menu) {
      menu->removeFromSuperview();
      menu->deleteLater();
    }
    defaultManager().cleanup();
  });
}

void ZQShareNewManager::cleanup() {
  m_menu = nullptr;
  m_menuItemModels.clear();
}

bool ZQShareNewManager::handleResp(const ZQPlatformResponse& response) {
  // Adapters are asked in list order and the first one to accept ends the search. The result is
  // also false while no adapters have been created.
  for (const auto& adapter : defaultManager().m_adapters) {
    if (adapter && adapter->handleResp(response)) return true;
  }
  return false;
}

qint64 ZQShareNewManager::convertPlatoformToShareFlag(qint64 platform) {
  switch (platform) {
    case ZQShareModel::kWechatFriend:
      return 4;
    case ZQShareModel::kWechatMoment:
      return 8;
    case ZQShareModel::kQQFriend:
      return 16;
    case ZQShareModel::kQZone:
      return 1;
    case ZQShareModel::kWeibo:
      return 2;
    default:
      // A platform not listed above gets its own flag, so the result is never zero.
      return 32;
  }
}

void ZQShareNewManager::sendThirdShareRequestWithShareModel(const ZQShareModel& m, Points success, Failure failure) {
  auto api = std::make_shared<ZQThirdPartShareApi>();
  // For a post the two ids trade places: its sonId is sent as entityId and its entityId as sonId.
  // A web page is identified by its address instead of a number.
  if (m.modelType == ZQShareModel::kPost) {
    api->entityId = QString::number(m.sonId);
    api->sonId = m.entityId;
  } else if (m.modelType == ZQShareModel::kWebPage) {
    api->entityId = m.url;
    api->sonId = m.sonId;
  } else {
    api->entityId = QString::number(m.entityId);
    api->sonId = m.sonId;
  }
  api->entityType = m.modelType;
  api->opType = 1;
  api->shareFlag = convertPlatoformToShareFlag(m.platform);
  // The tag is the current time in seconds with six decimals, so 12.5 becomes "12.500000".
  api->uniqueTag = QString::asprintf("%f", Clock::current()->nowSeconds());
  api->startWithProcessedCompletionBlockWithSuccess(
      [success](ZQRequest& request) {
        // The cast relies on the callback receiving the ZQThirdPartShareApi object started here.
        if (success) success(static_cast<ZQThirdPartShareApi&>(request).point);
      },
      [failure](ZQRequest& request) {
        // A failure without an error object passes an empty text, which shareActionSuccess()
        // replaces with a general message.
        if (failure) failure(request.error() ? request.error()->errorMessage() : QString());
      });
}

// The menu closes when an adapter reports that sharing has begun. An action that does not report
// this leaves it open.
void ZQShareNewManager::shareActionBegin(ZQShareAdapter*) { dismissMenu(); }

void ZQShareNewManager::shareUnable(ZQShareAdapter*, const QString& reason) {
  auto* alert = new ui::AlertController(QStringLiteral("错误"), reason);
  alert->addAction(QStringLiteral("取消"), ui::AlertController::Action::Style::Cancel);
  alert->show();
}

void ZQShareNewManager::shareActionFailure(ZQShareAdapter*, const QString& errorReason) {
  auto* alert = new ui::AlertController(QStringLiteral("分享失败"), errorReason);
  alert->addAction(QStringLiteral("确定"));
  alert->show();
}

void ZQShareNewManager::shareActionSuccess(ZQShareAdapter* adapter) {
  if (!adapter) return;
  ui::ProgressHud::show();
  // The platform share is done at this point; the request reports it to the server and brings back
  // the points earned.
  sendThirdShareRequestWithShareModel(
      adapter->curShareModel(),
      [](qint64 points) {
        // With 5 points the user's total grows and the message reads "分享成功积分+5"; with 0 the total
        // is untouched and the plain message appears.
        if (points > 0) ZQUserManager::shareUserManager().addUserPoints(points);
        ui::ProgressHud::showSuccess(points > 0 ? QStringLiteral("分享成功积分+%1").arg(points)
                                                : QStringLiteral("分享成功"));
      },
      [](const QString& message) {
        ui::ProgressHud::showError(message.isEmpty() ? QStringLiteral("分享失败") : message);
      });
}

void ZQShareNewManager::resetForTesting() {
  auto& self = defaultManager();
  if (self.m_menu) {
    // The menu is removed at once, without the animation, so no delayed callback is needed to
    // clear the state.
    self.m_menu->removeFromSuperview();
    delete self.m_menu.data();
  }
  self.cleanup();
  self.m_adapterClasses.clear();
  for (const auto& a : self.m_adapters) {
    // Only adapters parented to the manager are deleted; the others belong to their own parents.
    // Factories changed through setFactory() stay in place.
    if (a && a->parent() == &self) delete a.data();
  }
  self.m_adapters.clear();
  self.m_content = ZQShareContent();
}

ZQShareMenu* ZQShareNewManager::currentMenu() { return defaultManager().m_menu; }

const ZQShareContent& ZQShareNewManager::currentContent() { return defaultManager().m_content; }

bool ZQShareNewManager::chooseRow(int index) {
  ZQShareMenu* menu = currentMenu();
  if (!menu) return false;
  const auto& models = menu->models();
  // The index one past the last entry stands for the cancel button. With five entries, 0 to 4 run
  // an action, 5 cancels, and -1 or 6 returns false.
  if (index == models.size()) {
    menu->cancel()->sendActionsForControlEvents(ui::TouchUpInside);
    return true;
  }
  if (index < 0 || index > models.size()) return false;
  const ZQShareMenuItemModel model = models.at(index);
  ZQShareMenu::doTarget(model.target, model.action, model.content);
  return true;
}

}  // namespace zq
