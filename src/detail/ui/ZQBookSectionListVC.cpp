#include "detail/ui/ZQBookSectionListVC.h"

#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "PlayAudio/PlayerManager/ZQBookOriginalData.h"
#include "account/ZQUserManager.h"
#include "app/ZQThemeColor.h"
#include "app/ZQTools.h"
#include "app/ui/CheckNetwork.h"
#include "app/ui/ZQNavigationBarItem.h"
#include "data/ZQDBManager.h"
#include "detail/ui/ZQBookSectionListVM.h"
#include "detail/ui/ZQDetailArt.h"
#include "detail/ui/ZQSectionPlayAnimator.h"
#include "detail/ui/ZQSectionTapRule.h"
#include "download/ZQNewDownloadManager.h"
#include "mine/ZQSettingManager.h"
#include "models/ZQBookDetail.h"
#include "models/ZQPlayItem.h"
#include "models/ZQSection.h"
#include "models/ZQUser.h"
#include "pay/ui/ZQBecomeVipTipVC.h"
#include "pay/ui/ZQPurchaseViewController.h"
#include "pay/ui/ZQQuickVipPayVC.h"
#include "pay/ui/ZQVipChapterTipVC.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "player/ui/ZQNavigationBarPlayingButton.h"
#include "tracking/ZQTrackableViewController.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"
#include "widgets/ui/status/ZQRefreshHeader.h"

#include <QSet>
#include <cmath>
#include <limits>

namespace zq {

namespace {
constexpr qint64 kBookPlayerType = 4;
constexpr qint64 kDownloaded = 4;
constexpr qint64 kNoNetworkCode = 10;
constexpr qint64 kMissingCode = 20;
constexpr int kChangeAreaTag = 100;
constexpr int kRightButtonTag = 101;
const QColor kCountColor(135, 135, 135);
const QColor kLineColor(228, 228, 228);

// Only once per run of the app, whatever the stored key says.
bool g_firstPlayHintChecked = false;

QString displayText(qint64 option) {
  switch (option) {
    case 2: return QStringLiteral("无可用网络，请检查您的网络");
    case 3: return QStringLiteral("请求失败,请重试");
    case 4: return QStringLiteral("该资源不存在或已被删除");
    default: return QString();
  }
}

// A whole number sent as a number; text, lists and fractions are not numbers here.
std::optional<qint64> integerValue(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
      return v.toLongLong();
    case QMetaType::ULongLong: {
      const qulonglong u = v.toULongLong();
      if (u > qulonglong(std::numeric_limits<qint64>::max())) return std::nullopt;
      return qint64(u);
    }
    case QMetaType::Double: {
      const double d = v.toDouble();
      if (d != std::floor(d) || std::abs(d) > 9.0e15) return std::nullopt;
      return qint64(d);
    }
    default:
      return std::nullopt;
  }
}

// The page's chapters without the ones it repeats (by id).
ZQList<ZQSection> withoutRepeats(const ZQList<ZQSection>& page, QSet<qint64>& seen) {
  ZQList<ZQSection> out;
  for (const auto& s : page) {
    if (!s || seen.contains(s->sId)) continue;
    seen.insert(s->sId);
    out.append(s);
  }
  return out;
}
}  // namespace

ZQBookSectionListVC::ZQBookSectionListVC(std::shared_ptr<ZQBookDetail> detail, QObject* parent)
    : ZQBaseVC(parent), m_vm(std::make_shared<ZQBookSectionListVM>()) {
  m_vm->setBookDetail(std::move(detail));
}

ZQBookSectionListVC::~ZQBookSectionListVC() {
  unregisterNotificationEvent();
  // The download screen may hold the download manager's delegate by now.
  ZQNewDownloadManager& downloads = ZQNewDownloadManager::sharedDownloadManager();
  if (downloads.delegate() == static_cast<ZQNewDownloadManagerDelegate*>(this)) downloads.setDelegate(nullptr);
  // The table goes before this page does, so it never asks a half-destroyed data source;
  // when the view tree is gone already it went with it.
  if (isViewLoaded() && m_table) {
    m_table->setDelegate(nullptr);
    m_table->setDataSource(nullptr);
    delete m_table;
  }
}

void ZQBookSectionListVC::setEnterListType(qint64 type) {
  m_enterListType = type;
  m_sectionListType.set(type);
}

void ZQBookSectionListVC::setTrackingParams(const QVariant& params) { pageTrackingState(this).trackingParams = params; }

// ---- views ----

void ZQBookSectionListVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  registerDetailArt();
  view()->setBackgroundColor(Qt::white);
  registerNotificatoinEvent();
  createSubviews();
  createAdView();
  // The playing chapter is highlighted wherever it is in the list: one reload a change.
  QPointer<ZQBookSectionListVC> self(this);
  screensPlayManager().apm_subEntityId().observe(this, [self](const qint64&, const qint64&) {
    if (self && self->m_table) self->m_table->reloadData();
  });
  changeSectionlistDisplayWithOption(m_display);
}

void ZQBookSectionListVC::createSubviews() {
  const double w = view()->bounds().width();
  const double h = view()->bounds().height();
  const QFont font = ui::TextMetrics::shared().font(14);

  m_topView = new ui::View(QRectF(0, 0, w, kTopBarHeight));
  m_topView->setBackgroundColor(Qt::white);
  view()->addSubview(m_topView);

  m_sectionCountLabel = new ui::Label;
  m_sectionCountLabel->setFrame(QRectF(10, 0, 160, kTopBarHeight));
  m_sectionCountLabel->setFont(font);
  m_sectionCountLabel->setTextColor(kCountColor);
  m_sectionCountLabel->setBackgroundColor(Qt::transparent);
  m_topView->addSubview(m_sectionCountLabel);

  auto makeButton = [&](const QRectF& frame, int tag) {
    auto* b = new ui::Button(ui::Button::Type::Custom);
    b->setFrame(frame);
    b->setImageEdgeInsets(ui::EdgeInsets{0, -10, 0, 0});
    b->setTitleColor(blackTextColor());
    b->titleLabel()->setFont(font);
    b->setTag(tag);
    m_topView->addSubview(b);
    return b;
  };
  // Their actions (range chooser, batch download and delete) belong to the edit mode.
  m_btnRightBtn = makeButton(QRectF(w - 85, 0, 80, kTopBarHeight), kRightButtonTag);
  m_btnChangeArea = makeButton(QRectF(w - 145, 0, 60, kTopBarHeight), kChangeAreaTag);
  m_btnChangeArea->setTitle(QStringLiteral("选集"));
  m_btnChangeArea->setImage(ui::ImageStore::named(QStringLiteral("changeArea")));

  auto* line = new ui::View(QRectF(0, kTopBarHeight - ZQTools::lineWidthBaseDevice(), w, ZQTools::lineWidthBaseDevice()));
  line->setBackgroundColor(kLineColor);
  m_topView->addSubview(line);

  m_table = new ui::TableView(ui::TableView::Style::Plain);
  m_table->setFrame(QRectF(0, kTopBarHeight, w, h));
  m_table->setRowHeight(kRowHeight);
  m_table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  m_table->registerCellClass<ZQSectionlistCell>(QString::fromLatin1(ZQSectionlistCell::kReuseIdentifier));
  m_table->setDataSource(this, this);
  m_table->setDelegate(this, this);
  view()->addSubview(m_table);
}

ZQLoadingWaitingView* ZQBookSectionListVC::sectionsLoadingView() {
  if (!m_loadingView && isViewLoaded()) {
    m_loadingView = new ZQLoadingWaitingView(view()->bounds());
    m_loadingView->setHidden(true);
    view()->addSubview(m_loadingView);
    view()->bringSubviewToFront(m_loadingView);
  }
  return m_loadingView;
}

ZQErrorView* ZQBookSectionListVC::errorView() {
  if (!m_errorView && isViewLoaded()) {
    const double w = view()->bounds().width();
    m_errorView = ZQErrorView::errorNoImageViewWithFrame(QRectF(0, 30, w, 170));
    m_errorView->setCenter(QPointF(w / 2, view()->center().y()));
    m_errorView->reloadButton()->setHidden(false);
    m_errorView->setHidden(true);
    QPointer<ZQBookSectionListVC> self(this);
    m_errorView->setButtonTouchEventBlock([self] {
      if (!self) return;
      self->loadSectionlistData();
      self->changeSectionlistDisplayWithOption(0);
    });
    view()->addSubview(m_errorView);
  }
  return m_errorView;
}

void ZQBookSectionListVC::viewWillLayoutSubviews() {
  ZQBaseVC::viewWillLayoutSubviews();
  const QSizeF size = view()->bounds().size();
  if (size == m_laidOutSize) return;
  m_laidOutSize = size;
  resizeSubviewFrame();
  scrollToCurPlayingSectionWithAnimation(false);
}

void ZQBookSectionListVC::resizeSubviewFrame() {
  if (!m_table) return;
  const QRectF b = view()->bounds();
  const double bannerHeight = layoutListBanner(this, view(), kBannerHeight);
  m_table->setFrame(QRectF(0, kTopBarHeight, b.width(), b.height() - kTopBarHeight - bannerHeight));
  m_topView->setFrame(QRectF(0, 0, b.width(), kTopBarHeight));
}

void ZQBookSectionListVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  ZQNewDownloadManager::sharedDownloadManager().setDelegate(this);
  refreshSectionListStatus();
  const std::shared_ptr<ZQBookDetail> detail = m_vm->bookDetail();
  if (detail) {
    m_displaySortType = quint64(detail->sort);
    if (detail->updateState == 1) {
      detail->updateState = 0;
      NotificationCenter::defaultCenter().post(QString::fromLatin1(kLocalBookUpdateStateChangeNotification), nullptr,
                                               QVariantMap{{QStringLiteral("UserInfoFirstItemKey"), detail->bId}});
    }
  }
  changeDisplayListType(m_sectionListType.get());
  m_table->reloadData();
  showAdView();
  if (!m_animator) {
    m_animator = new ZQSectionPlayAnimator(this);
    ui::ViewController* father = m_father ? m_father.data() : parentViewController();
    m_animator->setAnimatorContainer(father ? father->view() : view());
  }
}

void ZQBookSectionListVC::viewDidDisappear(bool animated) {
  ZQBaseVC::viewDidDisappear(animated);
  destoryAdsView();
}

void ZQBookSectionListVC::changeSectionlistDisplayWithOption(qint64 option) {
  if (option < 0 || option > 4) return;
  m_display = option;
  if (!isViewLoaded()) return;
  if (option == 0) {
    sectionsLoadingView()->setHidden(false);
    view()->bringSubviewToFront(m_loadingView);
  } else if (m_loadingView) {
    m_loadingView->setHidden(true);
  }
  m_table->setHidden(option != 1);
  if (option >= 2) {
    errorView()->setErrorMessage(displayText(option));
    m_errorView->setHidden(false);
  } else if (m_errorView) {
    m_errorView->setHidden(true);
  }
}

void ZQBookSectionListVC::refreshSectionListWithSections(const ZQList<ZQSection>& sections) {
  QSet<qint64> seen;
  m_vm->setBookSections(withoutRepeats(sections, seen));
  const std::shared_ptr<ZQBookDetail> detail = m_vm->bookDetail();
  if (m_sectionListType.get() != 0 && detail) {
    const ZQList<ZQSection> local = ZQBookOriginalData().requestBookSectionListFromLocalWithBId(detail->bId, detail->sort);
    if (!local.isEmpty()) m_vm->setBookSections(local);
  }
  if (m_table) checkRefreshViewShouldBeDisable(m_displaySortType);
  if (const std::shared_ptr<ZQSection> wanted = m_vm->autoPlaySection()) {
    playWithSection(*wanted);
    scrollToCurPlayingSectionWithAnimation(false);
    m_vm->setAutoPlaySection(nullptr);
  }
  if (m_table) m_table->reloadData();
}

void ZQBookSectionListVC::refreshTotalSectionWithBookDetail(const std::shared_ptr<ZQBookDetail>& detail) {
  if (!detail) return;
  std::shared_ptr<ZQBookDetail> mine = m_vm->bookDetail();
  if (!mine) {
    m_vm->setBookDetail(detail);
  } else if (mine != detail) {
    mine->sections = detail->sections;
    mine->sort = detail->sort;
  }
  m_displaySortType = quint64(detail->sort);
  if (!m_sectionCountLabel) return;
  const qint64 count = m_sectionListType.get() != 0 ? m_vm->sectionCount() : detail->sections;
  m_sectionCountLabel->setText(QStringLiteral("共%1章节").arg(count));
}

void ZQBookSectionListVC::scrollToCurPlayingSectionWithAnimation(bool animated) {
  const std::shared_ptr<ZQPlayItem> item = screensPlayManager().apm_curPlayItem();
  if (!item || item->entityType != kBookPlayerType) return;
  scrollSectionlistBySectionId(item->pId, animated);
}

// ---- loading and paging ----

void ZQBookSectionListVC::loadSectionlistData() {
  const std::shared_ptr<ZQBookDetail> detail = m_vm->bookDetail();
  if (!detail) return;
  ZQAudioPlayManager& manager = screensPlayManager();
  qint64 start = m_displaySortType != 0 ? detail->sections : 1;
  const std::shared_ptr<ZQPlayItem> item = manager.apm_curPlayItem();
  const bool thisBookLoaded = manager.isPlaySameAlbumId(detail->bId, kBookPlayerType);
  const std::shared_ptr<ZQSection> autoPlay = m_vm->autoPlaySection();
  if (item && thisBookLoaded && item->entityType == kBookPlayerType) start = item->section;
  else if (autoPlay && (!item || !thisBookLoaded)) start = autoPlay->section;

  QPointer<ZQBookSectionListVC> self(this);
  m_vm->loadSectionListDataWithSection(
      start, ZQBookOriginalData::CurrentPage, m_sectionListType.get(),
      [self, start](const ZQList<ZQSection>& list) {
        if (!self) return;
        QSet<qint64> seen;
        self->m_vm->setBookSections(withoutRepeats(list, seen));
        self->checkRefreshViewShouldBeDisable(self->m_displaySortType);
        dispatchMain([self] {
          if (!self) return;
          self->m_table->reloadData();
          self->changeSectionlistDisplayWithOption(1);
        });
        if (const std::shared_ptr<ZQSection> wanted = self->m_vm->autoPlaySection()) {
          const std::shared_ptr<ZQBookDetail> d = self->m_vm->bookDetail();
          screensPlayManager().apm_playWithEntityId(d->bId, kBookPlayerType, wanted->section, self->m_enterListType,
                                                    wanted->playTime);
          self->m_vm->setAutoPlaySection(nullptr);
        }
        dispatchMain([self, start] {
          if (!self) return;
          self->m_table->reloadData();
          self->scrollSectionlistBySectionIndex(start, false);
        });
      },
      [self](const ZQErrorPtr& error) {
        if (!self) return;
        const qint64 code = error ? error->errorCode() : 0;
        const QString message = error ? error->errorMessage() : QString();
        if (code == kNoNetworkCode) {
          self->errorView()->setErrorMessage(message);
          self->changeSectionlistDisplayWithOption(2);
        } else if (code == kMissingCode) {
          ZQTranslucenceView::showTipsWithTitle(message, QString());
          self->changeSectionlistDisplayWithOption(4);
        } else {
          ZQTranslucenceView::showTipsWithTitle(message, QString());
          self->changeSectionlistDisplayWithOption(2);
        }
      });
}

void ZQBookSectionListVC::checkRefreshViewShouldBeDisable(quint64) {
  if (!m_table) return;
  if (m_sectionListType.get() != 0) {
    zq_removeHeader(m_table);
    zq_removeFooter(m_table);
    return;
  }
  if (header(m_table) || footer(m_table)) return;
  QPointer<ZQBookSectionListVC> self(this);
  zq_addLegendHeaderWithRefreshingBlock(m_table, [self] {
    if (self) self->headerRefreshing();
  });
  zq_addGifFooterWithRefreshingBlock(m_table, [self] {
    if (self) self->footerRefreshing();
  });
}

void ZQBookSectionListVC::headerRefreshing() {
  const std::shared_ptr<ZQSection> first = sectionAt(0);
  const std::shared_ptr<ZQBookDetail> detail = m_vm->bookDetail();
  if (!first || !detail) {
    if (ZQRefreshHeader* h = header(m_table)) h->endRefreshing();
    return;
  }
  const bool top = m_displaySortType == 0 ? first->section == 1 : first->section == detail->sections;
  // The page before must exist: below page 1 there is nothing to ask for (a book that
  // lost chapters may start page 1 with a later chapter).
  const std::shared_ptr<ZQBookDetail> stored = ZQDBManager::shareDBManager().getOneBookInfoFromDatabaseByBookId(detail->bId);
  const qint64 before = ZQBookOriginalData::caculatePageNumWithBookDetail(
      stored.get(), first->section, ZQBookOriginalData::PreviousPage, stored ? stored->sort : detail->sort);
  if (top || before < 1) {
    if (ZQRefreshHeader* h = header(m_table)) h->endRefreshing();
    return;
  }
  loadRefreshSectionDataWithIndex(first->section, ZQBookOriginalData::PreviousPage, 0);
}

void ZQBookSectionListVC::footerRefreshing() {
  const qint64 count = m_vm->sectionCount();
  const std::shared_ptr<ZQSection> last = count > 0 ? sectionAt(count - 1) : nullptr;
  const std::shared_ptr<ZQBookDetail> detail = m_vm->bookDetail();
  ZQRefreshFooter* f = footer(m_table);
  if (!last || !detail) {
    if (f) f->endRefreshing();
    return;
  }
  const bool bottom = m_displaySortType == 0 ? last->section == detail->sections : last->section == 1;
  if (bottom) {
    if (f) {
      f->endRefreshing();
      f->endRefreshingWithNoMoreData();
    }
    return;
  }
  const std::shared_ptr<ZQBookDetail> stored = ZQDBManager::shareDBManager().getOneBookInfoFromDatabaseByBookId(detail->bId);
  const qint64 after = ZQBookOriginalData::caculatePageNumWithBookDetail(
      stored.get(), last->section, ZQBookOriginalData::NextPage, stored ? stored->sort : detail->sort);
  if (after < 1) {
    if (f) f->endRefreshing();
    return;
  }
  loadRefreshSectionDataWithIndex(last->section, ZQBookOriginalData::NextPage, 1);
}

void ZQBookSectionListVC::mergePage(const ZQList<ZQSection>& page, bool inFront) {
  m_vm->withSections([&](ZQList<ZQSection>& list) {
    QSet<qint64> seen;
    for (const auto& s : list)
      if (s) seen.insert(s->sId);
    const ZQList<ZQSection> fresh = withoutRepeats(page, seen);
    if (inFront) {
      for (auto it = fresh.crbegin(); it != fresh.crend(); ++it) list.prepend(*it);
    } else {
      list.append(fresh);
    }
  });
}

void ZQBookSectionListVC::loadRefreshSectionDataWithIndex(qint64 index, qint64 direction, qint64 flag) {
  const bool append = flag != 0;
  QPointer<ZQBookSectionListVC> self(this);
  m_vm->loadSectionListDataWithSection(
      index, direction, m_sectionListType.get(),
      [self, index, append](const ZQList<ZQSection>& page) {
        if (!self || !self->m_table) return;
        self->mergePage(page, !append);
        self->m_table->reloadData();
        if (ZQRefreshHeader* h = header(self->m_table)) h->endRefreshing();
        if (append) {
          if (ZQRefreshFooter* f = footer(self->m_table)) {
            if (page.size() < kPageSize) f->endRefreshingWithNoMoreData();
            else f->endRefreshing();
          }
        } else {
          self->scrollSectionlistBySectionIndex(index, false);
        }
      },
      [self](const ZQErrorPtr& error) {
        if (!self || !self->m_table) return;
        const qint64 code = error ? error->errorCode() : 0;
        ZQTranslucenceView::showTipsWithTitle(error ? error->errorMessage() : QString(),
                                              code == kNoNetworkCode ? QStringLiteral("wifi_home") : QString());
        if (ZQRefreshHeader* h = header(self->m_table)) h->endRefreshing();
        if (ZQRefreshFooter* f = footer(self->m_table)) f->endRefreshing();
      });
}

void ZQBookSectionListVC::scrollSectionlistBySectionIndex(qint64 index, bool animated) {
  if (!m_table) return;
  m_vm->withSections([&](const ZQList<ZQSection>& list) {
    for (int i = 0; i < list.size(); ++i)
      if (list[i] && list[i]->section == index)
        m_table->scrollToRowAtIndexPath(ui::IndexPath(0, i), ui::TableViewScrollPosition::Middle, animated);
  });
}

void ZQBookSectionListVC::scrollSectionlistBySectionId(qint64 sectionId, bool animated) {
  if (!m_table) return;
  m_vm->withSections([&](const ZQList<ZQSection>& list) {
    for (int i = 0; i < list.size(); ++i)
      if (list[i] && list[i]->sId == sectionId)
        m_table->scrollToRowAtIndexPath(ui::IndexPath(0, i), ui::TableViewScrollPosition::Middle, animated);
  });
}

void ZQBookSectionListVC::changeDisplayListType(qint64 type) {
  m_sectionListType.set(type);
  QPointer<ZQBookSectionListVC> self(this);
  dispatchMain([self] {
    if (!self || !self->m_btnRightBtn) return;
    const bool downloaded = self->m_sectionListType.get() == 1;
    self->m_btnRightBtn->setImage(
        ui::ImageStore::named(downloaded ? QStringLiteral("trash_all_section") : QStringLiteral("download_all")));
    self->m_btnRightBtn->setTitle(downloaded ? QStringLiteral("批量删除") : QStringLiteral("批量下载"));
    const std::shared_ptr<ZQBookDetail> detail = self->m_vm->bookDetail();
    const qint64 count = downloaded ? self->m_vm->sectionCount() : (detail ? detail->sections : 0);
    self->m_sectionCountLabel->setText(QStringLiteral("共%1章节").arg(count));
  });
}

ObservableList<bool>& ZQBookSectionListVC::selectedIndexPaths() {
  if (!m_selectedIndexPaths) {
    m_selectedIndexPaths = std::make_unique<ObservableList<bool>>();
    QList<bool> flags(m_vm->sectionCount(), false);
    m_selectedIndexPaths->setItems(std::move(flags));
  }
  return *m_selectedIndexPaths;
}

void ZQBookSectionListVC::refreshSectionListStatus() {
  if (m_vm->sectionCount() == 0) return;
  ZQDBManager& db = ZQDBManager::shareDBManager();
  m_vm->withSections([&](const ZQList<ZQSection>& list) {
    for (const auto& s : list)
      if (s) s->downloadStatus = db.queryAudioDownloadStatusWithByAudioId(s->sId, kBookPlayerType);
  });
  if (m_table) m_table->reloadData();
}

// ---- table ----

int ZQBookSectionListVC::numberOfRowsInSection(ui::TableView*, int) { return int(m_vm->sectionCount()); }

ui::TableViewCell* ZQBookSectionListVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  auto* cell = table->dequeueReusableCell<ZQSectionlistCell>(QString::fromLatin1(ZQSectionlistCell::kReuseIdentifier),
                                                             path);
  if (!cell) return new ui::TableViewCell;
  const std::shared_ptr<ZQBookDetail> detail = m_vm->bookDetail();
  cell->setRecordLock(m_vm->recursiveLock());
  cell->setDisableDownloadBtn(detail && detail->cantDown != 0);
  cell->setDownloadDelegate(this, this);
  ZQAudioPlayManager& manager = screensPlayManager();
  // The row is configured with the list locked: the chapter cannot change under it.
  m_vm->withSections([&](const ZQList<ZQSection>& list) {
    const std::shared_ptr<ZQSection> section =
        path.row >= 0 && path.row < list.size() ? list[path.row] : std::shared_ptr<ZQSection>();
    cell->bindSectionData(section);
    cell->setIsHightLighted(false);
    if (!section) return;
    if (detail && manager.isPlaySameTrackIndex(section->section, detail->bId, kBookPlayerType))
      cell->setIsHightLighted(true);
    const qint64 state = section->downloadStatus;
    cell->updateDownloadDisplayProgressValue(listRowDownloadProgress(state, section->downloadProgress, section->sId));
    cell->setDownloadStatus(state);
  });
  return cell;
}

void ZQBookSectionListVC::willDisplayCell(ui::TableView* table, ui::TableViewCell* cell, const ui::IndexPath& path) {
  if (m_sectionListType.get() != 1 || !table->isEditing()) return;
  auto* row = qobject_cast<ZQSectionlistCell*>(cell);
  ObservableList<bool>& flags = selectedIndexPaths();
  if (row && path.row >= 0 && path.row < flags.size()) row->setCheckState(flags.at(path.row));
}

ui::TableViewCellEditingStyle ZQBookSectionListVC::editingStyleForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) {
  return ui::TableViewCellEditingStyle::None;
}

void ZQBookSectionListVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  table->deselectRowAtIndexPath(path, false);
  if (table->isEditing()) return;
  const std::shared_ptr<ZQSection> section = sectionAt(path.row);
  if (!section) return;
  const std::shared_ptr<ZQBookDetail> detail = m_vm->bookDetail();
  ZQSectionTapInput in;
  in.haveVIP = haveVIP();
  in.playingThis = isPlayerPlayingWithSection(*section);
  in.bookCantDown = detail ? detail->cantDown : 0;
  m_vm->withSections([&](const ZQList<ZQSection>&) {
    in.hasBuy = section->hasBuy;
    in.downloadStatus = section->downloadStatus;
    in.payType = section->payType;
    in.strategy = section->strategy;
  });
  const ZQSectionTapAction action = sectionTapAction(in);
  using Kind = ZQSectionTapAction::Kind;
  switch (action.kind) {
    case Kind::TogglePlayPause:
      screensPlayManager().apm_togglePlayPause();
      return;
    case Kind::PurchaseSheet:
      willShowPurchaseViewWithIndex(path.row);
      return;
    case Kind::BecomeVipPrompt:
      showBecomeVipTipView(path.row, action.downloadWording);
      return;
    case Kind::QuickVipSheet:
      jumpQuickVipPayVCforPayType(action.payType, action.productIndex);
      return;
    case Kind::Play:
      m_enterListType = m_sectionListType.get();
      executeAnimationWithTableView(table, path, section->sId);
      playWithSection(*section);
      return;
    case Kind::PlayAfterNetworkCheck: {
      m_enterListType = m_sectionListType.get();
      QPointer<ZQBookSectionListVC> self(this);
      QPointer<ui::TableView> weakTable(table);
      checkNetworkIsAllowOnlineListening(this, [self, weakTable, path, section](bool allowed) {
        if (!self || !allowed) return;
        self->executeAnimationWithTableView(weakTable, path, section->sId);
        self->playWithSection(*section);
      });
      return;
    }
  }
}

std::shared_ptr<ZQSection> ZQBookSectionListVC::sectionAt(qint64 row) {
  return m_vm->withSections([row](const ZQList<ZQSection>& list) {
    return row >= 0 && row < list.size() ? list[row] : std::shared_ptr<ZQSection>();
  });
}

// ---- play ----

bool ZQBookSectionListVC::isPlayerPlayingWithSection(const ZQSection& section) const {
  const std::shared_ptr<ZQBookDetail> detail = m_vm->bookDetail();
  if (!detail) return false;
  ZQAudioPlayManager& manager = screensPlayManager();
  return manager.isPlaySameTrackId(section.sId, detail->bId, kBookPlayerType) && manager.isAboutPlay();
}

void ZQBookSectionListVC::executeAnimationWithTableView(ui::TableView* table, const ui::IndexPath&, qint64 sectionId) {
  if (!table || !m_animator) return;
  const std::shared_ptr<ZQBookDetail> detail = m_vm->bookDetail();
  if (!detail) return;
  // The list may have changed while a question was open: find the chapter's row anew.
  const int row = m_vm->withSections([sectionId](const ZQList<ZQSection>& list) {
    for (int i = 0; i < list.size(); ++i)
      if (list[i] && list[i]->sId == sectionId) return i;
    return -1;
  });
  if (row < 0) return;
  const std::shared_ptr<ZQPlayItem> item = screensPlayManager().apm_curPlayItem();
  if (item && item->pId == sectionId && item->albumId() == detail->bId && item->entityType == kBookPlayerType) return;
  ui::ViewController* father = m_father ? m_father.data() : parentViewController();
  ZQNavigationBarPlayingButton* playing = father ? rightPlayingItem(father) : nullptr;
  if (!playing || playing->isHidden() || !playing->window()) return;
  auto* cell = qobject_cast<ZQSectionlistCell*>(table->cellForRowAtIndexPath(ui::IndexPath(0, row)));
  if (!cell || !m_animator->animatorContainer()) return;
  m_animator->animateFromCGPoint(cell->convertPointTo(cell->clickPoint(), m_animator->animatorContainer()));
}

void ZQBookSectionListVC::resetFirstPlayHintForTesting() { g_firstPlayHintChecked = false; }

void ZQBookSectionListVC::playWithSection(const ZQSection& section) {
  showListFirstPlayHintOnce(g_firstPlayHintChecked);
  const std::shared_ptr<ZQBookDetail> detail = m_vm->bookDetail();
  const qint64 bookId = detail ? detail->bId : section.sBookId;
  ZQAudioPlayManager& manager = screensPlayManager();
  if (manager.isPlaySameTrackId(section.sId, bookId, kBookPlayerType)) {
    manager.apm_play();
    return;
  }
  manager.apm_playWithEntityId(bookId, kBookPlayerType, section.section, m_enterListType, section.playTime);
  if (m_table) m_table->reloadData();
}

// ---- prompts ----

bool ZQBookSectionListVC::haveVIP() const {
  const std::shared_ptr<ZQUser> user = ZQUserManager::shareUserManager().activeUser();
  return user && user->isVipMember();
}

ui::ViewController* ZQBookSectionListVC::promptHost() {
  if (m_father) return m_father;
  if (ui::ViewController* parent = parentViewController()) return parent;
  return this;
}

void ZQBookSectionListVC::willShowPurchaseViewWithIndex(qint64 index) {
  const std::shared_ptr<ZQSection> section = sectionAt(index);
  const std::shared_ptr<ZQBookDetail> detail = m_vm->bookDetail();
  if (!section || !detail) return;
  auto* sheet = new ZQPurchaseViewController(detail->bId, section->section, section->name);
  sheet->showInViewController(promptHost());
}

void ZQBookSectionListVC::showBecomeVipTipView(qint64 index, bool canDwon) {
  auto* tip = new ZQBecomeVipTipVC(canDwon);
  QPointer<ZQBookSectionListVC> self(this);
  tip->setConformBlock([self] {
    if (self) self->jumpQuickVipPayVCforPayType(1, 3);
  });
  // The screen and the prompt are children of the same book detail screen, so the
  // prompt cannot outlive the screen while it is shown.
  tip->setCancleBlock([self, index] {
    if (self) self->willShowPurchaseViewWithIndex(index);
  });
  tip->showInViewController(promptHost());
}

void ZQBookSectionListVC::showChapterDownTipView(bool purchase, qint64 sectionIndex) {
  auto* tip = new ZQVipChapterTipVC(purchase ? 1 : 0);
  if (purchase) {
    QPointer<ZQBookSectionListVC> self(this);
    tip->setConformBlock([self, sectionIndex] {
      if (self) self->willShowPurchaseViewWithIndex(sectionIndex);
    });
  }
  tip->showInViewController(promptHost());
}

void ZQBookSectionListVC::jumpQuickVipPayVCforPayType(qint64 payType, qint64 defaultProductIndex) {
  if (payType < 0 || payType > 3) return;
  // The overlay showing the sheet owns it until it is dismissed (also by a touch outside it).
  m_showedquickPayVC = ZQQuickVipPayVC::show(payType, defaultProductIndex);
}

ZQQuickVipPayVC* ZQBookSectionListVC::showedquickPayVC() const { return m_showedquickPayVC; }

// ---- banner ----

ui::View* ZQBookSectionListVC::adView() { return zq::adView(this); }

void ZQBookSectionListVC::createAdView() {
  if (!isViewLoaded()) return;
  const QRectF b = view()->bounds();
  zq::createAdView(this, view(), QRectF(0, b.height() - kNewBannerHeight, b.width(), kNewBannerHeight), this, this);
}

void ZQBookSectionListVC::showAdView() {
  const QRectF b = view()->bounds();
  zq::showAdView(this, view(), QRectF(0, b.height() - kNewBannerHeight, b.width(), kNewBannerHeight), this, this);
}

void ZQBookSectionListVC::destoryAdsView() { zq::destoryAdsView(this); }

void ZQBookSectionListVC::adViewReceiveAd(ui::View* banner) {
  placeReceivedListBanner(view(), banner, m_table, kTopBarHeight);
}

void ZQBookSectionListVC::adViewRequestFail(ui::View*) {
  if (shouldRetryListBanner(m_countFailLoadBannerAds)) createAdView();
}

void ZQBookSectionListVC::adViewNeedHide(ui::View* banner) {
  if (!haveVIP()) return;
  hideListBanner(this, view(), banner, m_table, kTopBarHeight);
}

void ZQBookSectionListVC::applicationDidBecomeActive() { createAdView(); }

void ZQBookSectionListVC::applicationWillResignActive() {
  if (ZQSettingManager::sharedSettingManager().isHiddenAds()) destoryAdsView();
}

// ---- notifications ----

void ZQBookSectionListVC::registerNotificatoinEvent() {
  NotificationCenter& center = NotificationCenter::defaultCenter();
  QPointer<ZQBookSectionListVC> self(this);
  center.addObserver(this, QString::fromLatin1(kPurchaseDidFinishOnePuchaseAction), nullptr,
                     [self](const Notification& n) {
                       if (self) self->onPurchaseSuccessNotification(n.userInfo);
                     });
  center.addObserver(this, QString::fromLatin1(kPurchaseDidFinishRefreshSections), nullptr, [self](const Notification&) {
    if (self) self->onDidRefreshSectionsSuccessNotification();
  });
  center.addObserver(this, QString::fromLatin1(kLoginUserChangeNotice), nullptr, [self](const Notification&) {
    if (self) self->onAccountDidChangedNotification();
  });
  observeListAppActivation(this);
}

void ZQBookSectionListVC::unregisterNotificationEvent() { NotificationCenter::defaultCenter().removeObserver(this); }

void ZQBookSectionListVC::onPurchaseSuccessNotification(const std::optional<QVariantMap>& userInfo) {
  const std::shared_ptr<ZQBookDetail> detail = m_vm->bookDetail();
  if (!userInfo || !detail) return;
  const std::optional<qint64> bookId = integerValue(userInfo->value(QStringLiteral("bookId")));
  const std::optional<qint64> errCode = integerValue(userInfo->value(QStringLiteral("purchaseErrCode")));
  if (!bookId || *bookId != detail->bId || !errCode || *errCode != 0) return;
  const std::optional<qint64> type = integerValue(userInfo->value(QStringLiteral("purchaseType")));
  if (!type) return;
  if (*type == 0) {
    m_vm->withSections([](const ZQList<ZQSection>& list) {
      for (const auto& s : list)
        if (s) s->hasBuy = 1;
    });
  } else if (*type == 1) {
    const QVariant raw = userInfo->value(QStringLiteral("sectionIndexs"));
    if (raw.typeId() != QMetaType::QVariantList && raw.typeId() != QMetaType::QStringList) return;
    QSet<qint64> bought;
    for (const QVariant& v : raw.toList())
      if (const std::optional<qint64> index = integerValue(v)) bought.insert(*index);
    m_vm->withSections([&](const ZQList<ZQSection>& list) {
      for (const auto& s : list)
        if (s && bought.contains(s->section)) s->hasBuy = 1;
    });
  }
  if (m_table) m_table->reloadData();
}

void ZQBookSectionListVC::onDidRefreshSectionsSuccessNotification() {
  loadSectionlistData();
  changeSectionlistDisplayWithOption(0);
}

void ZQBookSectionListVC::onAccountDidChangedNotification() {
  const std::shared_ptr<ZQBookDetail> detail = m_vm->bookDetail();
  if (!detail || detail->payType == 0) return;
  changeSectionlistDisplayWithOption(0);
  ZQDBManager::shareDBManager().invalidBookSectionsByBookId(detail->bId);
  loadSectionlistData();
}

}  // namespace zq
