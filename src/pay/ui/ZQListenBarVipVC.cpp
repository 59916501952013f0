/*
 * Drives one table whose sections are computed from the view model: section 0 holds the
 * privileges, sections 1 to n the n book groups, and a non-member gets section n + 1 with the
 * invitation. A successful load rebuilds the banner as the table's header and reloads the table.
 * Beside it a separate request renews the active user, whose change notice reloads the table
 * again. Other notifications either reload at once or mark the page for a fresh load at its next
 * appearance. Appearance and pager changes both start and stop the banner, which scrolls only
 * while the page is on screen.
 */
#include "pay/ui/ZQListenBarVipVC.h"

#include "API/ZQError.h"
#include "API/ZQNetManager.h"
#include "API/ZQUserInfoApi.h"
#include "account/ZQUserManager.h"
#include "base/DeviceAddition.h"
#include "data/ZQDataManager.h"
#include "models/ZQCategory.h"
#include "models/ZQCustomCategory.h"
#include "models/ZQEntity.h"
#include "models/ZQRecommend.h"
#include "models/ZQUser.h"
#include "pay/ui/ZQListenBarVipVM.h"
#include "pay/ui/ZQPurchase.h"
#include "pay/ui/ZQVipBookStoreTopVC.h"
#include "pay/ui/ZQVipBookStoreVM.h"
#include "pay/ui/ZQVipBookVC.h"
#include "pay/ui/ZQVipDiscountBookVC.h"
#include "pay/ui/ZQVipMemberVC.h"
#include "pay/ui/ZQVipZoneArt.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextMetrics.h"
#include "screen/ui/ZQShell.h"
#include "store/ui/home/ZQGroupCellItemModel.h"
#include "store/ui/home/ZQGroupCellItemView.h"
#include "store/ui/home/ZQGroupCellModel.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/rows/ZQRecommendSectionHeaderCell.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshHeader.h"

namespace zq {

namespace {
const QString kPrivilegeId = QStringLiteral("vipPrivilegeCell");
const QString kTitleId = QStringLiteral("identityRecommendTitleCell");
const QString kGroupId = QStringLiteral("identityRecommendCell");
const QString kGapId = QStringLiteral("identitySeprateCell");
const QString kInviteId = QStringLiteral("vipIntroduceCell");
const QString kNoNetwork = QStringLiteral("无可用网络，请检查您的网络!");
const QString kBannerStatisticName = QStringLiteral("会员专区");
constexpr double kBannerRatio = 0.33066666666666666;  // 248 / 750
constexpr double kBookGapHeight = 10, kInviteHeight = 48, kInviteGapHeight = 20;
constexpr double kGiftX = 14, kGiftW = 18, kGiftH = 21;
constexpr double kTextGap = 9, kTextH = 16;
constexpr double kArrowW = 8, kArrowH = 13, kArrowRight = 15;
constexpr qint64 kStoreCategoryId = 6000;
}  // namespace

ZQListenBarVipVC::ZQListenBarVipVC(QObject* parent) : ZQBaseVC(parent), m_vcModel(new ZQListenBarVipVM(this)) {
  registerVipZoneArt();
}

// The observers are registered under this object, so they have to go before it does.
ZQListenBarVipVC::~ZQListenBarVipVC() { removeRecommendVCNotice(); }

// Creates the carousel stopped and without a superview; configurateBannerViewData fills it and
// hands it to the table as the header.
ZQCycleView* ZQListenBarVipVC::bannerCycleV() {
  if (!m_bannerCycleV) {
    const double width = view()->bounds().width();
    m_bannerCycleV = new ZQCycleView(QRectF(0, 0, width, width * kBannerRatio));
    m_bannerCycleV->setPhotoSize(QStringLiteral("720x238"), QStringLiteral("banner_bg_720x238"));
    m_bannerCycleV->setDelegate(this, this);
    m_bannerCycleV->setShowTypeTag(false);
    m_bannerCycleV->stopScrollView();
  }
  return m_bannerCycleV;
}

ui::TableView* ZQListenBarVipVC::contentTV() {
  if (!m_contentTV) {
    m_contentTV = new ui::TableView(ui::TableView::Style::Plain);
    m_contentTV->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    m_contentTV->setBackgroundColor(style::kPageBackground);
    m_contentTV->setDataSource(this, this);
    m_contentTV->setDelegate(this, this);
    m_contentTV->setFrame(view()->bounds());
    view()->addSubview(m_contentTV);
  }
  return m_contentTV;
}

void ZQListenBarVipVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  addRecommendVCNotice();
  contentTV()->setHidden(false);
  QPointer<ZQListenBarVipVC> self(this);
  // Pulling down skips the cache, while the first load below accepts it. The block is stored
  // beyond this call, hence the guarded pointer.
  zq_addLegendHeaderWithRefreshingBlock(contentTV(), [self] {
    if (self) self->refreshDataSoureWithIgnoreCache(true);
  });
  refreshDataSoureWithIgnoreCache(false);
}

void ZQListenBarVipVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  contentTV()->setFrame(view()->bounds());
  // viewDidDisappear stopped the scrolling, so a banner with pictures starts again here. The
  // member is read directly, so that this check doesn't create a carousel.
  if (m_bannerCycleV && !m_bannerCycleV->imagesInfoArray().isEmpty()) startBannerCycleAnimation();
  // Set when the cached data was cleaned; the reload has waited until the page is about to show.
  if (m_refreshDataWhenViewWillAppear) {
    refreshDataSoureWithIgnoreCache(true);
    m_refreshDataWhenViewWillAppear = false;
  }
}

void ZQListenBarVipVC::viewDidDisappear(bool animated) {
  ZQBaseVC::viewDidDisappear(animated);
  if (m_bannerCycleV) m_bannerCycleV->stopScrollView();
}

void ZQListenBarVipVC::startBannerCycleAnimation() {
  if (m_bannerCycleV && isOnScreen()) m_bannerCycleV->startScrollView();
}

// Appearing counts as well, because viewWillAppear starts the banner before the appearance is
// complete.
bool ZQListenBarVipVC::isOnScreen() const { return m_shownInPager && (isVisible() || isVisibleAppearing()); }

// The flag changes before the banner is touched, since startBannerCycleAnimation reads it through
// isOnScreen. A repeated value returns early and leaves the scrolling as it is.
void ZQListenBarVipVC::setShownInPager(bool shown) {
  if (shown == m_shownInPager) return;
  m_shownInPager = shown;
  if (!m_bannerCycleV) return;
  if (!shown) m_bannerCycleV->stopScrollView();
  else if (!m_bannerCycleV->imagesInfoArray().isEmpty()) startBannerCycleAnimation();
}

// Starts two independent requests: the zone's content and, whatever becomes of that, the user
// information. Success and failure both end the pull-to-refresh header; a failure shows a tip and
// leaves the banner and the table as they are.
void ZQListenBarVipVC::refreshDataSoureWithIgnoreCache(bool ignoreCache) {
  QPointer<ZQListenBarVipVC> self(this);
  // Uses self unchecked, so both callbacks test it before they call this.
  const auto endRefreshing = [self] {
    if (ZQRefreshHeader* h = header(self->contentTV())) h->endRefreshing();
  };
  m_vcModel->loadDataWithSuccessBlock(
      [self, endRefreshing](const QVariant&) {
        if (!self) return;
        self->configurateBannerViewData();
        endRefreshing();
        self->contentTV()->reloadData();
      },
      [self, endRefreshing](const std::shared_ptr<const ZQError>& error) {
        if (!self) return;
        // Status 0 is handled as no network and gets its own text. Otherwise the error's message
        // shows, or the default one when no error object came.
        if (ZQNetManager::getNetworkStatus() != 0)
          ZQTranslucenceView::showTipsWithTitle(error ? error->errorMessage() : ZQError::defaultNetworkErrorMessage());
        else
          ZQTranslucenceView::showTipsWithTitle(kNoNetwork, QStringLiteral("wifi_home"));
        endRefreshing();
      },
      ignoreCache);
  freshUserInfo();
}

// Asks for the active user's record and swaps it in. Nothing is sent for the anonymous user, and a
// failed request or a reply without a JSON object changes nothing.
void ZQListenBarVipVC::freshUserInfo() {
  const qint64 userId = ZQUserManager::shareUserManager().activeUserId();
  if (userId == kAnonymousUserId) return;
  auto api = std::make_shared<ZQUserInfoApi>(QVariantMap{{QStringLiteral("userId"), userId}});
  // Both blocks share ownership of the api, so the request object can outlive this function.
  api->startWithProcessedCompletionBlockWithSuccess(
      [userId, api](ZQRequest& request) {
        const auto reply = request.responseJSONObject();
        if (!reply) return;
        auto user = ZQUser::getUserWithDatasource(*reply);
        auto& manager = ZQUserManager::shareUserManager();
        const auto active = manager.activeUser();
        // Only a reply about the user asked for, who is still the active one, replaces it.
        if (!user || !active || active->userId != userId || user->userId != userId) return;
        // The new object replaces the active user as a whole, so the current book count and token
        // are carried over first.
        user->bookCount = active->bookCount;
        user->token = active->token;
        manager.setActiveUser(user);
        // Posted after the new user is set, so that observers read the new one; this page is among
        // them and reloads its table.
        dispatchMain([] { NotificationCenter::defaultCenter().post(QString::fromLatin1(kUserInfoChangeNotice)); });
      },
      [api](ZQRequest&) {});
}

// Fits the carousel to the loaded banners. With none it is emptied, stopped, given height 0 and
// hidden, so that the header takes no space; with some, a page 375 wide gives it a height of 124.
void ZQListenBarVipVC::configurateBannerViewData() {
  ZQCycleView* banner = bannerCycleV();
  const double width = view()->bounds().width();
  const auto& banners = m_vcModel->recommendBanners();
  QRectF frame = banner->frame();
  if (banners && !banners->isEmpty()) {
    banner->setImagesInfoArray(*banners);
    banner->setContents();
    // Has an effect only while the page is on screen; otherwise viewWillAppear or setShownInPager
    // starts the scrolling later.
    startBannerCycleAnimation();
    frame.setHeight(width * kBannerRatio);
    banner->setShowTypeTag(false);
  } else {
    banner->setImagesInfoArray({});
    banner->stopScrollView();
    frame.setHeight(0);
  }
  frame.setWidth(width);
  banner->setFrame(frame);
  banner->setHidden(frame.height() <= 0);
  // Set again so that the table takes the new height.
  contentTV()->setTableHeaderView(banner);
}

void ZQListenBarVipVC::addRecommendVCNotice() {
  auto& center = NotificationCenter::defaultCenter();
  QPointer<ZQListenBarVipVC> self(this);
  // Requests no data: the reload makes the table ask isUserVip again, which can add or drop the
  // invite section and change the privileges row.
  const auto reload = [self](const Notification&) {
    if (self) self->contentTV()->reloadData();
  };
  // Cleaning the cache only sets the flag, so even a page that is showing now loads afresh at its
  // next viewWillAppear.
  center.addObserver(this, QString::fromLatin1(ZQDataManager::kCleanCachedDataNotification), nullptr,
                     [self](const Notification&) {
                       if (self) self->m_refreshDataWhenViewWillAppear = true;
                     });
  center.addObserver(this, QString::fromLatin1(kZQPaySuccessNotification), nullptr, reload);
  center.addObserver(this, QString::fromLatin1(kUserInfoChangeNotice), nullptr, reload);
  center.addObserver(this, QString::fromLatin1(kLoginUserWillChangeNotice), nullptr, reload);
}

void ZQListenBarVipVC::removeRecommendVCNotice() { NotificationCenter::defaultCenter().removeObserver(this); }

int ZQListenBarVipVC::bookSectionCount() const {
  const auto& recommends = m_vcModel->recommends();
  return recommends ? int(recommends->size()) : 0;
}

// No section has the index -1, so for a member the comparisons with this value all fail. With four
// book groups the invitation is section 5.
int ZQListenBarVipVC::inviteSection() const { return m_vcModel->isUserVip() ? -1 : bookSectionCount() + 1; }

// Has to agree with inviteSection: four book groups make 6 sections for a non-member and 5 for a
// member.
int ZQListenBarVipVC::numberOfSectionsInTableView(ui::TableView*) {
  return 1 + bookSectionCount() + (m_vcModel->isUserVip() ? 0 : 1);
}

int ZQListenBarVipVC::numberOfRowsInSection(ui::TableView*, int section) {
  if (section == 0) return 1;
  // Tested before the invite section: with no book groups a non-member still has section 1, but it
  // has no rows, so the invitation appears only along with books.
  if (bookSectionCount() == 0) return 0;
  if (section == inviteSection()) return 2;
  return 3;
}

quint64 ZQListenBarVipVC::getGroupCellTypeWithPublishType(qint64 publishType) {
  return ZQGroupCellModel::cellTypeForPublishType(publishType);
}

// Compares the longer side, so the orientation doesn't matter; exactly 667 or 736 gets the longer
// wording.
QString ZQListenBarVipVC::vipIntroduceText() {
  const DeviceProfile profile = Device::profile();
  const double longer = qMax(profile.width, profile.height);
  return longer == 667 || longer == 736 ? QStringLiteral("立即开通会员，享受更多墨鲸听书优质服务")
                                        : QStringLiteral("立即开通会员，享受更多优质服务");
}

// Must tell rows apart in the same way as cellForRowAtIndexPath: in a book section row 0 is the
// title, 1 the grid and 2 the gap. Section 1 maps to group 0, and a section beyond the data gets
// height 0.
double ZQListenBarVipVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) {
  if (path.section == 0) return ZQVipPrivilegeCell::cellHeight();
  if (path.section == inviteSection()) return path.row == 0 ? kInviteHeight : kInviteGapHeight;
  const auto& recommends = m_vcModel->recommends();
  const int i = path.section - 1;
  if (!recommends || i < 0 || i >= recommends->size()) return 0;
  if (path.row == 0) return currentResolution() == 5 ? 52 : 50;
  if (path.row == 2) return kBookGapHeight;
  const auto& recommend = recommends->at(i);
  // Measured from the same items and cell type that the cell's model gets, so that the height fits
  // the grid. A group without a head uses publish type 0 in both places.
  const ZQList<ZQBaseModel> items(recommend->entityList.begin(), recommend->entityList.end());
  const qint64 type = recommend->recommendEntity ? recommend->recommendEntity->et_type : 0;
  return ZQGroupCell::caculateGroupCellHeightWithDataSource(items, getGroupCellTypeWithPublishType(type));
}

// Each reuse identifier stands for one cell class here, and the static casts rely on it; a row
// with a new class needs an identifier of its own.
ui::TableViewCell* ZQListenBarVipVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  if (path.section == 0) {
    auto* cell = static_cast<ZQVipPrivilegeCell*>(table->dequeueReusableCell(kPrivilegeId));
    if (!cell) {
      cell = new ZQVipPrivilegeCell(ui::TableViewCell::Style::Default, kPrivilegeId);
      cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
      cell->contentView()->setBackgroundColor(style::kOffWhite);
    }
    // Set on each pass and not just at creation, because the membership may have changed since a
    // reused cell was filled.
    cell->setVipType(m_vcModel->isUserVip() ? 1 : 0);
    cell->setDelegate(this, this);
    return cell;
  }
  const auto gap = [table](const QColor& color) {
    auto* cell = table->dequeueReusableCell(kGapId);
    if (!cell) {
      cell = new ui::TableViewCell(ui::TableViewCell::Style::Default, kGapId);
      cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    }
    cell->contentView()->setBackgroundColor(color);
    return cell;
  };
  if (path.section == inviteSection()) return path.row == 0 ? vipIntroduceCell(table) : gap(style::kPageBackground);

  const auto& recommends = m_vcModel->recommends();
  const int i = path.section - 1;
  // A section outside the data gives null; the rows below still return a cell, with an empty grid.
  std::shared_ptr<ZQRecommend> recommend = recommends && i >= 0 && i < recommends->size() ? recommends->at(i) : nullptr;
  const std::shared_ptr<ZQEntity> head = recommend ? recommend->recommendEntity : nullptr;
  if (path.row == 0) {
    auto* cell = static_cast<ZQRecommendSectionHeaderCell*>(table->dequeueReusableCell(kTitleId));
    if (!cell) {
      cell = new ZQRecommendSectionHeaderCell(ui::TableViewCell::Style::Default, kTitleId, true);
      cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
      cell->contentView()->setBackgroundColor(style::kOffWhite);
    }
    if (head && !head->et_name.isEmpty()) cell->setTitleText(head->et_name);
    cell->setShowBottomLine(false);
    QPointer<ZQListenBarVipVC> self(this);
    // Replaced whenever the cell is filled, so a reused title row opens the group it now stands
    // for. The block shares ownership of head, and pushVCWithDataSource ignores a null one.
    cell->setRightBtnTapBlock([self, head](qint64) {
      if (self) self->pushVCWithDataSource(head);
    });
    return cell;
  }
  if (path.row == 1) {
    auto* cell = static_cast<ZQGroupCell*>(table->dequeueReusableCell(kGroupId));
    if (!cell) {
      cell = new ZQGroupCell(ui::TableViewCell::Style::Default, kGroupId);
      cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
      cell->contentView()->setBackgroundColor(style::kOffWhite);
      cell->setClipsToBounds(true);
    }
    ZQList<ZQBaseModel> items;
    if (recommend) items = ZQList<ZQBaseModel>(recommend->entityList.begin(), recommend->entityList.end());
    auto model = std::make_shared<ZQGroupCellModel>(items, getGroupCellTypeWithPublishType(head ? head->et_type : 0));
    model->groupTitle = head ? head->et_name : QString();
    cell->setModel(model);
    cell->setDelegate(this, this);
    return cell;
  }
  return gap(style::kPageBackground);
}

// The content is fixed, so a dequeued cell returns as it is, laid out for the table width at its
// creation. Around the middle at 24 the text spans 16 to 32 and the gift 11 to 32.
ui::TableViewCell* ZQListenBarVipVC::vipIntroduceCell(ui::TableView* table) {
  ui::TableViewCell* cell = table->dequeueReusableCell(kInviteId);
  if (cell) return cell;
  cell = new ui::TableViewCell(ui::TableViewCell::Style::Default, kInviteId);
  cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
  ui::View* content = cell->contentView();
  content->setBackgroundColor(style::kOffWhite);
  const double width = table->bounds().width();
  const double midY = kInviteHeight / 2;
  auto* text = new ui::Label;
  text->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  text->setTextColor(style::kTextBlack);
  text->setText(vipIntroduceText());
  // The text starts at 14 + 18 + 9 = 41. On a table 375 wide the arrow starts at 375 − 15 − 8 =
  // 352, which leaves the text 311; a table too narrow for both gives it width 0, not a negative
  // one.
  const double textX = kGiftX + kGiftW + kTextGap;
  const double arrowX = width - kArrowRight - kArrowW;
  text->setFrame(QRectF(textX, midY - kTextH / 2, qMax(0.0, arrowX - textX), kTextH));
  auto* gift = new ui::ImageView(ui::ImageStore::named(QStringLiteral("icon_members_only_gift")));
  // Bottom-aligned with the text.
  gift->setFrame(QRectF(kGiftX, midY + kTextH / 2 - kGiftH, kGiftW, kGiftH));
  auto* arrow = new ui::ImageView(ui::ImageStore::named(QStringLiteral("into")));
  arrow->setFrame(QRectF(arrowX, midY - kArrowH / 2, kArrowW, kArrowH));
  content->addSubview(gift);
  content->addSubview(text);
  content->addSubview(arrow);
  return cell;
}

void ZQListenBarVipVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  table->deselectRowAtIndexPath(path, false);
  // Selection matters just for the invite row; the privileges and grid cells report through their
  // delegates, and the title row through its block.
  if (path.section == inviteSection() && path.row == 0) didClickBuyVipButton();
}

// As a child page this controller may have no navigation controller of its own, so the parent's is
// tried next. The result can still be null.
ui::NavigationController* ZQListenBarVipVC::navigation() const {
  ui::NavigationController* nav = navigationController();
  if (!nav && parentViewController()) nav = parentViewController()->navigationController();
  return nav;
}

// Takes over vc: it goes to the navigation controller or, when there is none, is deleted, so a
// caller must not touch it afterwards.
void ZQListenBarVipVC::push(ui::ViewController* vc) {
  if (ui::NavigationController* nav = navigation()) nav->pushViewController(vc, true);
  else delete vc;
}

void ZQListenBarVipVC::didClickBuyVipButton() { push(new ZQVipMemberVC); }

void ZQListenBarVipVC::didTouchVipIconWithWebAddress(const QString& webAddress) {
  auto* web = ZQShell::shared().webScreen(webAddress, false);
  push(web);
}

// An index outside the carousel's current list, or a null entry in it, is ignored.
void ZQListenBarVipVC::didSelectView(ZQCycleView* cycleView, qint64 index) {
  if (!cycleView || index < 0 || index >= cycleView->imagesInfoArray().size()) return;
  const auto& entity = cycleView->imagesInfoArray().at(index);
  if (!entity) return;
  // The entity is shared with the banner's list, so the name written here stays on it after the
  // push.
  entity->et_umCountName = kBannerStatisticName;
  ZQShell::shared().pushToVCWithNav(navigation(), entity, 1);
}

void ZQListenBarVipVC::ZQGroupCellDidSelectItem(ZQGroupCell*, ZQGroupCellItemView* item) {
  if (!item || !item->itemModel()) return;
  // A grid item whose model is not an entity opens nothing.
  auto entity = std::dynamic_pointer_cast<ZQEntity>(item->itemModel()->dataSource());
  if (entity) ZQShell::shared().pushToVCWithNav(navigation(), entity, 0);
}

// Opens the page behind a group's title. The head's et_id carries the section type as text; an id
// that isn't a whole number opens nothing, and neither does a number outside the cases below.
void ZQListenBarVipVC::pushVCWithDataSource(const std::shared_ptr<ZQEntity>& entity) {
  if (!entity) return;
  bool ok = false;
  const qint64 type = entity->et_id.toLongLong(&ok);
  if (!ok) return;
  switch (type) {
    case ZQListenBarVipVM::SectionStore: {
      auto category = std::make_shared<ZQChargeCategory>();
      category->cId = kStoreCategoryId;
      category->cType = 0;
      category->level = 0;
      push(new ZQVipBookStoreTopVC(new ZQVipBookStoreVM(category)));
      return;
    }
    // The two types share one page: its description is looked up by type, and the second argument
    // is 1 for SectionFirstListen and 0 for SectionFreeListen.
    case ZQListenBarVipVM::SectionFirstListen:
    case ZQListenBarVipVM::SectionFreeListen: {
      auto category = std::make_shared<ZQCustomCategory>();
      category->desc = ZQListenBarVipVM::EntryNameforRecommandVip(type);
      push(new ZQVipBookVC(category, type == ZQListenBarVipVM::SectionFirstListen ? 1 : 0));
      return;
    }
    case ZQListenBarVipVM::SectionFreeRead: push(new ZQVipDiscountBookVC); return;
    default: return;
  }
}

}  // namespace zq
