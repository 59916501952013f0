/*
 * Shows a programme's audios as a list and runs playback, single downloads, batch downloads and
 * batch deletes from it. Records come from the view model; taps, download callbacks and batch
 * results change the state in those records and then reload the rows, so the cells only mirror
 * them. Work on the records is guarded by one recursive lock, and late answers find their audio
 * again by id, because the list may have been reloaded or reversed meanwhile. Display type 0 is
 * the whole programme and 1 the downloaded audios; the header, the batch button and what follows a
 * delete depend on it. The views must exist before a load starts, since loading switches between
 * table, waiting, error and empty view.
 */
#include "detail/ui/ZQLProgrammeContentListVC.h"

#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "account/ZQUserManager.h"
#include "screen/ui/CheckNetwork.h"
#include "screen/ui/ZQNavigationBarItem.h"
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
#include "models/ZQDownloadItem.h"
#include "models/ZQDownloadState.h"
#include "models/ZQEntityType.h"
#include "models/ZQPlayHistory.h"
#include "models/ZQPlayItem.h"
#include "models/ZQProgramme.h"
#include "models/ZQServerCode.h"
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
#include "platform/ui/Window.h"
#include "screen/ui/ZQNavigationBarPlayingButton.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>

namespace zq {

namespace {
const QString kEmptyMessage = QStringLiteral("节目内暂无可以收听的节目");
const QString kErrorDetail = QStringLiteral("无法播放在线书籍，可以到下载中收听已下载的书籍");
const QString kLProgrammeContentListVCBatchTitle = QStringLiteral("批量下载");

// Only once per run of the app, whatever the stored key says.
bool g_lProgrammeContentListVCFirstPlayHintChecked = false;

// Q_ASSERT does nothing in builds with Qt's assertions turned off, so this documents and tests the
// rule but does not enforce it there.
void assertMainThread() { Q_ASSERT(QThread::currentThread() == qApp->thread()); }

// The page's own view: a change of its size lays the page out again.
class ZQProgrammeListRootView : public ui::View {
 public:
  using ui::View::View;
  // Empty until loadView sets it; size changes before that are passed to the base class only.
  std::function<void()> sizeChanged;
  void boundsSizeChanged(const QSizeF& oldSize) override {
    ui::View::boundsSizeChanged(oldSize);
    if (sizeChanged) sizeChanged();
  }
};
}  // namespace

// The lock is recursive because methods that already hold it call audioAt and rowOfAudioId, which
// take it again; a plain mutex would block the thread on itself. It sits in a shared_ptr because
// each list cell is handed it as well.
ZQLProgrammeContentListVC::ZQLProgrammeContentListVC(std::shared_ptr<ZQProgramme> programme, QObject* parent)
    : ZQChapterListBaseVC({kHeaderHeight, kBannerHeight, kBannerHeight, kDeleteBarHeight}, QStringLiteral("声音"), parent),
      m_recursiveLock(std::make_shared<std::recursive_mutex>()) {
  m_vcModel = new ZQLProgrammeContentListVCModel(this);
  m_vcModel->programme = std::move(programme);
  m_vcModel->orderType = 1;
}

// The order bar is added to the key window, not to this page's view, so it would stay on screen
// after the page unless it is removed here.
ZQLProgrammeContentListVC::~ZQLProgrammeContentListVC() {
  NotificationCenter::defaultCenter().removeObserver(this);
  if (m_changeOrderView) {
    m_changeOrderView->removeFromSuperview();
    delete m_changeOrderView;
  }
}

// ---- views ----

void ZQLProgrammeContentListVC::loadView() {
  auto* root = new ZQProgrammeListRootView(QRectF(QPointF(0, 0), Device::profile().screenSize()));
  root->setBackgroundColor(style::kWhite);
  QPointer<ZQLProgrammeContentListVC> self(this);
  root->sizeChanged = [self] {
    // The root view can change size before the table is made; there is nothing to lay out then.
    // Afterwards the playing row is brought back to the middle without animation, since a new
    // height moves it.
    if (!self || !self->m_table) return;
    self->resizeSubviewFrame();
    self->scrollToCurPlayingSectionWithAnimation(false);
  };
  setView(root);
}

void ZQLProgrammeContentListVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  assertMainThread();
  // Must come before createContentViews, which looks up images of the "detail" table by name.
  registerDetailArt();
  QPointer<ZQLProgrammeContentListVC> self(this);
  m_vcModel->observeSelectedIndexPaths(this, [self](const ListChange<bool>& change) {
    if (self) self->onSelectedIndexPathsChanged(change);
  });
  // When the player moves to another audio, the playing mark has to leave one row and appear on
  // another, so the whole table is reloaded rather than a single row.
  screensPlayManager().apm_subEntityId().observe(this, [self](const qint64&, const qint64&) {
    if (!self || !self->m_table) return;
    self->scrollToCurPlayingSectionWithAnimation(true);
    self->m_table->reloadData();
  });
  ZQNewDownloadManager::sharedDownloadManager().setDelegate(this);
  createContentViews();
  initializeContentViews();
  registerNotificationEvent();
  // Comes after the views are built: loadData uses the waiting view and the table without checking
  // them.
  loadData();
  createAdView();
}

void ZQLProgrammeContentListVC::createContentViews() {
  const double w = view()->bounds().width();
  const double h = view()->bounds().height();

  m_headerView = new ui::View(QRectF(0, 0, w, kHeaderHeight));
  m_headerView->setBackgroundColor(style::kWhite);
  view()->addSubview(m_headerView);
  addHeaderLine(m_headerView, style::kLightBorder);
  addCountLabel(view(), 100, style::kTextLightGrey)->setText(QStringLiteral("共 章"));

  QPointer<ZQLProgrammeContentListVC> self(this);
  m_btnBatch = addHeaderButton(view(), QRectF(w - 85, 0, 80, kHeaderHeight));
  m_btnBatch->setTitle(kLProgrammeContentListVCBatchTitle);
  m_btnBatch->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self) self->onBtnBatchTouchUpInside();
  });
  // Placed from the right edge, each button relative to the one before: in a view 375 wide the
  // batch button starts at 290 and this one at 230. Moving the batch button moves this one too.
  m_btnChange = addHeaderButton(view(), QRectF(m_btnBatch->frame().left() - 60, 0, 60, kHeaderHeight));
  m_btnChange->setTitle(QStringLiteral("排序"));
  m_btnChange->setImage(ui::ImageStore::named(QStringLiteral("order_sequence")));
  m_btnChange->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self) self->onBtnChangeTouchUpInside();
  });
  addListTable(w, h);

  // Takes its frame from the table, so addListTable must have run first.
  m_loadingWaitingView = new ZQLoadingWaitingView(m_table->frame().translated(0, -44));
  m_loadingWaitingView->setHidden(true);
  view()->addSubview(m_loadingWaitingView);
  view()->bringSubviewToFront(m_loadingWaitingView);
}

void ZQLProgrammeContentListVC::initializeContentViews() {
  // Both calls write the count label, with different sources: this one uses the programme's own
  // number for the whole list, the next one the number of records loaded so far.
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
                       // The mere presence of user info is the signal to reverse the order; its
                       // content is not read.
                       if (self) self->onOrderSelected(n.object, n.userInfo.has_value());
                     });
  for (const char* name : {kZQChangeOrderNotificationDissmissDoNothing, kZQChangeOrderNotificationDidSelectedSameBtn}) {
    center.addObserver(this, QString::fromLatin1(name), nullptr, [self](const Notification& n) {
      // Another page's bar is that page's business.
      if (self && n.object && n.object == self->m_changeOrderView.data()) self->dismissChangeOrderView(n.object);
    });
  }
  observeQueueAndBackground();
}

// Made on first use and null while the page's view is not loaded. It is centred on the table, so
// the table must exist by then. Its button runs loadData again, which hides this view and starts
// over.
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
    m_errorView->setCenter(QPointF(m_errorView->center().x(), m_table->center().y()));
  }
  return m_errorView;
}

// Made on first use like errorView, but without a reload action: an empty list is a valid answer,
// not a failure.
ZQErrorView* ZQLProgrammeContentListVC::emptyView() {
  if (!m_emptyView && isViewLoaded()) {
    m_emptyView = ZQErrorView::errorViewWithFrame(QRectF(0, 0, view()->bounds().width(), 0));
    m_emptyView->setErrorMessage(kEmptyMessage, QString());
    m_emptyView->setHidden(true);
    view()->addSubview(m_emptyView);
    m_emptyView->setCenter(QPointF(m_emptyView->center().x(), m_table->center().y()));
  }
  return m_emptyView;
}

// The table gets what is left between the header and the bottom strip. That strip is the delete
// bar while editing and the banner otherwise, never the sum of both. Editing is recognised by the
// select-all button being visible, so that button must be shown or hidden before this runs.
void ZQLProgrammeContentListVC::resizeSubviewFrame() {
  if (!m_table) return;
  const QRectF b = view()->bounds();
  const double bannerHeight = layoutListBanner(this, view(), kBannerHeight);
  const bool editing = m_batchDeleteAllSelectBtn && !m_batchDeleteAllSelectBtn->isHidden();
  const double bottom = editing ? kDeleteBarHeight : bannerHeight;
  m_table->setFrame(QRectF(0, kHeaderHeight, b.width(), b.height() - kHeaderHeight - bottom));
  if (m_batchDeleteCancelOrSureView) {
    // Outside editing the bar is parked right below the view's lower edge, ready to move up.
    const double y = editing ? b.height() - kDeleteBarHeight : b.height();
    m_batchDeleteCancelOrSureView->setFrame(QRectF(0, y, b.width(), kDeleteBarHeight));
  }
}

void ZQLProgrammeContentListVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  refreshAudioListStatus();
  ZQNewDownloadManager::sharedDownloadManager().setDelegate(this);
  // A one-time step, requested through the model's flag: the audio to play automatically is chosen
  // from the programme's play history and the list is loaded again. The flag is cleared
  // afterwards, so coming back to the page does not repeat it.
  if (m_vcModel->playHistoryOrFirst) {
    const std::shared_ptr<ZQProgramme> programme = m_vcModel->programme;
    const std::shared_ptr<ZQPlayHistory> history =
        programme ? ZQUserManager::shareUserManager().getPlayHistoryWithEntityId(programme->pId, ZQPlayerEntityProgramme)
                  : nullptr;
    if (history) {
      ZQUserManager::shareUserManager().transformWithPlayHistory(
          history.get(), [this](std::shared_ptr<ZQBaseModel>, std::shared_ptr<ZQBaseModel> item) {
            if (auto audio = std::dynamic_pointer_cast<ZQProgrammeAudio>(item)) m_vcModel->autoPlayingAudio = audio;
          });
    } else {
      // Without a history a bare record stands for the first audio. Only its section number is
      // set, so code that receives it must not rely on its id.
      auto first = std::make_shared<ZQProgrammeAudio>();
      first->section = 1;
      m_vcModel->autoPlayingAudio = first;
    }
    m_vcModel->playHistoryOrFirst = false;
    loadData();
  }
  m_table->reloadData();
  // Made at the first appearance instead of in viewDidLoad, because the container is sought among
  // the views above this one, and those exist only once the page has been placed. The order of
  // choice is the view two levels up, the parent screen's view, then the page's own view.
  if (!m_animator) {
    m_animator = new ZQSectionPlayAnimator(this);
    ui::View* container = view()->superview() ? view()->superview()->superview() : nullptr;
    if (!container && m_fatherVC) container = m_fatherVC->view();
    m_animator->setAnimatorContainer(container ? container : view());
  }
}

// ---- loading ----

void ZQLProgrammeContentListVC::loadData() {
  // Puts the page into its waiting state: the waiting view shows, and table, error and empty view
  // are hidden. Both outcomes must end that state, which onListDelivered and onListFailed each do.
  // Before the view is loaded the call does nothing.
  assertMainThread();
  if (!isViewLoaded()) return;
  m_loadingWaitingView->setHidden(false);
  view()->bringSubviewToFront(m_loadingWaitingView);
  m_table->setHidden(true);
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
        // A missing network gets a text of its own; other errors bring theirs. Without an error
        // object the message stays empty and only the detail line explains.
        if (error) message = error->errorCode() == ZQErrorCodeNoNetwork ? QStringLiteral("网络连接失败") : error->errorMessage();
        self->onListFailed(message);
      });
}

void ZQLProgrammeContentListVC::onListDelivered() {
  if (!m_table) return;
  // A list replaced while rows are checked: the marks belonged to the old rows.
  if (m_table->isEditing()) {
    m_vcModel->resetSelectedIndexPaths();
    m_vcModel->selectedCount = 0;
    m_vcModel->selectedIndexPaths();
  }
  m_table->reloadData();
  updateListCountLabel();
  // A change of kind Setting leaves selectedCount alone in onSelectedIndexPathsChanged, so this
  // merely redraws the selected count, now 0.
  if (m_table->isEditing()) onSelectedIndexPathsChanged(ListChange<bool>{ChangeKind::Setting, {}, {}, {}});
  // Table and empty view exclude each other. A later load may bring rows again, so the other
  // branch hides an empty view left from before.
  if (m_vcModel->audioCount() == 0) {
    emptyView()->setHidden(false);
    m_table->setHidden(true);
    if (m_errorView) m_errorView->setHidden(true);
  } else {
    m_table->setHidden(false);
    if (m_errorView) m_errorView->setHidden(true);
    if (m_emptyView) m_emptyView->setHidden(true);
  }
  m_loadingWaitingView->setHidden(true);
  // Set after a failure as well: it says that a load has ended, not that it brought a list.
  m_isLoadData.set(true);
}

void ZQLProgrammeContentListVC::onListFailed(const QString& message) {
  if (!m_table) return;
  ZQErrorView* error = errorView();
  // Centred anew at each failure, because the table may have been resized since the error view was
  // made.
  error->setCenter(QPointF(m_table->center().x(), m_table->center().y()));
  error->setHidden(false);
  view()->bringSubviewToFront(error);
  m_table->setHidden(true);
  if (m_emptyView) m_emptyView->setHidden(true);
  error->setErrorMessage(message, kErrorDetail);
  m_loadingWaitingView->setHidden(true);
  m_isLoadData.set(true);
}

void ZQLProgrammeContentListVC::refreshContentListTable() {
  if (m_table) m_table->reloadData();
}

void ZQLProgrammeContentListVC::refreshAudioListStatus() {
  if (m_vcModel->audioCount() == 0) return;
  ZQDBManager& db = ZQDBManager::shareDBManager();
  {
    std::lock_guard<std::recursive_mutex> guard(*m_recursiveLock);
    for (const auto& audio : *m_vcModel->audios) {
      // Relies on the order of the state values: states below Finished are read again from the
      // database, while Finished and anything above it keep what the record says and cost no
      // query.
      if (audio && audio->downloadStatus < ZQDownloadStateFinished)
        audio->downloadStatus = db.queryAudioDownloadStatusWithByAudioId(audio->aId, ZQPlayerEntityProgramme);
    }
  }
  if (m_table) m_table->reloadData();
}

// Returns null for a missing list and for rows out of range, including -1. That lets callers write
// audioAt(rowOfAudioId(id)) and test once: an unknown id becomes row -1 and then null.
std::shared_ptr<ZQProgrammeAudio> ZQLProgrammeContentListVC::audioAt(qint64 row) {
  std::lock_guard<std::recursive_mutex> guard(*m_recursiveLock);
  if (!m_vcModel->audios || row < 0 || row >= m_vcModel->audios->size()) return nullptr;
  return m_vcModel->audios->at(row);
}

// Searches from the start and returns the first match, or -1. The row holds only as long as the
// list is unchanged, so keep the id across a callback, not the row.
int ZQLProgrammeContentListVC::rowOfAudioId(qint64 audioId) {
  std::lock_guard<std::recursive_mutex> guard(*m_recursiveLock);
  if (!m_vcModel->audios) return -1;
  const ZQList<ZQProgrammeAudio>& list = *m_vcModel->audios;
  for (int i = 0; i < list.size(); ++i)
    if (list[i] && list[i]->aId == audioId) return i;
  return -1;
}

void ZQLProgrammeContentListVC::reloadRowOfAudio(qint64 audioId, ui::TableViewRowAnimation animation) {
  if (m_table) reloadListRow(rowOfAudioId(audioId), animation);
}

// Carries the id instead of the row: the row is looked up when the task runs, and an audio no
// longer in the list is then simply not found.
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
    // The whole list shows the number the programme states, which is known before any audio is
    // loaded; the downloaded list counts its records. A programme of 120 with 30 downloaded shows
    // 120 for type 0 and 30 for type 1 once that list is loaded.
    const qint64 count = downloaded ? model->audioCount() : (model->programme ? model->programme->sections : 0);
    self->m_countLabel->setText(QStringLiteral("共%1个声音").arg(count));
    self->m_btnBatch->setImage(
        ui::ImageStore::named(downloaded ? QStringLiteral("trash_all_section") : QStringLiteral("download_all")));
    self->m_btnBatch->setTitle(downloaded ? QStringLiteral("批量删除") : kLProgrammeContentListVCBatchTitle);
  });
}

// Two types are kept because they can part: the order bar changes only what is displayed, while
// playWithSection hands the actual type to the player. Unlike changeDisplayListType this does not
// touch the header.
void ZQLProgrammeContentListVC::changeActuallyListType(qint64 type) {
  m_vcModel->actuallyListType = type;
  m_vcModel->displayListType = type;
}

void ZQLProgrammeContentListVC::updateListCountLabel() {
  if (m_countLabel) m_countLabel->setText(QStringLiteral("共%1个声音").arg(m_vcModel->audioCount()));
}

// The button works as a switch. A bar that is visible is dismissed; one that exists with alpha 0
// makes the tap do nothing, so two bars are never open for this page at once.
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
  // Added to the window so that it can cover the whole screen, beyond this page's own view. The
  // page therefore has to remove it itself.
  if (ui::Window* window = ui::Window::keyWindow()) window->addSubview(m_changeOrderView);
  m_changeOrderView->show();
}

qint64 ZQLProgrammeContentListVC::getSelectedAreaIndex() { return m_vcModel->orderType; }

// Says whether switching to the other list makes sense. From the whole list it needs at least one
// downloaded audio. From the downloaded list it needs a difference between the two: with 20 audios
// in the programme, 5 downloaded gives true and 20 gives false. While the parent screen shows its
// no-data view the answer is false too.
bool ZQLProgrammeContentListVC::enableBtnChangeType() {
  const qint64 pId = m_vcModel->programme ? m_vcModel->programme->pId : 0;
  const qint64 n = ZQDBManager::shareDBManager().queryAllDownloadedAudioByEntityId(pId, ZQPlayerEntityProgramme, 0).size();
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
  // The new type is set before loadData, so the model already holds it when the load begins.
  changeDisplayListType(m_vcModel->displayListType == 0 ? 1 : 0);
  loadData();
  dismissChangeOrderView(bar);
}

void ZQLProgrammeContentListVC::onOrderSelected(QObject* bar, bool hasUserInfo) {
  // The programme screen's title tap comes without a bar and reaches every page; a bar
  // reaches only the page that opened it.
  if (bar && bar != m_changeOrderView.data()) return;
  // A bar's choice closes it and, with user info, reverses the list and tells the player the new
  // order type. The title tap has no bar and changes no order; it only redraws and scrolls to the
  // playing row, the one case that is animated.
  if (bar) dismissChangeOrderView(bar);
  if (bar && hasUserInfo) {
    {
      // Reversing moves the records between rows, so it is kept apart from lookups that hold the
      // same lock.
      std::lock_guard<std::recursive_mutex> guard(*m_recursiveLock);
      m_vcModel->reverseOrder();
    }
    screensPlayManager().setApm_listSequenceType(m_vcModel->orderType);
  }
  if (m_table) m_table->reloadData();
  scrollToCurPlayingSectionWithAnimation(bar == nullptr);
}

void ZQLProgrammeContentListVC::onDidEnterBackground() {
  if (!m_changeOrderView) return;
  m_changeOrderView->dismiss();
  m_changeOrderView = nullptr;
}

void ZQLProgrammeContentListVC::dismissChangeOrderView(QObject* object) {
  // The cast gives null for a null object or one of another class, which is then ignored. The
  // page's pointer is cleared only when it is this very bar.
  auto* bar = qobject_cast<ZQChangeOrderView*>(object);
  if (!bar) return;
  bar->dismiss();
  if (bar == m_changeOrderView.data()) m_changeOrderView = nullptr;
}

// ---- play ----

bool ZQLProgrammeContentListVC::isPlayerPlayingWithSection(const ZQProgrammeAudio& audio) const {
  // True means the player holds this track, not that sound is running; a paused track counts as
  // well. Programme id and entity type are compared too, because an audio id alone can also belong
  // to a chapter.
  const qint64 pId = m_vcModel->programme ? m_vcModel->programme->pId : 0;
  return screensPlayManager().isPlaySameTrackId(audio.aId, pId, ZQPlayerEntityProgramme);
}

void ZQLProgrammeContentListVC::resetFirstPlayHintForTesting() { g_lProgrammeContentListVCFirstPlayHintChecked = false; }

void ZQLProgrammeContentListVC::playWithSection(const std::shared_ptr<ZQProgrammeAudio>& audio) {
  if (!audio || !m_vcModel->programme) return;
  showListFirstPlayHintOnce(g_lProgrammeContentListVCFirstPlayHintChecked);
  ZQAudioPlayManager& manager = screensPlayManager();
  const qint64 pId = m_vcModel->programme->pId;
  // Tapping the current track must not start it from the beginning: it is resumed if it is not
  // already about to play, and otherwise left alone.
  if (manager.isPlaySameTrackId(audio->aId, pId, ZQPlayerEntityProgramme)) {
    if (!manager.isAboutPlay()) manager.apm_play();
    return;
  }
  // The player is given the section number within the programme, not the audio id.
  manager.apm_playWithEntityId(pId, ZQPlayerEntityProgramme, audio->section, m_vcModel->actuallyListType, 0);
  if (m_table) m_table->reloadData();
}

void ZQLProgrammeContentListVC::executeAnimationWithTableView(ui::TableView* table, const ui::IndexPath&,
                                                              qint64 audioId) {
  // Call this before playWithSection: once the player holds the audio, the check below ends the
  // method and no note flies. The path is ignored and the row found by id, because the list may
  // have changed while a network question was open.
  if (!table || !m_animator || !m_animator->animatorContainer()) return;
  const std::shared_ptr<ZQProgrammeAudio> audio = audioAt(rowOfAudioId(audioId));
  if (!audio || isPlayerPlayingWithSection(*audio)) return;
  ui::ViewController* father = m_fatherVC ? static_cast<ui::ViewController*>(m_fatherVC.data()) : parentViewController();
  animateRowToPlayer(table, rowOfAudioId(audioId), father, false);
}

void ZQLProgrammeContentListVC::scrollToCurPlayingSectionWithAnimation(bool animated) {
  if (!m_vcModel->programme) return;
  ZQAudioPlayManager& manager = screensPlayManager();
  // When the player is on something else, the list stays where the user left it.
  if (!manager.isPlaySameAlbumId(m_vcModel->programme->pId, ZQPlayerEntityProgramme)) return;
  scrollSectionlistBySectionId(manager.apm_subEntityId().get(), animated);
}

void ZQLProgrammeContentListVC::scrollSectionlistBySectionId(qint64 audioId, bool animated) {
  if (!m_table) return;
  std::lock_guard<std::recursive_mutex> guard(*m_recursiveLock);
  const int row = rowOfAudioId(audioId);
  // Covers an audio missing from the list (-1) and a row the table does not have, for example
  // before it has been reloaded.
  if (row < 0 || row >= m_table->numberOfRowsInSection(0)) return;
  m_table->scrollToRowAtIndexPath(ui::IndexPath(0, row), ui::TableViewScrollPosition::Middle, animated);
}

// ---- table ----

int ZQLProgrammeContentListVC::numberOfRowsInSection(ui::TableView*, int) { return int(m_vcModel->audioCount()); }

ui::TableViewCell* ZQLProgrammeContentListVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  auto* cell = table->dequeueReusableCell<ZQSectionlistCell>(QString::fromLatin1(ZQSectionlistCell::kReuseIdentifier),
                                                             path);
  // The table is given a plain cell rather than null.
  if (!cell) return new ui::TableViewCell;
  cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::Gray);
  cell->setRecordLock(m_recursiveLock);
  cell->setDisableDownloadBtn(false);
  cell->setDownloadDelegate(this, this);
  ZQAudioPlayManager& manager = screensPlayManager();
  const qint64 pId = m_vcModel->programme ? m_vcModel->programme->pId : 0;
  // Held until the cell is filled, so that status and progress come from the same moment.
  std::lock_guard<std::recursive_mutex> guard(*m_recursiveLock);
  const std::shared_ptr<ZQProgrammeAudio> audio = audioAt(path.row);
  cell->bindSectionData(audio);
  if (!audio) return cell;
  const bool playing = manager.isPlaySameTrackId(audio->aId, pId, ZQPlayerEntityProgramme);
  // Rows other than the player's track get 0 explicitly; a reused cell would otherwise keep the
  // playing mark of its former row.
  cell->setPlayStatusType(playing ? int(manager.apm_sectionPlayStatus()) : 0);
  const qint64 state = audio->downloadStatus;
  cell->updateDownloadDisplayProgressValue(listRowDownloadProgress(state, audio->downloadProgress, audio->aId));
  cell->setDownloadStatus(state);
  return cell;
}

bool ZQLProgrammeContentListVC::showsDownloadedList() const { return m_vcModel->displayListType == 1; }

qint64 ZQLProgrammeContentListVC::listItemCount() const { return m_vcModel->audioCount(); }

// Returns the model's own list by reference, so a change made through it is a change of the
// model's marks.
ObservableList<bool>& ZQLProgrammeContentListVC::checkFlags() { return m_vcModel->selectedIndexPaths(); }

// Also a reference: the caller can write the count that onSelectedIndexPathsChanged keeps up to
// date.
qint64& ZQLProgrammeContentListVC::checkedCount() { return m_vcModel->selectedCount; }

void ZQLProgrammeContentListVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  // Deselecting comes first, so the highlight also goes away for taps that are ignored below.
  table->deselectRowAtIndexPath(path, true);
  if (table->isEditing()) return;
  const std::shared_ptr<ZQProgrammeAudio> audio = audioAt(path.row);
  if (!audio) return;
  if (isPlayerPlayingWithSection(*audio)) {
    screensPlayManager().apm_togglePlayPause();
    return;
  }
  // A finished download plays at once without the network question; any other state has to pass it
  // first.
  if (audio->downloadStatus == ZQDownloadStateFinished) {
    executeAnimationWithTableView(table, path, audio->aId);
    playWithSection(audio);
    return;
  }
  QPointer<ZQLProgrammeContentListVC> self(this);
  QPointer<ui::TableView> weakTable(table);
  // The answer may come late: page and table are held weakly, while the audio is held by its
  // shared pointer and stays valid even if the list drops it.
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
    // On refusal the record was never touched, so resetting the row's mark and reloading brings
    // the row back to the record's state.
    if (!allowed) {
      if (weakRow) weakRow->setDownloadStatus(0);
      if (self->m_table) self->m_table->reloadData();
      return;
    }
    if (!audio) return;
    {
      std::lock_guard<std::recursive_mutex> guard(*self->m_recursiveLock);
      // State and progress are set before the row is reloaded and the manager is called, so the
      // row shows waiting straight away and starts from 0.
      audio->downloadStatus = ZQDownloadStateWaiting;
      audio->downloadProgress = 0.0;
    }
    // A negative row means there is no row to redraw; the download is queued all the same.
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
  // The cell may still carry a record from an earlier load. The one in the present list is fetched
  // by id, so the new state lands in the record the table draws; if the audio has left the list,
  // nothing is paused.
  const std::shared_ptr<ZQProgrammeAudio> audio = audioAt(rowOfAudioId(audioId));
  if (!audio) return;
  audio->downloadStatus = ZQDownloadStatePaused;
  ZQNewDownloadManager::sharedDownloadManager().pauseOneDownloadMissionByEntityId(audioId, ZQPlayerEntityProgramme);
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
    audio->downloadStatus = ZQDownloadStateWaiting;
    // Unlike a new download, which starts at 0, this takes the saved progress, so the row goes on
    // from where it stopped.
    audio->downloadProgress =
        ZQDBManager::shareDBManager().queryDownloadProgressFromDatabaseByAudioId(audioId, ZQPlayerEntityProgramme);
    ZQNewDownloadManager::sharedDownloadManager().continueOneDownloadMission(audioId, ZQPlayerEntityProgramme);
    self->reloadRowOfAudio(audioId);
  });
}

void ZQLProgrammeContentListVC::closeDetailScreenAfterLastDelete() {
  // The programme is cast to the base pointer because QVariant stores the exact static type:
  // receivers must ask for a shared pointer to ZQBaseModel, not to ZQProgramme.
  sendNotificationWithName(QString::fromLatin1(ZQDownloadManagerNotificationDeleteAllDownloadedSection),
                           QVariant::fromValue(std::static_pointer_cast<ZQBaseModel>(m_vcModel->programme)));
  if (m_fatherVC) m_fatherVC->onBackButtonClicked();
}

void ZQLProgrammeContentListVC::deleteDownloadFromFileSystem(ui::TableViewCell* cell, const ui::IndexPath&) {
  auto* row = qobject_cast<ZQSectionlistCell*>(cell);
  const std::shared_ptr<ZQProgrammeAudio> audio = row ? std::dynamic_pointer_cast<ZQProgrammeAudio>(row->data()) : nullptr;
  if (!audio) return;
  QPointer<ZQLProgrammeContentListVC> self(this);
  confirmDeleteDownload(
      QStringLiteral("节目"), [self, audio] { return self && self->isPlayerPlayingWithSection(*audio); },
      [self, audio] {
        audio->downloadStatus = ZQDownloadStateNone;
        audio->downloadProgress = 0.0;
        screensPlayManager().deleteIndexIfNeed(audio->section, self->m_vcModel->programme);
        deleteOneCompleteDownloadMissionFromFileSystemWithEntityId(audio->aId, ZQPlayerEntityProgramme, [self, audio] {
          if (!self) return;
          // In the whole list the audio remains and only its mark changes. In the downloaded list
          // it disappears, and since nothing has been taken out of the records yet, a count of 1
          // means the deleted one was the last: the screen closes instead of loading an empty
          // list.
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
  // The path comes from the cell and may be older than the list, so its row is checked against the
  // present count.
  if (path.row < 0 || path.row >= m_vcModel->audioCount()) return;
  // The count is not changed here: the replacement comes back through the observer set in
  // viewDidLoad, and counting in both places would count twice.
  m_vcModel->replaceObjectInSelectedIndexPathsAtIndex(path.row, checked);
}

// ---- download manager (main thread) ----

void ZQLProgrammeContentListVC::downloadTaskProgressValueDidChanged(qint64 id, double progress, qint64 entityType) {
  assertMainThread();
  // Chapters share the id space of audios: only programme audios are this list's.
  if (entityType != ZQPlayerEntityProgramme || !m_vcModel->programme) return;
  // The parent's download entry is updated even if the audio is not in the displayed list;
  // belonging to the programme is enough.
  if (ZQDBManager::shareDBManager().queryEntityIdWithByAudioId(id, entityType) == m_vcModel->programme->pId)
    checkFatherDownloadEntry(true);
  std::lock_guard<std::recursive_mutex> guard(*m_recursiveLock);
  const std::shared_ptr<ZQProgrammeAudio> audio = audioAt(rowOfAudioId(id));
  if (!audio) return;
  audio->downloadStatus = ZQDownloadStateDownloading;
  audio->downloadProgress = progress;
  postReloadOfAudio(id);
}

void ZQLProgrammeContentListVC::changeSectionToStartDownload(qint64 id) {
  assertMainThread();
  // The callback brings only an id, without a type. The running item tells whether it is a
  // programme audio; otherwise a chapter with the same id would mark the wrong row.
  const std::shared_ptr<ZQDownloadItem> running = ZQDownloader::sharedDownloadManager().downloadingItem();
  if (running && running->dId == id && running->entityType == ZQPlayerEntityProgramme) {
    std::lock_guard<std::recursive_mutex> guard(*m_recursiveLock);
    if (const std::shared_ptr<ZQProgrammeAudio> audio = audioAt(rowOfAudioId(id))) {
      audio->downloadStatus = ZQDownloadStateDownloading;
      postReloadOfAudio(id);
    }
  }
  checkFatherDownloadEntry(false);
}

void ZQLProgrammeContentListVC::changeSectionToFinishStatus(qint64 id) {
  assertMainThread();
  // A page without a programme has id 0 and is ruled out before the database is asked.
  const qint64 pId = m_vcModel->programme ? m_vcModel->programme->pId : 0;
  // The finished download must be this programme's audio, not a chapter with the same id.
  if (pId != 0 && ZQDBManager::shareDBManager().queryEntityIdWithByAudioId(id, ZQPlayerEntityProgramme) == pId) {
    std::lock_guard<std::recursive_mutex> guard(*m_recursiveLock);
    if (const std::shared_ptr<ZQProgrammeAudio> audio = audioAt(rowOfAudioId(id))) {
      audio->downloadStatus = ZQDownloadStateFinished;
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
      if (!task || task->entityType != ZQPlayerEntityProgramme) continue;
      // Tasks of other programmes are not in this list, so the lookup gives null and they are
      // passed over. The table is reloaded once at the end rather than once per task.
      if (const std::shared_ptr<ZQProgrammeAudio> audio = audioAt(rowOfAudioId(task->dId))) {
        audio->downloadStatus = status;
        audio->downloadProgress = task->downloadProgress;
      }
    }
  }
  if (m_table) m_table->reloadData();
}


// ---- batch download ----

void ZQLProgrammeContentListVC::onBtnBatchTouchUpInside() {
  // One button, two jobs: in the whole list it opens the download range sheet, in the downloaded
  // list it starts batch deletion.
  if (m_vcModel->displayListType == 0) {
    getReadyAllAudiosDownload();
    return;
  }
  if (m_table->isEditing()) return;
  setHeaderButtonsHidden(true);
  // Marks and count are cleared before the table starts editing, so no check from an earlier round
  // shows up.
  m_vcModel->resetSelectedIndexPaths();
  m_vcModel->selectedCount = 0;
  showBatchDeleteSureOrCancelView();
  m_table->setEditing(true);
  m_table->reloadData();
}

void ZQLProgrammeContentListVC::getReadyAllAudiosDownload() {
  const qint64 pId = m_vcModel->programme ? m_vcModel->programme->pId : 0;
  const qint64 sections = m_vcModel->programme ? m_vcModel->programme->sections : 0;
  ZQDBManager& db = ZQDBManager::shareDBManager();
  const qint64 last = db.queryDownloadLastAudioIndexWithEntityId(pId, ZQPlayerEntityProgramme);
  // Offers the next 50 after the last downloaded audio. With 200 in the programme, last 30 gives
  // 31 to 80, last 180 gives 181 to 200, and last 200 gives 200 to 200, since 201 would not exist.
  qint64 start = last + 1;
  qint64 end = std::min(start + 49, sections);
  if (last == sections) start = end = last;
  openRangeSheet(start, end, false);
}

void ZQLProgrammeContentListVC::getReadySelectAudiosDownload() {
  const qint64 pId = m_vcModel->programme ? m_vcModel->programme->pId : 0;
  const qint64 sections = m_vcModel->programme ? m_vcModel->programme->sections : 0;
  const qint64 last = ZQDBManager::shareDBManager().queryDownloadLastAudioIndexWithEntityId(pId, ZQPlayerEntityProgramme);
  qint64 start = last + 1;
  qint64 end = std::min(start + 49, sections);
  if (last == sections) start = end = last;
  // A start the user typed before is offered again, now with up to 100 audios: of 200, start 60
  // gives 60 to 159 and start 150 gives 150 to 200. The value 1, which validRange stores after an
  // invalid start, falls through to the default above.
  if (m_downloadFromIndex > 1 && m_downloadFromIndex < sections) {
    start = m_downloadFromIndex;
    end = std::min(start + 99, sections);
  }
  openRangeSheet(start, end, true);
}

void ZQLProgrammeContentListVC::openRangeSheet(qint64 start, qint64 end, bool reopened) {
  const qint64 pId = m_vcModel->programme ? m_vcModel->programme->pId : 0;
  const qint64 sections = m_vcModel->programme ? m_vcModel->programme->sections : 0;
  const qint64 rows = ZQDBManager::shareDBManager().queryAllaudiosCountInDownloadTableWithEntityId(pId, ZQPlayerEntityProgramme);
  int editState = ZQBatchDownloadView::EditFirst | ZQBatchDownloadView::EditLast | ZQBatchDownloadView::DownloadEnabled;
  QString title = QStringLiteral("下载");
  // When the download table has a row for each audio of the programme, the given range is dropped,
  // the fields and the download button are switched off and the title says so.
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
        // Remembered before the check, so that a range refused for its end or its length keeps its
        // start when the sheet opens again.
        self->m_downloadFromIndex = from;
        // A false answer does not always end the matter: validFromSection may have handed the
        // range to its storage question, which starts the batch itself. Starting it here as well
        // would queue it twice.
        if (self->validFromSection(from, to, 0)) self->askNetworkAndStartBatch(from, to, !reopened);
      });
  sheet->setCurBookSections(sections);
  m_batchDownloadView = sheet;
  // A reopened sheet fills the end field with the widest range allowed, whatever end was passed
  // in: start 31 of 200 gives 130, even if the end was 80.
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
  QPointer<ZQLProgrammeContentListVC> self(this);
  // The function handed over is the second way to the batch: it checks the range and starts by
  // itself. If the storage check does not pass at once, validRange is not reached below, so no
  // range alert appears on top.
  const bool roomy = passesStorageCheck([self, from, to] {
    if (self && self->validRange(from, to)) self->askNetworkAndStartBatch(from, to, true);
  });
  return roomy && validRange(from, to);
}

bool ZQLProgrammeContentListVC::validRange(qint64 from, qint64 to) {
  const qint64 sections = m_vcModel->programme ? m_vcModel->programme->sections : 0;
  QPointer<ZQLProgrammeContentListVC> self(this);
  const auto reopen = [self](qint64) {
    if (self) self->getReadySelectAudiosDownload();
  };
  // The start is tested first, then the end, then the length, so one alert appears at most. With
  // 120 audios, 121 to 130 and 0 to 5 fail here, while 10 to 130 fails at the next test. Each
  // alert leads back to the range sheet.
  if (from > sections || from < 1 || from > to) {
    // A bad start is forgotten, so the reopened sheet makes its own proposal; the other two
    // refusals keep the typed start.
    m_downloadFromIndex = 1;
    showAlert(kLProgrammeContentListVCBatchTitle, QStringLiteral("输入的开始声音数无效，请确认后修改重试。"), {QStringLiteral("确定")}, reopen);
    return false;
  }
  if (to > sections) {
    showAlert(kLProgrammeContentListVCBatchTitle, QStringLiteral("输入的结束声音数无效，请确认后修改重试。"), {QStringLiteral("确定")}, reopen);
    return false;
  }
  // Both ends belong to the range, so it holds to - from + 1 audios. With a limit of 100, 1 to 100
  // differs by 99 and passes, and 1 to 101 is refused.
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
  // Held by shared pointer, so queueing can finish even if the page is closed meanwhile.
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
            // Stands outside the page check on purpose: the progress display belongs to the app,
            // and it would stay up if the page were gone by now.
            ui::ProgressHud::dismiss();
          });
        });
  });
}

// ---- batch delete ----

void ZQLProgrammeContentListVC::startListEditting() {
  if (m_table && !m_table->isEditing()) m_table->setEditing(true);
}

void ZQLProgrammeContentListVC::endListEditting() {
  // Ends through the cancel path, so that header buttons, delete bar, marks and count label are
  // restored together and not just the table's editing state.
  if (m_table && m_table->isEditing()) onBatchDeleteCancelButtonEvent();
}

void ZQLProgrammeContentListVC::onBatchDeleteCancelButtonEvent() {
  setHeaderButtonsHidden(false);
  if (m_table->isEditing()) {
    m_table->setEditing(false);
    m_table->reloadData();
  }
  showBatchDeleteSureOrCancelView();
  m_vcModel->clearSelectedIndexPaths();
  // Written last, so the label ends on the list's total whatever the clearing of the marks made it
  // show.
  updateListCountLabel();
}

void ZQLProgrammeContentListVC::onBatchDeleteSureButtonEvent() {
  if (!m_vcModel->isSelectedItemNeedDelete()) return;
  QPointer<ZQLProgrammeContentListVC> self(this);
  // The flags are read when the user confirms: rows checked then are the ones deleted.
  const auto checked = [self] {
    ZQLProgrammeContentListVCModel* model = self->m_vcModel;
    const QList<bool> flags = model->selectedIndexPaths().items();
    // The smaller of both lengths bounds the loops below, so an index is valid in the flags as
    // well as in the audios, even if a load changed one of them.
    return std::make_pair(flags, std::min<qsizetype>(flags.size(), model->audioCount()));
  };
  confirmDeleteChecked(
      QStringLiteral("节目"),
      [self, checked] {
        const auto [flags, n] = checked();
        for (qsizetype i = n - 1; i >= 0; --i)
          if (flags[i] && self->isPlayerPlayingWithSection(*self->m_vcModel->audios->at(i))) return true;
        return false;
      },
      [self, checked] {
        ZQLProgrammeContentListVCModel* model = self->m_vcModel;
        const auto [flags, n] = checked();
        {
          std::lock_guard<std::recursive_mutex> guard(*self->m_recursiveLock);
          // Runs from the end because removal shifts the rows behind it. With rows 1 and 3 of five
          // checked, removing 3 and then 1 is right; the other way round, after removing 1, index
          // 3 would hit the former row 4.
          for (qsizetype i = n - 1; i >= 0; --i) {
            if (!flags[i]) continue;
            const std::shared_ptr<ZQProgrammeAudio> audio = model->audios->at(i);
            if (audio) {
              screensPlayManager().deleteIndexIfNeed(audio->section, model->programme);
              // The completion is empty because the page is brought up to date once, after the
              // loop. The record is taken out of the list without waiting for the file.
              deleteOneCompleteDownloadMissionFromFileSystemWithEntityId(audio->aId, ZQPlayerEntityProgramme, [] {});
            }
            model->audios->removeAt(i);
          }
        }
        self->showBatchDeleteSureOrCancelView();
        self->m_table->setEditing(false);
        // The marks belonged to the rows just removed.
        model->clearSelectedIndexPaths();
        self->updateListCountLabel();
        self->m_table->reloadData();
        // Checked after the removal, hence 0 here, where the single delete compares with 1 before
        // anything is removed.
        if (model->audioCount() == 0) self->closeDetailScreenAfterLastDelete();
      });
}

void ZQLProgrammeContentListVC::onSelectedIndexPathsChanged(const ListChange<bool>& change) {
  // Only a replaced mark changes the count: false to true adds one, true to false takes one off,
  // and an unchanged mark does nothing. Just the last element is compared, which fits the one-row
  // replacements made by sectionCellCheckStateDidChanged. Other kinds of change only refresh the
  // display, so whoever resets the marks must set selectedCount too.
  if (change.kind == ChangeKind::Replacement && !change.oldElements.isEmpty() && !change.newElements.isEmpty()) {
    const int o = change.oldElements.last() ? 1 : 0;
    const int n = change.newElements.last() ? 1 : 0;
    if (o < n) ++m_vcModel->selectedCount;
    else if (n < o) --m_vcModel->selectedCount;
  }
  updateSelectedCountDisplay();
}

}  // namespace zq
