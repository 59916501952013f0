#include "app/ui/ZQAppMainVC.h"

#include "API/ZQNetManager.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "app/ui/ZQAppDelegate.h"
#include "app/ui/ZQFreeFlowVC.h"
#include "app/ui/ZQNavigationBarItem.h"
#include "app/ui/ZQPushVCManager.h"
#include "app/ui/ZQTBViewController.h"
#include "base/InternalNullExtention.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "detail/ui/ZQLProgrammeDetailVC.h"
#include "models/ZQEntity.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "social/ui/ZQLGDynamicDetailVC.h"
#include "social/ui/ZQListenCollectionDetailVC.h"
#include "social/ui/ZQListenerGroupTopVC.h"
#include "social/ui/ZQPersonalCenterVC.h"

#include <QPointer>
#include <QUrl>
#include <limits>

namespace zq {

namespace {

const QString kFreeFlowPrefix = QStringLiteral("dunecast://flowfree");
const QString kEntityMarker = QStringLiteral("dunecast://bookstore?");
constexpr qint64 kPopWaitMs = 1000;
constexpr qint64 kFreeFlowWaitMs = 1000;
constexpr unsigned kPartnerCarrier = 1;
constexpr qint64 kPlayerEntityBook = 4;

qint64 integerOf(const std::optional<QVariantMap>& parameters, const QString& key) {
  if (!parameters) return 0;
  return leadingInteger(parameters->value(key).toString(), std::numeric_limits<qint64>::min(),
                        std::numeric_limits<qint64>::max());
}

QString decoded(const QString& text) { return QUrl::fromPercentEncoding(text.toUtf8()); }

// The screen class popped first when it is the visible top screen, for link types 0–5.
bool isPopClassOf(qint64 linkType, ui::ViewController* top) {
  if (!top) return false;
  switch (linkType) {
    case 0: return qobject_cast<ZQBBookDetailVC*>(top) != nullptr;
    case 1: return qobject_cast<ZQLProgrammeDetailVC*>(top) != nullptr;
    case 2: return qobject_cast<ZQPersonalCenterVC*>(top) != nullptr;
    case 3: return qobject_cast<ZQListenCollectionDetailVC*>(top) != nullptr;
    case 4: return qobject_cast<ZQListenerGroupTopVC*>(top) != nullptr;
    case 5: return qobject_cast<ZQLGDynamicDetailVC*>(top) != nullptr;
    default: return false;
  }
}

// Link entity types routed at once, and their route types.
std::optional<qint64> routeTypeOf(qint64 linkType) {
  switch (linkType) {
    case 0: return 0;
    case 1: return 2;
    case 2: return 4;
    case 3: return 13;
    case 4: return 9;
    case 6: return 21;
    case 7: return 23;
    case 8: return 19;
    case 9: return 22;
    case 10: return 31;
    case 13: return 27;
    case 14: return 50;
    case 15: return 42;
    default: return std::nullopt;
  }
}

}  // namespace

ZQAppMainVC::ZQAppMainVC(QObject* parent) : ui::ViewController(parent) {}

ZQAppMainVC::~ZQAppMainVC() = default;

void ZQAppMainVC::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  showTabBarVC();
}

ZQTBViewController* ZQAppMainVC::tabBarVC() {
  if (!m_tabBarVC) {
    m_tabBarVC = new ZQTBViewController();
    addChildViewController(m_tabBarVC);
  }
  return m_tabBarVC;
}

void ZQAppMainVC::showTabBarVC() {
  ZQTBViewController* tabs = tabBarVC();
  ui::View* tabsView = tabs->view();
  tabsView->setFrame(view()->bounds());
  view()->addSubview(tabsView);
  tabs->didMoveToParentViewController(this);
}

// ---- app links ----

void ZQAppMainVC::jumpToAppEntityDetailFromOutsideWithUrl(const QString& link) {
  if (link.startsWith(kFreeFlowPrefix)) {
    pushToFreeFlowVCWithUrl(link);
    return;
  }
  m_specialAd = parseUrlStrInfoWithWebViewLinkUrl(link);
  if (pushSoloPlayerWithDataSource(m_specialAd)) return;
  if (integerOf(m_specialAd, QStringLiteral("type")) == 1) return;
  tabBarVC()->hiddenTabBar();
  pushVCWithTopVisibleVC(safeGetTabBarVCSelectedNavTopVC(), safeGetTabBarVCSelectedNavVC(), m_specialAd);
}

std::optional<QVariantMap> ZQAppMainVC::parseUrlStrInfoWithWebViewLinkUrl(const QString& link) {
  // The marker in the text as received, or in it decoded once (an app link carried
  // escaped inside another address).
  QString rest;
  qsizetype at = link.indexOf(kEntityMarker);
  if (at >= 0) {
    rest = link.mid(at + kEntityMarker.size());
  } else {
    const QString once = decoded(link);
    at = once.indexOf(kEntityMarker);
    if (at < 0) return std::nullopt;
    rest = once.mid(at + kEntityMarker.size());
  }
  QVariantMap parameters;
  if (rest.isEmpty()) return parameters;
  for (const QStringView parameter : QStringView(rest).split(u'&')) {
    const qsizetype firstEq = parameter.indexOf(u'=');
    if (firstEq < 0) {
      const QString text = decoded(parameter.toString());
      parameters.insert(text, text);
      continue;
    }
    const qsizetype lastEq = parameter.lastIndexOf(u'=');
    parameters.insert(decoded(parameter.left(firstEq).toString()), decoded(parameter.mid(lastEq + 1).toString()));
  }
  return parameters;
}

void ZQAppMainVC::pushVCWithTopVisibleVC(ui::ViewController* top, ui::NavigationController* nav,
                                         const std::optional<QVariantMap>& parameters) {
  if (!parameters || parameters->isEmpty()) return;
  auto entity = std::make_shared<ZQEntity>();
  entity->setEt_id(parameters->value(QStringLiteral("id")).toString());
  if (parameters->contains(QStringLiteral("entityTitle")))
    entity->setEt_name(parameters->value(QStringLiteral("entityTitle")).toString());
  const qint64 linkType = integerOf(parameters, QStringLiteral("entityType"));
  const int viewIndex = integerOf(parameters, QStringLiteral("type")) == 0 ? 1 : 0;
  const auto routeType = routeTypeOf(linkType);
  if (routeType) entity->et_type = *routeType;

  if (linkType >= 0 && linkType <= 5) {
    qint64 wait = 0;
    if (nav && isPopClassOf(linkType, top)) {
      nav->popViewController(true);
      wait = kPopWaitMs;
    }
    QPointer<ui::NavigationController> target(nav);
    const qint64 contentId = integerOf(parameters, QStringLiteral("id"));
    dispatchAfter(wait, [target, entity, linkType, viewIndex, contentId] {
      if (!target) return;
      if (linkType <= 1) {
        ZQPushVCManager::pushToBookOrPragramDetialVCWithNav(target, entity, viewIndex);
      } else if (linkType <= 4) {
        ZQPushVCManager::pushToVCWithNav(target, entity, 0);
      } else {
        target->pushViewController(new ZQLGDynamicDetailVC(contentId), true);
      }
    });
    return;
  }
  if (routeType) ZQPushVCManager::pushToVCWithNav(nav, entity, 0);
}

bool ZQAppMainVC::pushSoloPlayerWithDataSource(const std::optional<QVariantMap>& parameters) {
  const qint64 sonId = integerOf(parameters, QStringLiteral("sonId"));
  if (sonId == 0) return false;
  const qint64 id = integerOf(parameters, QStringLiteral("id"));
  const qint64 linkType = integerOf(parameters, QStringLiteral("entityType"));
  ZQAudioPlayManager& player = screensPlayManager();
  if (linkType == 0)
    player.apm_playWithEntityId(id, kPlayerEntityBook, sonId, 0, 0);
  else if (linkType == 1)
    player.apm_playProgrammeWithId(id, sonId);
  else
    return false;
  if (ZQAppDelegate* app = ZQAppDelegate::shared(); app && app->mainVC())
    app->mainVC()->tabBarVC()->presentSoloPlayerVCIfNeed();
  return true;
}

void ZQAppMainVC::pushToFreeFlowVCWithUrl(const QString& link) {
  if (ZQNetManager::shareManager().currentCarrierType() != kPartnerCarrier) return;
  QPointer<ui::NavigationController> nav(safeGetTabBarVCSelectedNavVC());
  const QString query = QUrl(link).query(QUrl::FullyEncoded);
  quint64 channel = 0;
  if (query.startsWith(QLatin1String("cid="))) channel = leadingUnsigned(QStringView(query).mid(4));
  dispatchAfter(kFreeFlowWaitMs, [nav, channel] {
    if (nav) nav->pushViewController(new ZQFreeFlowVC(channel), true);
  });
}

ui::NavigationController* ZQAppMainVC::safeGetTabBarVCSelectedNavVC() {
  ZQTBViewController* tabs = tabBarVC();
  const QList<ui::ViewController*> screens = tabs->viewControllers();
  if (screens.isEmpty()) return nullptr;
  int index = tabs->selectedIndex();
  if (index < 0 || index >= screens.size()) index = 0;
  return qobject_cast<ui::NavigationController*>(screens.at(index));
}

ui::ViewController* ZQAppMainVC::safeGetTabBarVCSelectedNavTopVC() {
  ui::NavigationController* nav = safeGetTabBarVCSelectedNavVC();
  return nav ? nav->topViewController() : nullptr;
}

}  // namespace zq
