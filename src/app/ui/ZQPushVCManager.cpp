/*
 * Opens the screen for an entity's route type and then reports the opening to statistics. A
 * dispatch runs in a fixed order: the request is recorded if recording is on, screenForEntity
 * picks and builds the screen, the screen is pushed, and the report goes out even when the row
 * opened nothing. Some rows act in place instead, by opening an address, switching tabs or sending
 * an anonymous user to the account tab. Reader screens take a detour through the reader's stack
 * keeper and router. The recording switch and the request list are shared by the whole process.
 */
#include "app/ui/ZQPushVCManager.h"

#include "account/ZQUserManager.h"
#include "app/ui/ZQAppDelegate.h"
#include "app/ui/ZQTBViewController.h"
#include "app/ui/ZQTabbar.h"
#include "app/ui/ZQWebViewController.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "detail/ui/ZQLProgrammeDetailVC.h"
#include "mine/ui/ZQAccountVC.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQBook.h"
#include "models/ZQCategory.h"
#include "models/ZQCustomCategory.h"
#include "models/ZQEntity.h"
#include "models/ZQEntityType.h"
#include "models/ZQListenCollection.h"
#include "models/ZQProgramme.h"
#include "models/ZQTopic.h"
#include "pay/ui/ZQStandingListVC.h"
#include "pay/ui/ZQTicketVC.h"
#include "pay/ui/ZQVipMemberVC.h"
#include "platform/foundation/Application.h"
#include "platform/ui/NavigationController.h"
#include "reader/book/ui/ZQRAuthorBooksVM.h"
#include "reader/book/ui/ZQRBookDetailVM.h"
#include "reader/book/ui/ZQRBookFolderBooksVM.h"
#include "reader/bookshelf/ZQRBookHistoryInfo.h"
#include "reader/framework/ui/home/ZQRHomeViewController.h"
#include "reader/framework/ui/navigation/ZQRBookStoreNavigationControllerStacks.h"
#include "reader/framework/ui/navigation/ZQRRouter.h"
#include "reader/framework/ui/navigation/ZQRViewModelServicesImpl.h"
#include "reader/payment/ui/ZQRRechargeVM.h"
#include "reader/reading/ui/ZQRScrollPageContainerVM.h"
#include "reader/store/ui/ZQRHomeAuthorTopVC.h"
#include "reader/store/ui/ZQRHomeBookFolderVM.h"
#include "reader/store/ui/ZQRSubCategoryVM.h"
#include "social/ui/announcers/ZQAnnouncerRadioVC.h"
#include "social/ui/announcers/ZQHotAnnouncerVC.h"
#include "social/ui/collections/ZQListenCollectionDetailVC.h"
#include "social/ui/collections/ZQListenFolderVC.h"
#include "social/ui/groups/ZQListenerGroupTopVC.h"
#include "social/ui/groups/ZQPersonCenterActivityVC.h"
#include "social/ui/personal/ZQPersonalCenterVC.h"
#include "store/ui/ZQAllOnlineViewController.h"
#include "store/ui/ZQBoutiqueViewController.h"
#include "store/ui/ZQChargeZoneVC.h"
#include "store/ui/ZQCopyrightZoneVM.h"
#include "store/ui/categories/ZQLBSubCategoryVC.h"
#include "store/ui/categories/ZQSubRadioCategoryVC.h"
#include "store/ui/rankings/ZQRanklistViewController.h"
#include "store/ui/rankings/ZQTopicDetailViewController.h"
#include "store/ui/rankings/ZQTopicListVC.h"
#include "tracking/report/ZQStatisticsManager.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/ZQEntityTypeName.h"
#include "widgets/ui/segments/ZQSegement.h"

#include <QUrl>

namespace zq {

namespace {

// Read by remember() and again after a push in pushToVCWithNav; setRecording is the one place that
// changes it.
bool g_recording = false;
// The list is built on first use and handed out by reference, so appending, filling in the last
// entry and clearing all work on the same object.
QList<ZQPushVCManager::Request>& requests() {
  static QList<ZQPushVCManager::Request> list;
  return list;
}

// Both push methods call this before they check their arguments, so a request with a null entity
// or controller is recorded too. It does nothing while recording is off.
void remember(ZQPushVCManager::Request::Kind kind, ui::NavigationController* nav,
              const std::shared_ptr<ZQEntity>& entity, quint64 statisticsType, bool animated, int viewIndex) {
  if (!g_recording) return;
  ZQPushVCManager::Request request;
  request.kind = kind;
  request.nav = nav;
  // A separate copy keeps the record unchanged if the caller edits its entity later. A null entity
  // stays null in the record.
  request.entity = entity ? std::make_shared<ZQEntity>(*entity) : nullptr;
  request.statisticsType = statisticsType;
  request.animated = animated;
  request.viewIndex = viewIndex;
  requests().append(request);
}

// Statistics source → the statistics manager's event type; none for 0 and above 5.
std::optional<qint64> eventTypeOfSource(quint64 statisticsType) {
  switch (statisticsType) {
    case 1: return 3;   // banner: "sum_ClickBanner"
    case 2: return 4;   // attached recommendation: "sum_ClickAttach"
    case 3: return 5;   // separator ad or topic: "sum_ClickSeparate"
    case 4: return 8;   // daily recommendation: "sum_ClickPerRecommend"
    case 5: return 10;  // shortcut menu entry: "sum_shortcut_menu"
    // The report methods test this result before sending, so for such a source the text is built
    // and then dropped.
    default: return std::nullopt;
  }
}

// A missing display name or title reads "(null)" in the report text.
QString orNull(const std::optional<QString>& text) { return text ? *text : QStringLiteral("(null)"); }
// The test is for null, not for empty: an empty but non-null name stays empty, and the report text
// then ends right after the bracketed type name.
QString orNull(const QString& text) { return text.isNull() ? QStringLiteral("(null)") : text; }

// The null value that stands in a parameter dictionary for "no value".
QVariant nullMarker() { return QVariant::fromValue(nullptr); }
// Follows the same rule as orNull: a null string becomes the marker, while an empty one is passed
// on as text.
QVariant textOrNull(const QString& text) { return text.isNull() ? nullMarker() : QVariant(text); }

// The reader's services and its navigation-stack keeper, kept by the application delegate
// (none before the launch made them).
ZQRViewModelServicesImpl* readerServices() {
  ZQAppDelegate* app = ZQAppDelegate::shared();
  return app ? app->services() : nullptr;
}

// Skips quietly when the delegate, its stack keeper or the controller is missing, so callers need
// no checks of their own.
void registerReaderStack(ui::NavigationController* nav) {
  ZQAppDelegate* app = ZQAppDelegate::shared();
  if (app && app->navigationStacks() && nav) app->navigationStacks()->pushNavigationController(nav);
}

// Reader screens: the navigation controller is registered with the reader's stack keeper
// before the view model is made with the reader's services; the reader's router makes
// the screen the view model pairs itself with.
template <class VM>
ui::ViewController* readerScreen(ui::NavigationController* nav, const QVariantMap& params) {
  registerReaderStack(nav);
  return ZQRRouter::shareInstance().viewControllerForViewModel(ZQRViewModel::create<VM>(readerServices(), params));
}

// Parameters shared by the sub-category, author books and folder books rows. The id travels as a
// 64-bit number, and an entity without a name sends the null marker as its title.
QVariantMap idAndTitle(const ZQEntity& entity) {
  return {{kZQRDataIdKey, entity.idAsInt64()}, {kZQRViewModelTitleKey, textOrNull(entity.et_name)}};
}

// Builds a category by hand from the few values a list screen needs. The rows differ in type and
// level: ZQRouteSubCategory passes 1 and 1, ZQRouteCategory 0 and 0, and the category list rows 1
// and 0 together with the entity's name.
std::shared_ptr<ZQCategory> category(qint64 cId, const QString& name, qint64 cType, qint64 level) {
  auto c = std::make_shared<ZQCategory>();
  c->cId = cId;
  c->cName = name;
  c->cType = cType;
  c->level = level;
  return c;
}

// Sets no name. The charge zone row passes the fixed id 6000 with type and level 0; the charge
// zone category row passes the entity's id with 1 and 1.
std::shared_ptr<ZQChargeCategory> chargeCategory(qint64 cId, qint64 cType, qint64 level) {
  auto c = std::make_shared<ZQChargeCategory>();
  c->cId = cId;
  c->cType = cType;
  c->level = level;
  return c;
}

ui::ViewController* topicScreen(const ZQEntity& entity) {
  auto topic = ZQTopic::convertToTopicFromEntity(entity);
  // These two topic ids open a ranking list instead of the topic detail. Topic 37 gives a custom
  // category with ccOther 37 and a second argument of 1; topic 38 gives ccOther 38 and 2. Other
  // ids fall through to the detail screen below.
  if (topic->tId == 37 || topic->tId == 38) {
    auto custom = std::make_shared<ZQCustomCategory>();
    custom->ccType = 2;
    custom->ccOther = topic->tId;
    custom->cName = entity.et_name;
    return new ZQRanklistViewController(custom, topic->tId == 37 ? 1 : 2);
  }
  auto* detail = new ZQTopicDetailViewController(ui::TableView::Style::Plain);
  detail->setTopicDetailInfo(topic);
  return detail;
}

// Opens the reader at the place saved in the book's history, or at the start if there is none.
// Both branches must fill the same set of keys, because the view model gets its parameters from
// this map alone.
ui::ViewController* readingScreen(ui::NavigationController* nav, const ZQEntity& entity) {
  const qint64 bookId = entity.idAsInt64();
  QVariantMap params;
  if (const auto history = ZQRBookHistoryInfo::getBookHistoryInfoForBookId(bookId)) {
    // The saved section count fills both bookMaxSection and chapterTotal. A history at section 12
    // of 80 therefore opens with openChapterSection 12 and both totals at 80.
    params = {{QStringLiteral("bookId"), history->bookId},
              {QStringLiteral("openChapterId"), history->chapterId},
              {QStringLiteral("openChapterSection"), history->chapterSection},
              {QStringLiteral("openChapterPageOffset"), history->chapterPageOffset},
              {QStringLiteral("bookMaxSection"), history->totalSection},
              {QStringLiteral("chapterTotal"), history->totalSection},
              {QStringLiteral("bookTitle"), textOrNull(history->name)},
              {QStringLiteral("chapterSort"), true}};
  } else {
    // Without history the book starts at section 1 with offset 0. The chapter id and chapter total
    // are sent as 0 and the title as the null marker.
    params = {{QStringLiteral("bookId"), bookId},
              {QStringLiteral("openChapterId"), 0},
              {QStringLiteral("openChapterSection"), 1},
              {QStringLiteral("openChapterPageOffset"), 0},
              {QStringLiteral("bookMaxSection"), 1},
              {QStringLiteral("chapterTotal"), 0},
              {QStringLiteral("bookTitle"), nullMarker()},
              {QStringLiteral("chapterSort"), true}};
  }
  return readerScreen<ZQRScrollPageContainerVM>(nav, params);
}

// Nobody logged in: the account tab instead of the page, unless the account screen is
// already on top (or nothing is). Answers whether the page may open.
bool mayOpenAccountPage(ui::NavigationController* nav) {
  // A logged-in user passes at once and the navigation is left untouched. The rest of the method
  // runs for the anonymous user and answers false on each path, so the caller must not build its
  // screen then.
  if (ZQUserManager::shareUserManager().activeUserId() != kAnonymousUserId) return true;
  ui::ViewController* top = nav ? nav->topViewController() : nullptr;
  if (!top || qobject_cast<ZQAccountVC*>(top)) return false;
  // The caller's stack goes back to its root before the tab changes, so returning to that tab
  // later shows its first page. The pop is not animated.
  nav->popToRootViewController(false);
  // Index 3 is the tab that ZQTBViewController::createNavigationController fills with ZQAccountVC.
  if (ZQTBViewController* tabs = ZQTBViewController::shareCustomTBVC())
    if (tabs->customTabbar()) tabs->customTabbar()->setSelectedIndex(3);
  return false;
}

// The listen tab's VIP page: its container's segment 3, from wherever the caller is.
void openListenTabVipPage(ui::NavigationController* nav) {
  ui::ViewController* top = nav ? nav->topViewController() : nullptr;
  if (!top) return;
  // The container is already in front, so switching its segment is enough; the stack and the
  // selected tab stay as they are.
  if (auto* container = qobject_cast<ZQAllOnlineViewController*>(top)) {
    if (container->segement()) container->segement()->setSelectedIndex(3);
    return;
  }
  nav->popToRootViewController(false);
  ZQTBViewController* tabs = ZQTBViewController::shareCustomTBVC();
  if (!tabs) return;
  // The tab has to change before the next line, because currentSelectedNavigationController looks
  // up the controller by the index selected at that moment.
  if (tabs->customTabbar()) tabs->customTabbar()->setSelectedIndex(0);
  ui::NavigationController* listen = tabs->currentSelectedNavigationController();
  // A null controller or a different screen on top makes the cast give null, and the segment is
  // then left alone.
  if (auto* container = qobject_cast<ZQAllOnlineViewController*>(listen ? listen->topViewController() : nullptr))
    if (container->segement()) container->segement()->setSelectedIndex(3);
}

// The screen of the entity's row, or none for rows that open nothing or act in place.
// `animated` is forced on for the rows that always animate.
ui::ViewController* screenForEntity(ui::NavigationController* nav, const ZQEntity& entity, bool& animated) {
  // A screen returned from here has no owner yet: pushToVCWithNav either pushes it or deletes it.
  // The controller may be null, so rows that use it must cope with that.
  switch (entity.et_type) {
    case ZQRouteBook: return new ZQBBookDetailVC(ZQBook::convertToBookFromEntity(entity));
    // For this row et_id holds a web address, not a number. An empty address gives no screen at
    // all instead of a blank page.
    case ZQRouteWebPage: return entity.et_id.isEmpty() ? nullptr : new ZQWebViewController(entity.et_id);
    case ZQRouteProgramme: return new ZQLProgrammeDetailVC(ZQProgramme::convertToProgramFromEntity(entity));
    case ZQRouteTopic: return topicScreen(entity);
    case ZQRoutePersonCentre: {
      auto* screen = new ZQPersonalCenterVC(1);
      screen->setCurAnnouncer(ZQAnnouncer::convertToAnnouncerFromEntity(entity));
      return screen;
    }
    case ZQRouteSubCategory: return new ZQLBSubCategoryVC(category(entity.idAsInt64(), QString(), 1, 1));
    case ZQRouteAnnouncerRadio: return new ZQAnnouncerRadioVC;
    case ZQRouteOutsideAddress:
      // Opened in place, so null is returned and nothing is pushed, but the caller still sends the
      // report.
      if (!entity.et_id.isEmpty()) UrlOpener::open(QUrl(entity.et_id));
      return nullptr;
    case ZQRouteCategory: return new ZQLBSubCategoryVC(category(entity.idAsInt64(), QString(), 0, 0));
    case ZQRouteListenerGroup: {
      auto* screen = new ZQListenerGroupTopVC(entity.idAsInt64());
      screen->view()->setBackgroundColor(style::kWhite);
      return screen;
    }
    case ZQRouteListenCollection: {
      // Made by hand with the id, cover and name from the entity; the other fields keep their
      // defaults.
      auto collection = std::make_shared<ZQListenCollection>();
      collection->folderId = entity.idAsInt64();
      collection->collectionCover = entity.et_cover;
      collection->collectionName = entity.et_name;
      auto* screen = new ZQListenCollectionDetailVC(collection);
      screen->setDetailViewType(1);
      return screen;
    }
    case ZQRouteRadioCategory:
      return new ZQSubRadioCategoryVC(new ZQSubRadioCategoryVM(ZQRadioCategory::convertToRadioCategoryFromEntity(entity)));
    case ZQRouteTopicList: return new ZQTopicListVC;
    case ZQRouteHotAnnouncers: {
      auto* screen = new ZQHotAnnouncerVC;
      screen->setTitle(QStringLiteral("热门主播"));
      return screen;
    }
    case ZQRouteGroupActivity: {
      auto* screen = new ZQPersonCenterActivityVC;
      screen->setTitle(QStringLiteral("听友会"));
      return screen;
    }
    case ZQRouteCollectionFolders: return new ZQListenFolderVC;
    case ZQRouteReaderBook: return readerScreen<ZQRBookDetailVM>(nav, {{kZQRDataIdKey, entity.idAsInt64()}});
    case ZQRouteCategoryList:
    case ZQRouteCategoryOfLink: return new ZQLBSubCategoryVC(category(entity.idAsInt64(), entity.et_name, 1, 0));
    case ZQRouteReaderHome:
    case ZQRouteReaderHomeFromLink: {
      // This row makes its view controller directly and does not pass through readerScreen, so it
      // has to register the stack itself, again before the view model is created.
      registerReaderStack(nav);
      const auto model = ZQRViewModel::create<ZQRHomeViewModel>(readerServices());
      // One screen serves two route types; the enter type tells them apart, 2 for
      // ZQRouteReaderHome and 1 for the link variant.
      model->setEnterType(entity.et_type == ZQRouteReaderHome ? 2 : 1);
      auto* screen = new ZQRHomeViewController(model);
      screen->setHidesBottomBarWhenPushed(model->shouldHideBottomBarWhenPush());
      return screen;
    }
    case ZQRouteReaderSubCategory:
    case ZQRouteReaderSubCategoryByTag: {
      QVariantMap params = idAndTitle(entity);
      // Both rows use one view model, and this value selects its mode: 0 for a sub-category, 1 for
      // a tag.
      params.insert(kZQRViewModelTypeKey, entity.et_type == ZQRouteReaderSubCategory ? 0 : 1);
      return readerScreen<ZQRSubCategoryVM>(nav, params);
    }
    case ZQRouteCopyrightZone:
    case ZQRouteCopyrightZoneTab: return new ZQSegmentBarVC(new ZQCopyrightZoneVM(ZQBaseCategory::convertToCategoryWithEntity(entity)));
    case ZQRouteVipMembership: return new ZQVipMemberVC;
    case ZQRouteBoutiqueStore: return new ZQBoutiqueViewController;
    case ZQRouteChargeZone: return new ZQChargeZoneVC(new ZQChargeZoneVM(chargeCategory(6000, 0, 0)));
    case ZQRouteChargeZoneCategory: return new ZQChargeZoneVC(new ZQChargeZoneVM(chargeCategory(entity.idAsInt64(), 1, 1)));
    case ZQRouteReaderAuthorHome:
      // The parameter is a reference, so this overrides the caller's choice for the push that
      // pushToVCWithNav makes afterwards.
      animated = true;
      return new ZQRHomeAuthorTopVC(new ZQRHomeAuthorVM(std::make_shared<ZQBaseCategory>()));
    case ZQRouteReaderBookFolders:
      return readerScreen<ZQRHomeBookFolderVM>(nav, {{kZQRViewModelTitleKey, QStringLiteral("书单")}});
    case ZQRouteReaderAuthorBooks: return readerScreen<ZQRAuthorBooksVM>(nav, idAndTitle(entity));
    case ZQRouteReaderRecharge:
      // Must run before the screen is built. When it answers false it may already have switched to
      // the account tab, and returning null keeps a page from being pushed on top of that.
      if (!mayOpenAccountPage(nav)) return nullptr;
      animated = true;
      return readerScreen<ZQRRechargeVM>(nav, {});
    case ZQRoutePointsTasks:
    case ZQRoutePointsExchange: {
      animated = true;
      auto* screen = new ZQStandingListVC;
      screen->setViewType(entity.et_type == ZQRoutePointsTasks ? 1 : 0);
      return screen;
    }
    // Works on existing screens by changing tab and segment, so there is nothing to push.
    case ZQRouteListenTabVip: openListenTabVipPage(nav); return nullptr;
    case ZQRouteListeningTickets:
      if (!mayOpenAccountPage(nav)) return nullptr;
      animated = true;
      return new ZQTicketVC;
    case ZQRouteReaderFolderBooks: return readerScreen<ZQRBookFolderBooksVM>(nav, idAndTitle(entity));
    case ZQRouteReadReaderBook: return readingScreen(nav, entity);
    default: return nullptr;  // 10, 11, 12, 24, 29, 30, 47, 48 and unknown types: the report only
  }
}

}  // namespace

void ZQPushVCManager::pushToVCWithNav(ui::NavigationController* nav, const std::shared_ptr<ZQEntity>& entity,
                                      quint64 statisticsType, bool animation) {
  remember(Request::Kind::Dispatch, nav, entity, statisticsType, animation, 0);
  if (!entity) return;
  // A local copy that screenForEntity may force to true. The record keeps both values: `animated`
  // as the caller asked and pushAnimated as it was done.
  bool animated = animation;
  if (ui::ViewController* screen = screenForEntity(nav, *entity, animated)) {
    if (nav) {
      nav->pushViewController(screen, animated);
      // Fills in the entry remember() added above. The empty check is needed because last()
      // requires an entry, and recording may have been cleared or switched on since then.
      if (g_recording && !requests().isEmpty()) {
        requests().last().pushed = screen;
        requests().last().pushAnimated = animated;
      }
    } else {
      // With no controller nobody takes the screen over, so it is deleted here.
      delete screen;
    }
  }
  // Sent whether or not a screen was pushed, so rows that act in place are counted too.
  statisticsToUmengWithEntity(*entity, statisticsType);
}

void ZQPushVCManager::pushToBookOrPragramDetialVCWithNav(ui::NavigationController* nav,
                                                         const std::shared_ptr<ZQEntity>& entity, int viewIndex) {
  remember(Request::Kind::DetailPush, nav, entity, 0, true, viewIndex);
  // Both the entity and the controller are required here, and types other than book and programme
  // do nothing. The request has been recorded by this point either way.
  if (!entity || !nav) return;
  if (entity->et_type == ZQRouteBook) {
    auto* screen = new ZQBBookDetailVC(ZQBook::convertToBookFromEntity(*entity));
    // The index is set before the push so that the screen already has it when it comes on.
    screen->setViewIndex(viewIndex);
    nav->pushViewController(screen, true);
  } else if (entity->et_type == ZQRouteProgramme) {
    auto* screen = new ZQLProgrammeDetailVC(ZQProgramme::convertToProgramFromEntity(*entity));
    screen->setViewIndex(viewIndex);
    nav->pushViewController(screen, true);
  }
}

// With label "Home", type name "书籍" and name "A" the text is "Home:【书籍】A"; without a label it is
// "【书籍】A". The arguments go into one arg() call, which fills the places in a single pass, so a
// "%1" inside a name is left as it is.
void ZQPushVCManager::statisticsToUmengWithEntity(const ZQEntity& entity, quint64 statisticsType) {
  const QString typeName = orNull(typeNameWithType(entity.et_type));
  const QString text = entity.et_umCountName.isEmpty()
                           ? QStringLiteral("【%1】%2").arg(typeName, orNull(entity.et_name))
                           : QStringLiteral("%1:【%2】%3").arg(entity.et_umCountName, typeName, orNull(entity.et_name));
  if (const auto type = eventTypeOfSource(statisticsType))
    ZQStatisticsManager::shareManager().statisticsWithType(*type, std::optional<QString>(text));
}

// For callers that have a type and a name but no entity. The text has no label part, and the
// choice of event follows the same source table.
void ZQPushVCManager::statisticsToUmengWithType(qint64 type, const QString& name, quint64 statisticsType) {
  const QString text = QStringLiteral("【%1】%2").arg(orNull(typeNameWithType(type)), orNull(name));
  if (const auto eventType = eventTypeOfSource(statisticsType))
    ZQStatisticsManager::shareManager().statisticsWithType(*eventType, std::optional<QString>(text));
}

// The zq:: prefix is needed: without it the name would resolve to this member and the call would
// recurse without end.
std::optional<QString> ZQPushVCManager::typeNameWithType(qint64 type) { return zq::typeNameWithType(type); }

// Switching off also empties the list, so the next recording starts from nothing.
void ZQPushVCManager::setRecording(bool on) {
  g_recording = on;
  if (!on) requests().clear();
}

// Returns a copy of the list, so a later clearRecord does not empty what the caller holds. The
// entity pointers in it are shared with the record.
QList<ZQPushVCManager::Request> ZQPushVCManager::record() { return requests(); }

void ZQPushVCManager::clearRecord() { requests().clear(); }

}  // namespace zq
