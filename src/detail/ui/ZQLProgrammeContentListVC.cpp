#include "detail/ui/ZQLProgrammeContentListVC.h"

#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "account/ZQUserManager.h"
#include "app/ZQThemeColor.h"
#include "app/ZQTools.h"
#include "data/ZQDBManager.h"
#include "detail/ui/ZQDetailArt.h"
#include "detail/ui/ZQLProgrammeContentListVCModel.h"
#include "detail/ui/ZQLProgrammeDetailVC.h"
#include "detail/ui/ZQSectionPlayAnimator.h"
#include "download/DownloadFiles.h"
#include "download/DownloadNotifications.h"
#include "download/ZQDownloader.h"
#include "download/ZQNewDownloadManager.h"
#include "download/ui/ZQBatchDeleteConfirmV.h"
#include "download/ui/ZQBatchDownloadView.h"
#include "mine/ZQSettingManager.h"
#include "models/ZQDownloadItem.h"
#include "models/ZQPlayHistory.h"
#include "models/ZQPlayItem.h"
#include "models/ZQProgramme.h"
#include "models/ZQUser.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"
#include "screen/ui/CheckNetwork.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQNavigationBarPlayingButton.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>

namespace zq {

namespace {
constexpr qint64 kLProgrammeContentListVCProgrammeType = 2;
constexpr qint64 kLProgrammeContentListVCDownloaded = 4;
constexpr qint64 kLProgrammeContentListVCNoNetworkCode = 10;
const QColor kLProgrammeContentListVCCountColor(171, 171, 171);
const QColor kLProgrammeContentListVCLineColor(228, 228, 228);
const QString kEmptyMessage = QStringLiteral("节目内暂无可以收听的节目");
const QString kErrorDetail = QStringLiteral("无法播放在线书籍，可以到下载中收听已下载的书籍");
const QString kLProgrammeContentListVCBatchTitle = QStringLiteral("批量下载");

// Only once per run of the app, whatever the stored key says.
bool g_lProgrammeContentListVCFirstPlayHintChecked = false;

void assertMainThread() { Q_ASSERT(QThread::currentThread() == qApp->thread()); }

// The page's own view: a change of its size lays the page out again.
class ZQProgrammeListRootView : public ui::View {
 public:
  using ui::View::View;
  std::function<void()> sizeChanged;
  void boundsSizeChanged(const QSizeF& oldSize) override {
    ui::View::boundsSizeChanged(oldSize);
    if (sizeChanged) sizeChanged();
  }
};
}  // namespace

ZQLProgrammeContentListVC::ZQLProgrammeContentListVC(std::shared_ptr<ZQProgramme> programme, QObject* parent)
    : ZQBaseVC(parent), m_recursiveLock(std::make_shared<std::recursive_mutex>()) {
  m_vcModel = new ZQLProgrammeContentListVCModel(this);
  m_vcModel->programme = std::move(programme);
  m_vcModel->orderType = 1;
}

ZQLProgrammeContentListVC::~ZQLProgrammeContentListVC() {
  NotificationCenter::defaultCenter().removeObserver(this);
  // Another programme screen may hold the delegate by now.
  ZQNewDownloadManager& downloads = ZQNewDownloadManager::sharedDownloadManager();
  if (downloads.delegate() == static_cast<ZQNewDownloadManagerDelegate*>(this)) downloads.setDelegate(nullptr);
  if (m_changeOrderView) {
    m_changeOrderView->removeFromSuperview();
    delete m_changeOrderView;
  }
  if (isViewLoaded() && m_tableView) {
    m_tableView->setDelegate(nullptr);
    m_tableView->setDataSource(nullptr);
    delete m_tableView;
  }
}

// ---- views ----

void ZQLProgrammeContentListVC::loadView() {
  auto* root = new ZQProgrammeListRootView(QRectF(QPointF(0, 0), Device::profile().screenSize()));
  root->setBackgroundColor(Qt::white);
  QPointer<ZQLProgrammeContentListVC> self(this);
  root->sizeChanged = [self] {
    if (!self || !self->m_tableView) return;
    self->resizeSubviewFrame();
    self->scrollToCurPlayingSectionWithAnimation(false);
  };
  setView(root);
}

void ZQLProgrammeContentListVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  assertMainThread();
  registerDetailArt();
  QPointer<ZQLProgrammeContentListVC> self(this);
  m_vcModel->observeSelectedIndexPaths(this, [self](const ListChange<bool>& change) {
    if (self) self->onSelectedIndexPathsChanged(change);
  });
  screensPlayManager().apm_subEntityId().observe(this, [self](const qint64&, const qint64&) {
    if (!self || !self->m_tableView) return;
    self->scrollToCurPlayingSectionWithAnimation(true);
    self->m_tableView->reloadData();
  });
  ZQNewDownloadManager::sharedDownloadManager().setDelegate(this);
  createContentViews();
  initializeContentViews();
  registerNotificationEvent();
  loadData();
  createAdView();
}

void ZQLProgrammeContentListVC::createContentViews() {
  const double w = view()->bounds().width();
  const double h = view()->bounds().height();
  const QFont font = ui::TextMetrics::shared().font(14);

  m_headerView = new ui::View(QRectF(0, 0, w, kHeaderHeight));
  m_headerView->setBackgroundColor(Qt::white);
  view()->addSubview(m_headerView);
  const double line = ZQTools::lineWidthBaseDevice();
  auto* bottomLine = new ui::View(QRectF(0, kHeaderHeight - line, w, line));
  bottomLine->setBackgroundColor(kLProgrammeContentListVCLineColor);
  m_headerView->addSubview(bottomLine);

  m_audioCountLabel = new ui::Label;
  m_audioCountLabel->setFrame(QRectF(10, 0, 100, kHeaderHeight));
  m_audioCountLabel->setFont(font);
  m_audioCountLabel->setBackgroundColor(Qt::transparent);
  m_audioCountLabel->setTextColor(kLProgrammeContentListVCCountColor);
  m_audioCountLabel->setText(QStringLiteral("共 章"));
  view()->addSubview(m_audioCountLabel);

  QPointer<ZQLProgrammeContentListVC> self(this);
  m_btnBatch = new ui::Button(ui::Button::Type::Custom);
  m_btnBatch->setFrame(QRectF(w - 85, 0, 80, kHeaderHeight));
  m_btnBatch->setImageEdgeInsets(ui::EdgeInsets{0, -10, 0, 0});
  m_btnBatch->setTitleColor(blackTextColor());
  m_btnBatch->titleLabel()->setFont(font);
  m_btnBatch->setTitle(kLProgrammeContentListVCBatchTitle);
  m_btnBatch->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self) self->onBtnBatchTouchUpInside();
  });
  view()->addSubview(m_btnBatch);

  m_btnChange = new ui::Button(ui::Button::Type::Custom);
  m_btnChange->setFrame(QRectF(m_btnBatch->frame().left() - 60, 0, 60, kHeaderHeight));
  m_btnChange->setTitleColor(blackTextColor());
  m_btnChange->setImageEdgeInsets(ui::EdgeInsets{0, -10, 0, 0});
  m_btnChange->titleLabel()->setFont(font);
  m_btnChange->setTitle(QStringLiteral("排序"));
  m_btnChange->setImage(ui::ImageStore::named(QStringLiteral("order_sequence")));
  m_btnChange->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self) self->onBtnChangeTouchUpInside();
  });
  view()->addSubview(m_btnChange);

  m_tableView = new ui::TableView(ui::TableView::Style::Plain);
  m_tableView->setFrame(QRectF(0, kHeaderHeight, w, h));
  m_tableView->setRowHeight(kRowHeight);
  m_tableView->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  m_tableView->registerCellClass<ZQSectionlistCell>(QString::fromLatin1(ZQSectionlistCell::kReuseIdentifier));
  m_tableView->setDataSource(this, this);
  m_tableView->setDelegate(this, this);
  view()->addSubview(m_tableView);

  m_loadingWaitingView = new ZQLoadingWaitingView(m_tableView->frame().translated(0, -44));
  m_loadingWaitingView->setHidden(true);
  view()->addSubview(m_loadingWaitingView);
  view()->bringSubviewToFront(m_loadingWaitingView);
}

void ZQLProgrammeContentListVC::initializeContentViews() {
  changeDisplayListType(m_vcModel->displayListType);
  updateListCountLabel();
}

void ZQLProgrammeContentListVC::registerNotificationEvent() {
  NotificationCenter& center = NotificationCenter::defaultCenter();
  QPointer<ZQLProgrammeContentListVC> self(this);
  center.addObserver(this, QString::fromLatin1(kZQChangeOrderNotificationChangeListType), nullptr,
                     [self](const Notification& n) {
                       if (self) self->onChangeListType(n.object);
                     });
  center.addObserver(this, QString::fromLatin1(kZQChangeOrderNotificationDidSelectedBtn), nullptr,
                     [self](const Notification& n) {
                       if (self) self->onOrderSelected(n.object, n.userInfo.has_value());
                     });
  for (const char* name : {kZQChangeOrderNotificationDissmissDoNothing, kZQChangeOrderNotificationDidSelectedSameBtn}) {
    center.addObserver(this, QString::fromLatin1(name), nullptr, [self](const Notification& n) {
      // Another page's bar is that page's business.
      if (self && n.object && n.object == self->m_changeOrderView.data()) self->dismissChangeOrderView(n.object);
    });
  }
  center.addObserver(this, QString::fromLatin1(kApplicationDidEnterBackgroundNotification), nullptr,
                     [self](const Notification&) {
                       if (self) self->onDidEnterBackground();
                     });
  center.addObserver(this, QString::fromLatin1(ZQDownloadManagerNotificationAutoPauseAllUncompleteMission), nullptr,
                     [self](const Notification&) {
                       if (self) self->onAutoPauseAllUnCompleteMission();
                     });
  center.addObserver(this, QString::fromLatin1(ZQDownloadManagerNotificationAutoResumeAllUnCompleteMission), nullptr,
                     [self](const Notification&) {
                       if (self) self->onAutoResumeAllUnCompleteMission();
                     });
  observeListAppActivation(this);
}

ZQErrorView* ZQLProgrammeContentListVC::errorView() {
  if (!m_errorView && isViewLoaded()) {
    m_errorView = ZQErrorView::errorViewWithFrame(QRectF(0, 0, view()->bounds().width(), 0));
    m_errorView->reloadButton()->setHidden(false);
    m_errorView->setHidden(true);
    QPointer<ZQLProgrammeContentListVC> self(this);
    m_errorView->setButtonTouchEventBlock([self] {
      if (self) self->loadData();
    });
    view()->addSubview(m_errorView);
    m_errorView->setCenter(QPointF(m_errorView->center().x(), m_tableView->center().y()));
  }
  return m_errorView;
}

ZQErrorView* ZQLProgrammeContentListVC::emptyView() {
  if (!m_emptyView && isViewLoaded()) {
    m_emptyView = ZQErrorView::errorViewWithFrame(QRectF(0, 0, view()->bounds().width(), 0));
    m_emptyView->setErrorMessage(kEmptyMessage, QString());
    m_emptyView->setHidden(true);
    view()->addSubview(m_emptyView);
    m_emptyView->setCenter(QPointF(m_emptyView->center().x(), m_tableView->center().y()));
  }
  return m_emptyView;
}

void ZQLProgrammeContentListVC::resizeSubviewFrame() {
  if (!m_tableView) return;
  const QRectF b = view()->bounds();
  const double bannerHeight = layoutListBanner(this, view(), kBannerHeight);
  const bool editing = m_batchDeleteAllSelectBtn && !m_batchDeleteAllSelectBtn->isHidden();
  const double bottom = editing ? kDeleteBarHeight : bannerHeight;
  m_tableView->setFrame(QRectF(0, kHeaderHeight, b.width(), b.height() - kHeaderHeight - bottom));
  if (m_batchDeleteCancelOrSureView) {
    const double y = editing ? b.height() - kDeleteBarHeight : b.height();
    m_batchDeleteCancelOrSureView->setFrame(QRectF(0, y, b.width(), kDeleteBarHeight));
  }
}

void ZQLProgrammeContentListVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  refreshAudioListStatus();
  ZQNewDownloadManager::sharedDownloadManager().setDelegate(this);
  if (m_vcModel->playHistoryOrFirst) {
    const std::shared_ptr<ZQProgramme> programme = m_vcModel->programme;
    const std::shared_ptr<ZQPlayHistory> history =
        programme ? ZQUserManager::shareUserManager().getPlayHistoryWithEntityId(programme->pId, kLProgrammeContentListVCProgrammeType)
                  : nullptr;
    if (history) {
      ZQUserManager::shareUserManager().transformWithPlayHistory(
          history.get(), [this](std::shared_ptr<ZQBaseModel>, std::shared_ptr<ZQBaseModel> item) {
            if (auto audio = std::dynamic_pointer_cast<ZQProgrammeAudio>(item)) m_vcModel->autoPlayingAudio = audio;
          });
    } else {
      auto first = std::make_shared<ZQProgrammeAudio>();
      first->section = 1;
      m_vcModel->autoPlayingAudio = first;
    }
    m_vcModel->playHistoryOrFirst = false;
    loadData();
  }
  m_tableView->reloadData();
  if (!m_animator) {
    m_animator = new ZQSectionPlayAnimator(this);
    ui::View* container = view()->superview() ? view()->superview()->superview() : nullptr;
    if (!container && m_fatherVC) container = m_fatherVC->view();
    m_animator->setAnimatorContainer(container ? container : view());
  }
}

void ZQLProgrammeContentListVC::viewDidDisappear(bool animated) {
  ZQBaseVC::viewDidDisappear(animated);
  destoryAdsView();
}

// ---- loading ----

void ZQLProgrammeContentListVC::loadData() {
  assertMainThread();
  if (!isViewLoaded()) return;
  m_loadingWaitingView->setHidden(false);
  view()->bringSubviewToFront(m_loadingWaitingView);
  m_tableView->setHidden(true);
  if (m_errorView) m_errorView->setHidden(true);
  if (m_emptyView) m_emptyView->setHidden(true);
  QPointer<ZQLProgrammeContentListVC> self(this);
  m_vcModel->loadDataWithSuccessListBlock(
      [self](const ZQOptionalList<ZQProgrammeAudio>&, ZQLProgrammeContentListVCModel*) {
        if (self) self->onListDelivered();
      },
      [self](const ZQErrorPtr& error, ZQLProgrammeContentListVCModel*) {
        if (!self) return;
        QString message;
        if (error) message = error->errorCode() == kLProgrammeContentListVCNoNetworkCode ? QStringLiteral("网络连接失败") : error->errorMessage();
        self->onListFailed(message);
      });
}

void ZQLProgrammeContentListVC::onListDelivered() {
  if (!m_tableView) return;
  // A list replaced while rows are checked: the marks belonged to the old rows.
  if (m_tableView->isEditing()) {
    m_vcModel->resetSelectedIndexPaths();
    m_vcModel->selectedCount = 0;
    m_vcModel->selectedIndexPaths();
  }
  m_tableView->reloadData();
  updateListCountLabel();
  if (m_tableView->isEditing()) onSelectedIndexPathsChanged(ListChange<bool>{ChangeKind::Setting, {}, {}, {}});
  if (m_vcModel->audioCount() == 0) {
    emptyView()->setHidden(false);
    m_tableView->setHidden(true);
    if (m_errorView) m_errorView->setHidden(true);
  } else {
    m_tableView->setHidden(false);
    if (m_errorView) m_errorView->setHidden(true);
    if (m_emptyView) m_emptyView->setHidden(true);
  }
  m_loadingWaitingView->setHidden(true);
  m_isLoadData.set(true);
}

void ZQLProgrammeContentListVC::onListFailed(const QString& message) {
  if (!m_tableView) return;
  ZQErrorView* error = errorView();
  error->setCenter(QPointF(m_tableView->center().x(), m_tableView->center().y()));
  error->setHidden(false);
  view()->bringSubviewToFront(error);
  m_tableView->setHidden(true);
  if (m_emptyView) m_emptyView->setHidden(true);
  error->setErrorMessage(message, kErrorDetail);
  m_loadingWaitingView->setHidden(true);
  m_isLoadData.set(true);
}

void ZQLProgrammeContentListVC::refreshContentListTable() {
  if (m_tableView) m_tableView->reloadData();
}

void ZQLProgrammeContentListVC::refreshAudioListStatus() {
  if (m_vcModel->audioCount() == 0) return;
  ZQDBManager& db = ZQDBManager::shareDBManager();
  {
    std::lock_guard<std::recursive_mutex> guard(*m_recursiveLock);
    for (const auto& audio : *m_vcModel->audios) {
      if (audio && audio->downloadStatus < kLProgrammeContentListVCDownloaded)
        audio->downloadStatus = db.queryAudioDownloadStatusWithByAudioId(audio->aId, kLProgrammeContentListVCProgrammeType);
    }
  }
  if (m_tableView) m_tableView->reloadData();
}

std::shared_ptr<ZQProgrammeAudio> ZQLProgrammeContentListVC::audioAt(qint64 row) {
  std::lock_guard<std::recursive_mutex> guard(*m_recursiveLock);
  if (!m_vcModel->audios || row < 0 || row >= m_vcModel->audios->size()) return nullptr;
  return m_vcModel->audios->at(row);
}

int ZQLProgrammeContentListVC::rowOfAudioId(qint64 audioId) {
  std::lock_guard<std::recursive_mutex> guard(*m_recursiveLock);
  if (!m_vcModel->audios) return -1;
  const ZQList<ZQProgrammeAudio>& list = *m_vcModel->audios;
  for (int i = 0; i < list.size(); ++i)
    if (list[i] && list[i]->aId == audioId) return i;
  return -1;
}

void ZQLProgrammeContentListVC::reloadRowOfAudio(qint64 audioId, ui::TableViewRowAnimation animation) {
  if (!m_tableView) return;
  const int row = rowOfAudioId(audioId);
  if (row < 0 || row >= m_tableView->numberOfRowsInSection(0)) return;
  m_tableView->beginUpdates();
  m_tableView->reloadRows({ui::IndexPath(0, row)}, animation);
  m_tableView->endUpdates();
}

void ZQLProgrammeContentListVC::postReloadOfAudio(qint64 audioId) {
  QPointer<ZQLProgrammeContentListVC> self(this);
  dispatchMain([self, audioId] {
    if (self) self->reloadRowOfAudio(audioId);
  });
}

// ---- header, list type, order bar ----

void ZQLProgrammeContentListVC::changeDisplayListType(qint64 type) {
  m_vcModel->displayListType = type;
  QPointer<ZQLProgrammeContentListVC> self(this);
  dispatchMain([self] {
    if (!self || !self->m_btnBatch) return;
    ZQLProgrammeContentListVCModel* model = self->m_vcModel;
    const bool downloaded = model->displayListType != 0;
    const qint64 count = downloaded ? model->audioCount() : (model->programme ? model->programme->sections : 0);
    self->m_audioCountLabel->setText(QStringLiteral("共%1个声音").arg(count));
    self->m_btnBatch->setImage(
        ui::ImageStore::named(downloaded ? QStringLiteral("trash_all_section") : QStringLiteral("download_all")));
    self->m_btnBatch->setTitle(downloaded ? QStringLiteral("批量删除") : kLProgrammeContentListVCBatchTitle);
  });
}

void ZQLProgrammeContentListVC::changeActuallyListType(qint64 type) {
  m_vcModel->actuallyListType = type;
  m_vcModel->displayListType = type;
}

void ZQLProgrammeContentListVC::updateListCountLabel() {
  if (m_audioCountLabel) m_audioCountLabel->setText(QStringLiteral("共%1个声音").arg(m_vcModel->audioCount()));
}

void ZQLProgrammeContentListVC::onBtnChangeTouchUpInside() {
  if (m_changeOrderView && m_changeOrderView->alpha() != 0) {
    m_changeOrderView->dismiss();
    m_changeOrderView = nullptr;
    return;
  }
  if (m_changeOrderView) return;
  const QSizeF screen = Device::profile().screenSize();
  const qint64 sections = m_vcModel->programme ? m_vcModel->programme->sections : 0;
  m_changeOrderView = new ZQChangeOrderView(QRectF(QPointF(0, 0), screen), this, sections, m_vcModel->orderType,
                                            m_vcModel->displayListType);
  if (ui::Window* window = ui::Window::keyWindow()) window->addSubview(m_changeOrderView);
  m_changeOrderView->show();
}

qint64 ZQLProgrammeContentListVC::getSelectedAreaIndex() { return m_vcModel->orderType; }

bool ZQLProgrammeContentListVC::enableBtnChangeType() {
  const qint64 pId = m_vcModel->programme ? m_vcModel->programme->pId : 0;
  const qint64 n = ZQDBManager::shareDBManager().queryAllDownloadedAudioByEntityId(pId, kLProgrammeContentListVCProgrammeType, 0).size();
  switch (m_vcModel->displayListType) {
    case 0:
      return n > 0;
    case 1: {
      if (m_fatherVC) {
        ZQErrorView* noData = m_fatherVC->noDataView();
        if (noData && !noData->isHidden() && noData->superview()) return false;
      }
      return n != (m_vcModel->programme ? m_vcModel->programme->sections : 0);
    }
    default:
      return true;
  }
}

void ZQLProgrammeContentListVC::onChangeListType(QObject* bar) {
  // Only this page's own bar switches this page.
  if (!bar || bar != m_changeOrderView.data()) return;
  changeDisplayListType(m_vcModel->displayListType == 0 ? 1 : 0);
  loadData();
  dismissChangeOrderView(bar);
}

void ZQLProgrammeContentListVC::onOrderSelected(QObject* bar, bool hasUserInfo) {
  // The programme screen's title tap comes without a bar and reaches every page; a bar
  // reaches only the page that opened it.
  if (bar && bar != m_changeOrderView.data()) return;
  if (bar) dismissChangeOrderView(bar);
  if (bar && hasUserInfo) {
    {
      std::lock_guard<std::recursive_mutex> guard(*m_recursiveLock);
      m_vcModel->reverseOrder();
    }
    screensPlayManager().setApm_listSequenceType(m_vcModel->orderType);
  }
  if (m_tableView) m_tableView->reloadData();
  scrollToCurPlayingSectionWithAnimation(bar == nullptr);
}

void ZQLProgrammeContentListVC::onDidEnterBackground() {
  if (!m_changeOrderView) return;
  m_changeOrderView->dismiss();
  m_changeOrderView = nullptr;
}

void ZQLProgrammeContentListVC::dismissChangeOrderView(QObject* object) {
  auto* bar = qobject_cast<ZQChangeOrderView*>(object);
  if (!bar) return;
  bar->dismiss();
  if (bar == m_changeOrderView.data()) m_changeOrderView = nullptr;
}

// ---- play ----

bool ZQLProgrammeContentListVC::isPlayerPlayingWithSection(const ZQProgrammeAudio& audio) const {
  const qint64 pId = m_vcModel->programme ? m_vcModel->programme->pId : 0;
  return screensPlayManager().isPlaySameTrackId(audio.aId, pId, kLProgrammeContentListVCProgrammeType);
}

void ZQLProgrammeContentListVC::resetFirstPlayHintForTesting() { g_lProgrammeContentListVCFirstPlayHintChecked = false; }

void ZQLProgrammeContentListVC::playWithSection(const std::shared_ptr<ZQProgrammeAudio>& audio) {
  if (!audio || !m_vcModel->programme) return;
  showListFirstPlayHintOnce(g_lProgrammeContentListVCFirstPlayHintChecked);
  ZQAudioPlayManager& manager = screensPlayManager();
  const qint64 pId = m_vcModel->programme->pId;
  if (manager.isPlaySameTrackId(audio->aId, pId, kLProgrammeContentListVCProgrammeType)) {
    if (!manager.isAboutPlay()) manager.apm_play();
    return;
  }
  manager.apm_playWithEntityId(pId, kLProgrammeContentListVCProgrammeType, audio->section, m_vcModel->actuallyListType, 0);
  if (m_tableView) m_tableView->reloadData();
}

void ZQLProgrammeContentListVC::executeAnimationWithTableView(ui::TableView* table, const ui::IndexPath&,
                                                              qint64 audioId) {
  if (!table || !m_animator || !m_animator->animatorContainer()) return;
  const std::shared_ptr<ZQProgrammeAudio> audio = audioAt(rowOfAudioId(audioId));
  if (!audio || isPlayerPlayingWithSection(*audio)) return;
  ui::ViewController* father = m_fatherVC ? static_cast<ui::ViewController*>(m_fatherVC.data()) : parentViewController();
  ZQNavigationBarPlayingButton* playing = father ? rightPlayingItem(father) : nullptr;
  if (!playing || playing->isHidden()) return;
  auto* cell = qobject_cast<ZQSectionlistCell*>(table->cellForRowAtIndexPath(ui::IndexPath(0, rowOfAudioId(audioId))));
  if (!cell) return;
  m_animator->animateFromCGPoint(cell->convertPointTo(cell->clickPoint(), m_animator->animatorContainer()));
}

void ZQLProgrammeContentListVC::scrollToCurPlayingSectionWithAnimation(bool animated) {
  if (!m_vcModel->programme) return;
  ZQAudioPlayManager& manager = screensPlayManager();
  if (!manager.isPlaySameAlbumId(m_vcModel->programme->pId, kLProgrammeContentListVCProgrammeType)) return;
  scrollSectionlistBySectionId(manager.apm_subEntityId().get(), animated);
}

void ZQLProgrammeContentListVC::scrollSectionlistBySectionId(qint64 audioId, bool animated) {
  if (!m_tableView) return;
  std::lock_guard<std::recursive_mutex> guard(*m_recursiveLock);
  const int row = rowOfAudioId(audioId);
  if (row < 0 || row >= m_tableView->numberOfRowsInSection(0)) return;
  m_tableView->scrollToRowAtIndexPath(ui::IndexPath(0, row), ui::TableViewScrollPosition::Middle, animated);
}

// ---- table ----

int ZQLProgrammeContentListVC::numberOfRowsInSection(ui::TableView*, int) { return int(m_vcModel->audioCount()); }

ui::TableViewCell* ZQLProgrammeContentListVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  auto* cell = table->dequeueReusableCell<ZQSectionlistCell>(QString::fromLatin1(ZQSectionlistCell::kReuseIdentifier),
                                                             path);
  if (!cell) return new ui::TableViewCell;
  cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::Gray);
  cell->setRecordLock(m_recursiveLock);
  cell->setDisableDownloadBtn(false);
  cell->setDownloadDelegate(this, this);
  ZQAudioPlayManager& manager = screensPlayManager();
  const qint64 pId = m_vcModel->programme ? m_vcModel->programme->pId : 0;
  std::lock_guard<std::recursive_mutex> guard(*m_recursiveLock);
  const std::shared_ptr<ZQProgrammeAudio> audio = audioAt(path.row);
  cell->bindSectionData(audio);
  if (!audio) return cell;
  const bool playing = manager.isPlaySameTrackId(audio->aId, pId, kLProgrammeContentListVCProgrammeType);
  cell->setPlayStatusType(playing ? int(manager.apm_sectionPlayStatus()) : 0);
  const qint64 state = audio->downloadStatus;
  cell->updateDownloadDisplayProgressValue(listRowDownloadProgress(state, audio->downloadProgress, audio->aId));
  cell->setDownloadStatus(state);
  return cell;
}

void ZQLProgrammeContentListVC::willDisplayCell(ui::TableView* table, ui::TableViewCell* cell,
                                                const ui::IndexPath& path) {
  if (m_vcModel->displayListType != 1 || !table->isEditing()) return;
  auto* row = qobject_cast<ZQSectionlistCell*>(cell);
  const QList<bool>& flags = m_vcModel->selectedIndexPaths().items();
  if (row && path.row >= 0 && path.row < flags.size()) row->setCheckState(flags.at(path.row));
}

ui::TableViewCellEditingStyle ZQLProgrammeContentListVC::editingStyleForRowAtIndexPath(ui::TableView*,
                                                                                       const ui::IndexPath&) {
  return ui::TableViewCellEditingStyle::None;
}

void ZQLProgrammeContentListVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  table->deselectRowAtIndexPath(path, true);
  if (table->isEditing()) return;
  const std::shared_ptr<ZQProgrammeAudio> audio = audioAt(path.row);
  if (!audio) return;
  if (isPlayerPlayingWithSection(*audio)) {
    screensPlayManager().apm_togglePlayPause();
    return;
  }
  if (audio->downloadStatus == kLProgrammeContentListVCDownloaded) {
    executeAnimationWithTableView(table, path, audio->aId);
    playWithSection(audio);
    return;
  }
  QPointer<ZQLProgrammeContentListVC> self(this);
  QPointer<ui::TableView> weakTable(table);
  checkNetworkIsAllowOnlineListening(this, [self, weakTable, path, audio](bool allowed) {
    if (!self || !allowed) return;
    self->executeAnimationWithTableView(weakTable, path, audio->aId);
    self->playWithSection(audio);
  });
}

// ---- row actions ----

void ZQLProgrammeContentListVC::checkFatherDownloadEntry(bool knownDownloading) {
  if (m_fatherVC) m_fatherVC->checkDownloadingEnterBarItemStatus(knownDownloading);
}

void ZQLProgrammeContentListVC::addDownloadTaskToDownloadManager(ui::TableViewCell* cell, const ui::IndexPath& path) {
  auto* row = qobject_cast<ZQSectionlistCell*>(cell);
  if (!row) return;
  QPointer<ZQLProgrammeContentListVC> self(this);
  QPointer<ZQSectionlistCell> weakRow(row);
  const std::shared_ptr<ZQProgrammeAudio> audio = std::dynamic_pointer_cast<ZQProgrammeAudio>(row->data());
  checkNetworkIsAllowDownload(this, [self, weakRow, audio, path](bool allowed) {
    if (!self) return;
    if (!allowed) {
      if (weakRow) weakRow->setDownloadStatus(0);
      if (self->m_tableView) self->m_tableView->reloadData();
      return;
    }
    if (!audio) return;
    {
      std::lock_guard<std::recursive_mutex> guard(*self->m_recursiveLock);
      audio->downloadStatus = 1;
      audio->downloadProgress = 0.0;
    }
    if (path.row >= 0) self->reloadRowOfAudio(audio->aId);
    ZQNewDownloadManager::sharedDownloadManager().addOneDownloadMissionWithProgramme(self->m_vcModel->programme, audio,
                                                                                    nullptr);
    self->checkFatherDownloadEntry(false);
  });
}

void ZQLProgrammeContentListVC::pauseDownloadTask(ui::TableViewCell* cell, const ui::IndexPath&) {
  auto* row = qobject_cast<ZQSectionlistCell*>(cell);
  const std::shared_ptr<ZQProgrammeAudio> tapped = row ? std::dynamic_pointer_cast<ZQProgrammeAudio>(row->data()) : nullptr;
  if (!tapped) return;
  const qint64 audioId = tapped->aId;
  std::lock_guard<std::recursive_mutex> guard(*m_recursiveLock);
  const std::shared_ptr<ZQProgrammeAudio> audio = audioAt(rowOfAudioId(audioId));
  if (!audio) return;
  audio->downloadStatus = 3;
  ZQNewDownloadManager::sharedDownloadManager().pauseOneDownloadMissionByEntityId(audioId, kLProgrammeContentListVCProgrammeType);
  reloadRowOfAudio(audioId);
}

void ZQLProgrammeContentListVC::continueDownloadTask(ui::TableViewCell* cell, const ui::IndexPath&) {
  auto* row = qobject_cast<ZQSectionlistCell*>(cell);
  const std::shared_ptr<ZQProgrammeAudio> tapped = row ? std::dynamic_pointer_cast<ZQProgrammeAudio>(row->data()) : nullptr;
  if (!tapped) return;
  const qint64 audioId = tapped->aId;
  QPointer<ZQLProgrammeContentListVC> self(this);
  checkNetworkIsAllowDownload(this, [self, audioId](bool allowed) {
    if (!self || !allowed) return;
    // The list may have changed while the question was open: find the audio anew.
    std::lock_guard<std::recursive_mutex> guard(*self->m_recursiveLock);
    const std::shared_ptr<ZQProgrammeAudio> audio = self->audioAt(self->rowOfAudioId(audioId));
    if (!audio) return;
    audio->downloadStatus = 1;
    audio->downloadProgress =
        ZQDBManager::shareDBManager().queryDownloadProgressFromDatabaseByAudioId(audioId, kLProgrammeContentListVCProgrammeType);
    ZQNewDownloadManager::sharedDownloadManager().continueOneDownloadMission(audioId, kLProgrammeContentListVCProgrammeType);
    self->reloadRowOfAudio(audioId);
  });
}

void ZQLProgrammeContentListVC::showAlert(const QString& title, const QString& message, const QStringList& items,
                                          std::function<void(qint64)> completion) {
  auto* alert = new ZQAlertView(title, message, items, std::move(completion));
  auto* overlay = new ZQTranslucenceView(QRectF(QPointF(0, 0), Device::profile().screenSize()));
  overlay->showView(alert, 0);
}

void ZQLProgrammeContentListVC::closeDetailScreenAfterLastDelete() {
  sendNotificationWithName(QString::fromLatin1(ZQDownloadManagerNotificationDeleteAllDownloadedSection),
                           QVariant::fromValue(std::static_pointer_cast<ZQBaseModel>(m_vcModel->programme)));
  if (m_fatherVC) m_fatherVC->onBackButtonClicked();
}

void ZQLProgrammeContentListVC::deleteDownloadFromFileSystem(ui::TableViewCell* cell, const ui::IndexPath&) {
  auto* row = qobject_cast<ZQSectionlistCell*>(cell);
  const std::shared_ptr<ZQProgrammeAudio> audio = row ? std::dynamic_pointer_cast<ZQProgrammeAudio>(row->data()) : nullptr;
  if (!audio) return;
  QPointer<ZQLProgrammeContentListVC> self(this);
  showAlert(QStringLiteral("删除确认"), QStringLiteral("确定要删除下载的文件么？"),
            {QStringLiteral("取消"), QStringLiteral("确定")}, [self, audio](qint64 index) {
              if (!self || index != 1) return;
              if (self->isPlayerPlayingWithSection(*audio)) {
                self->showAlert(QStringLiteral("提示"), QStringLiteral("正在播放节目不能删除"), {QStringLiteral("确定")},
                                nullptr);
                return;
              }
              audio->downloadStatus = 0;
              audio->downloadProgress = 0.0;
              screensPlayManager().deleteIndexIfNeed(audio->section, self->m_vcModel->programme);
              deleteOneCompleteDownloadMissionFromFileSystemWithEntityId(audio->aId, kLProgrammeContentListVCProgrammeType, [self, audio] {
                if (!self) return;
                if (self->m_vcModel->displayListType == 0) {
                  self->reloadRowOfAudio(audio->aId, ui::TableViewRowAnimation::Automatic);
                } else if (self->m_vcModel->audioCount() == 1) {
                  self->closeDetailScreenAfterLastDelete();
                } else {
                  self->loadData();
                }
              });
            });
}

void ZQLProgrammeContentListVC::sectionCellCheckStateDidChanged(ui::TableViewCell*, const ui::IndexPath& path,
                                                                bool checked) {
  if (path.row < 0 || path.row >= m_vcModel->audioCount()) return;
  m_vcModel->replaceObjectInSelectedIndexPathsAtIndex(path.row, checked);
}

// ---- download manager (main thread) ----

void ZQLProgrammeContentListVC::downloadTaskProgressValueDidChanged(qint64 id, double progress, qint64 entityType) {
  assertMainThread();
  // Chapters share the id space of audios: only programme audios are this list's.
  if (entityType != kLProgrammeContentListVCProgrammeType || !m_vcModel->programme) return;
  if (ZQDBManager::shareDBManager().queryEntityIdWithByAudioId(id, entityType) == m_vcModel->programme->pId)
    checkFatherDownloadEntry(true);
  std::lock_guard<std::recursive_mutex> guard(*m_recursiveLock);
  const std::shared_ptr<ZQProgrammeAudio> audio = audioAt(rowOfAudioId(id));
  if (!audio) return;
  audio->downloadStatus = 2;
  audio->downloadProgress = progress;
  postReloadOfAudio(id);
}

void ZQLProgrammeContentListVC::changeSectionToStartDownload(qint64 id) {
  assertMainThread();
  const std::shared_ptr<ZQDownloadItem> running = ZQDownloader::sharedDownloadManager().downloadingItem();
  if (running && running->dId == id && running->entityType == kLProgrammeContentListVCProgrammeType) {
    std::lock_guard<std::recursive_mutex> guard(*m_recursiveLock);
    if (const std::shared_ptr<ZQProgrammeAudio> audio = audioAt(rowOfAudioId(id))) {
      audio->downloadStatus = 2;
      postReloadOfAudio(id);
    }
  }
  checkFatherDownloadEntry(false);
}

void ZQLProgrammeContentListVC::changeSectionToFinishStatus(qint64 id) {
  assertMainThread();
  const qint64 pId = m_vcModel->programme ? m_vcModel->programme->pId : 0;
  // The finished download must be this programme's audio, not a chapter with the same id.
  if (pId != 0 && ZQDBManager::shareDBManager().queryEntityIdWithByAudioId(id, kLProgrammeContentListVCProgrammeType) == pId) {
    std::lock_guard<std::recursive_mutex> guard(*m_recursiveLock);
    if (const std::shared_ptr<ZQProgrammeAudio> audio = audioAt(rowOfAudioId(id))) {
      audio->downloadStatus = kLProgrammeContentListVCDownloaded;
      audio->downloadProgress = 1.0;
      postReloadOfAudio(id);
    }
  }
  checkFatherDownloadEntry(false);
}

void ZQLProgrammeContentListVC::changeSectionToPauseDownload(qint64) { checkFatherDownloadEntry(false); }

void ZQLProgrammeContentListVC::markAllTasks(qint64 status) {
  const ZQList<ZQDownloadItem> tasks = ZQDownloader::sharedDownloadManager().taskArray();
  {
    std::lock_guard<std::recursive_mutex> guard(*m_recursiveLock);
    for (const auto& task : tasks) {
      if (!task || task->entityType != kLProgrammeContentListVCProgrammeType) continue;
      if (const std::shared_ptr<ZQProgrammeAudio> audio = audioAt(rowOfAudioId(task->dId))) {
        audio->downloadStatus = status;
        audio->downloadProgress = task->downloadProgress;
      }
    }
  }
  if (m_tableView) m_tableView->reloadData();
}

void ZQLProgrammeContentListVC::onAutoPauseAllUnCompleteMission() { markAllTasks(3); }
void ZQLProgrammeContentListVC::onAutoResumeAllUnCompleteMission() { markAllTasks(1); }

// ---- batch download ----

void ZQLProgrammeContentListVC::onBtnBatchTouchUpInside() {
  if (m_vcModel->displayListType == 0) {
    getReadyAllAudiosDownload();
    return;
  }
  if (m_tableView->isEditing()) return;
  m_btnChange->setHidden(true);
  m_btnBatch->setHidden(true);
  m_vcModel->resetSelectedIndexPaths();
  m_vcModel->selectedCount = 0;
  showBatchDeleteSureOrCancelView();
  m_tableView->setEditing(true);
  m_tableView->reloadData();
}

void ZQLProgrammeContentListVC::getReadyAllAudiosDownload() {
  const qint64 pId = m_vcModel->programme ? m_vcModel->programme->pId : 0;
  const qint64 sections = m_vcModel->programme ? m_vcModel->programme->sections : 0;
  ZQDBManager& db = ZQDBManager::shareDBManager();
  const qint64 last = db.queryDownloadLastAudioIndexWithEntityId(pId, kLProgrammeContentListVCProgrammeType);
  qint64 start = last + 1;
  qint64 end = std::min(start + 49, sections);
  if (last == sections) start = end = last;
  openRangeSheet(start, end, false);
}

void ZQLProgrammeContentListVC::getReadySelectAudiosDownload() {
  const qint64 pId = m_vcModel->programme ? m_vcModel->programme->pId : 0;
  const qint64 sections = m_vcModel->programme ? m_vcModel->programme->sections : 0;
  const qint64 last = ZQDBManager::shareDBManager().queryDownloadLastAudioIndexWithEntityId(pId, kLProgrammeContentListVCProgrammeType);
  qint64 start = last + 1;
  qint64 end = std::min(start + 49, sections);
  if (last == sections) start = end = last;
  if (m_downloadFromIndex > 1 && m_downloadFromIndex < sections) {
    start = m_downloadFromIndex;
    end = std::min(start + 99, sections);
  }
  openRangeSheet(start, end, true);
}

void ZQLProgrammeContentListVC::openRangeSheet(qint64 start, qint64 end, bool reopened) {
  const qint64 pId = m_vcModel->programme ? m_vcModel->programme->pId : 0;
  const qint64 sections = m_vcModel->programme ? m_vcModel->programme->sections : 0;
  const qint64 rows = ZQDBManager::shareDBManager().queryAllaudiosCountInDownloadTableWithEntityId(pId, kLProgrammeContentListVCProgrammeType);
  int editState = ZQBatchDownloadView::EditFirst | ZQBatchDownloadView::EditLast | ZQBatchDownloadView::DownloadEnabled;
  QString title = QStringLiteral("下载");
  const bool all = rows == sections;
  if (all) {
    editState = 0;
    start = end = rows;
    title = QStringLiteral("节目声音已全部下载");
  }
  QPointer<ZQLProgrammeContentListVC> self(this);
  auto* sheet = new ZQBatchDownloadView(
      QRectF(QPointF(0, 0), Device::profile().screenSize()), start, end, editState, title,
      [self, reopened](qint64 from, qint64 to) {
        if (!self) return;
        self->m_downloadFromIndex = from;
        if (self->validFromSection(from, to, 0)) self->askNetworkAndStartBatch(from, to, !reopened);
      });
  sheet->setCurBookSections(sections);
  m_batchDownloadView = sheet;
  if (reopened && !all) sheet->sectionToTextField()->setText(QString::number(std::min(start + 99, sections)));
  sheet->show();
  if (reopened && !all) sheet->sectionToTextField()->becomeFirstResponder();
}

void ZQLProgrammeContentListVC::askNetworkAndStartBatch(qint64 from, qint64 to, bool reevaluateEntry) {
  QPointer<ZQLProgrammeContentListVC> self(this);
  checkNetworkIsAllowDownload(this, [self, from, to, reevaluateEntry](bool allowed) {
    if (!self || !allowed) return;
    self->showAlterViewAndStartBatchDownloadFrom(from, to);
    if (reevaluateEntry) self->checkFatherDownloadEntry(false);
  });
}

bool ZQLProgrammeContentListVC::validFromSection(qint64 from, qint64 to, qint64) {
  if (ZQTools::freeDiskSpaceInBytes() < kLowStorageMB) {
    QPointer<ZQLProgrammeContentListVC> self(this);
    showAlert(kLProgrammeContentListVCBatchTitle, QStringLiteral("当前手机存储空间已不足100M，确定继续下载？"),
              {QStringLiteral("暂不下载"), QStringLiteral("继续下载")}, [self, from, to](qint64 index) {
                // Going on despite the warning still takes the range checks and the
                // user's mobile-data choice.
                if (!self || index != 1) return;
                if (self->validRange(from, to)) self->askNetworkAndStartBatch(from, to, true);
              });
    return false;
  }
  return validRange(from, to);
}

bool ZQLProgrammeContentListVC::validRange(qint64 from, qint64 to) {
  const qint64 sections = m_vcModel->programme ? m_vcModel->programme->sections : 0;
  QPointer<ZQLProgrammeContentListVC> self(this);
  const auto reopen = [self](qint64) {
    if (self) self->getReadySelectAudiosDownload();
  };
  if (from > sections || from < 1 || from > to) {
    m_downloadFromIndex = 1;
    showAlert(kLProgrammeContentListVCBatchTitle, QStringLiteral("输入的开始声音数无效，请确认后修改重试。"), {QStringLiteral("确定")}, reopen);
    return false;
  }
  if (to > sections) {
    showAlert(kLProgrammeContentListVCBatchTitle, QStringLiteral("输入的结束声音数无效，请确认后修改重试。"), {QStringLiteral("确定")}, reopen);
    return false;
  }
  if (to - from >= kBatchLimit) {
    showAlert(kLProgrammeContentListVCBatchTitle, QStringLiteral("单次下载声音数不能超过100，请修改下载数后重试。"), {QStringLiteral("确定")},
              reopen);
    return false;
  }
  return true;
}

void ZQLProgrammeContentListVC::showAlterViewAndStartBatchDownloadFrom(qint64 start, qint64 end) {
  dispatchMain([] { ui::ProgressHud::show(QStringLiteral("正在加入下载列表..."), ui::ProgressHud::MaskType::Black); });
  QPointer<ZQLProgrammeContentListVC> self(this);
  const std::shared_ptr<ZQProgramme> programme = m_vcModel->programme;
  dispatchBackground(QueuePriority::Default, [self, programme, start, end] {
    ZQNewDownloadManager::sharedDownloadManager().addBatchDownloadAudioWithProgramme(
        programme, start, end, [self](const std::optional<ZQList<ZQBaseModel>>& queued) {
          // The list's records belong to the main thread: the states are copied there, into
          // whatever list the page shows by then.
          const ZQList<ZQBaseModel> records = queued.value_or(ZQList<ZQBaseModel>());
          dispatchMain([self, records] {
            if (self) {
              {
                std::lock_guard<std::recursive_mutex> guard(*self->m_recursiveLock);
                for (const auto& record : records) {
                  const auto* source = dynamic_cast<const ZQProgrammeAudio*>(record.get());
                  if (!source) continue;
                  if (const std::shared_ptr<ZQProgrammeAudio> audio = self->audioAt(self->rowOfAudioId(source->aId))) {
                    audio->downloadStatus = source->downloadStatus;
                    audio->downloadProgress = source->downloadProgress;
                  }
                }
              }
              self->loadData();
            }
            ui::ProgressHud::dismiss();
          });
        });
  });
}

// ---- batch delete ----

ZQBatchDeleteConfirmV* ZQLProgrammeContentListVC::batchDeleteCancelOrSureView() {
  if (!m_batchDeleteCancelOrSureView && isViewLoaded()) {
    QPointer<ZQLProgrammeContentListVC> self(this);
    m_batchDeleteCancelOrSureView = addListDeleteBar(view(), kDeleteBarHeight, [self](bool cancelled) {
      if (!self) return;
      if (cancelled) self->onBatchDeleteCancelButtonEvent();
      else self->onBatchDeleteSureButtonEvent();
    });
  }
  return m_batchDeleteCancelOrSureView;
}

ui::Button* ZQLProgrammeContentListVC::batchDeleteAllSelectBtn() {
  if (!m_batchDeleteAllSelectBtn && isViewLoaded()) {
    QPointer<ZQLProgrammeContentListVC> self(this);
    m_batchDeleteAllSelectBtn = addListSelectAllButton(view(), this, [self](ui::Button* b) {
      if (self) self->onBatchDeleteAllSelectBtnEvent(b);
    });
  }
  return m_batchDeleteAllSelectBtn;
}

void ZQLProgrammeContentListVC::showBatchDeleteSureOrCancelView() {
  toggleListEditBars(this, batchDeleteAllSelectBtn(), batchDeleteCancelOrSureView(), m_tableView, kHeaderHeight, kDeleteBarHeight);
}

void ZQLProgrammeContentListVC::startListEditting() {
  if (m_tableView && !m_tableView->isEditing()) m_tableView->setEditing(true);
}

void ZQLProgrammeContentListVC::endListEditting() {
  if (m_tableView && m_tableView->isEditing()) onBatchDeleteCancelButtonEvent();
}

void ZQLProgrammeContentListVC::onBatchDeleteCancelButtonEvent() {
  m_btnBatch->setHidden(false);
  m_btnChange->setHidden(false);
  if (m_tableView->isEditing()) {
    m_tableView->setEditing(false);
    m_tableView->reloadData();
  }
  showBatchDeleteSureOrCancelView();
  m_vcModel->clearSelectedIndexPaths();
  updateListCountLabel();
}

void ZQLProgrammeContentListVC::onBatchDeleteAllSelectBtnEvent(ui::Button* sender) {
  if (!sender) return;
  sender->setSelected(!sender->isSelected());
  const bool on = sender->isSelected();
  const int count = int(m_vcModel->audioCount());
  ObservableList<bool>& flags = m_vcModel->selectedIndexPaths();
  for (int i = 0; i < count && i < flags.size(); ++i) m_vcModel->replaceObjectInSelectedIndexPathsAtIndex(i, on);
  m_vcModel->selectedCount = on ? count : 0;
  m_audioCountLabel->setText(QStringLiteral("已选择%1个声音").arg(m_vcModel->selectedCount));
  m_tableView->reloadData();
}

void ZQLProgrammeContentListVC::onBatchDeleteSureButtonEvent() {
  if (!m_vcModel->isSelectedItemNeedDelete()) return;
  QPointer<ZQLProgrammeContentListVC> self(this);
  showAlert(QStringLiteral("删除确认"), QStringLiteral("确定要删除选中的声音么？"),
            {QStringLiteral("取消"), QStringLiteral("确定")}, [self](qint64 index) {
              if (!self || index != 1) return;
              ZQLProgrammeContentListVCModel* model = self->m_vcModel;
              const QList<bool> flags = model->selectedIndexPaths().items();
              const qsizetype n = std::min<qsizetype>(flags.size(), model->audioCount());
              for (qsizetype i = n - 1; i >= 0; --i) {
                if (flags[i] && self->isPlayerPlayingWithSection(*model->audios->at(i))) {
                  self->showAlert(QStringLiteral("提示"), QStringLiteral("正在播放节目不能删除"),
                                  {QStringLiteral("确定")}, nullptr);
                  return;
                }
              }
              self->m_btnBatch->setHidden(false);
              self->m_btnChange->setHidden(false);
              dispatchMain([] { ui::ProgressHud::show(QStringLiteral("正在删除..."), ui::ProgressHud::MaskType::Black); });
              {
                std::lock_guard<std::recursive_mutex> guard(*self->m_recursiveLock);
                for (qsizetype i = n - 1; i >= 0; --i) {
                  if (!flags[i]) continue;
                  const std::shared_ptr<ZQProgrammeAudio> audio = model->audios->at(i);
                  if (audio) {
                    screensPlayManager().deleteIndexIfNeed(audio->section, model->programme);
                    deleteOneCompleteDownloadMissionFromFileSystemWithEntityId(audio->aId, kLProgrammeContentListVCProgrammeType, [] {});
                  }
                  model->audios->removeAt(i);
                }
              }
              self->showBatchDeleteSureOrCancelView();
              self->m_tableView->setEditing(false);
              // The marks belonged to the rows just removed.
              model->clearSelectedIndexPaths();
              self->updateListCountLabel();
              self->m_tableView->reloadData();
              dispatchMain([] { ui::ProgressHud::showSuccess(QStringLiteral("删除成功")); });
              if (model->audioCount() == 0) self->closeDetailScreenAfterLastDelete();
            });
}

void ZQLProgrammeContentListVC::onSelectedIndexPathsChanged(const ListChange<bool>& change) {
  if (change.kind == ChangeKind::Replacement && !change.oldElements.isEmpty() && !change.newElements.isEmpty()) {
    const int o = change.oldElements.last() ? 1 : 0;
    const int n = change.newElements.last() ? 1 : 0;
    if (o < n) ++m_vcModel->selectedCount;
    else if (n < o) --m_vcModel->selectedCount;
  }
  if (m_audioCountLabel)
    m_audioCountLabel->setText(QStringLiteral("已选择%1个声音").arg(m_vcModel->selectedCount));
  if (m_vcModel->selectedCount < 1) {
    if (m_batchDeleteAllSelectBtn) m_batchDeleteAllSelectBtn->setSelected(false);
    if (m_batchDeleteCancelOrSureView) m_batchDeleteCancelOrSureView->disableDeleteBtn(true);
  } else if (m_batchDeleteCancelOrSureView) {
    m_batchDeleteCancelOrSureView->disableDeleteBtn(false);
  }
}

// ---- banner ----

ui::View* ZQLProgrammeContentListVC::adView() { return zq::adView(this); }

void ZQLProgrammeContentListVC::createAdView() {
  if (!isViewLoaded()) return;
  const QRectF b = view()->bounds();
  zq::createAdView(this, view(), QRectF(0, b.height() - kBannerHeight, b.width(), kBannerHeight), this, this);
}

void ZQLProgrammeContentListVC::destoryAdsView() { zq::destoryAdsView(this); }

void ZQLProgrammeContentListVC::adViewReceiveAd(ui::View* banner) {
  placeReceivedListBanner(view(), banner, m_tableView, kHeaderHeight);
}

void ZQLProgrammeContentListVC::adViewRequestFail(ui::View*) {
  if (shouldRetryListBanner(m_countFailLoadBannerAds)) createAdView();
}

void ZQLProgrammeContentListVC::adViewNeedHide(ui::View* banner) {
  const std::shared_ptr<ZQUser> user = ZQUserManager::shareUserManager().activeUser();
  if (!user || user->feeType != 3) return;
  hideListBanner(this, view(), banner, m_tableView, kHeaderHeight);
}

void ZQLProgrammeContentListVC::applicationDidBecomeActive() { createAdView(); }

void ZQLProgrammeContentListVC::applicationWillResignActive() {
  if (ZQSettingManager::sharedSettingManager().isHiddenAds()) destoryAdsView();
}

}  // namespace zq
