/*
 * Provides the shared parts of a chapter list page: header and table building, delete and storage
 * dialogs, edit mode and the banner. Edit mode rests on the check flags and the checked count,
 * which must change together; the count drives the label and the delete button, and the flags are
 * copied into rows as they are displayed. The edit bars are created on first use and need a loaded
 * view. Dialog answers arrive later, so the delete dialogs check that the page still exists before
 * they act.
 */
#include "detail/ui/ZQChapterListBaseVC.h"

#include "account/ZQUserManager.h"
#include "app/ZQTools.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "detail/ui/ZQSectionPlayAnimator.h"
#include "download/DownloadNotifications.h"
#include "download/ZQNewDownloadManager.h"
#include "download/ui/ZQBatchDeleteConfirmV.h"
#include "mine/ZQSettingManager.h"
#include "models/ZQUser.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextMetrics.h"
#include "screen/ui/ZQNavigationBarPlayingButton.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

#include <algorithm>

namespace zq {

namespace {
const QString kChapterListBaseBatchTitle = QStringLiteral("批量下载");
}  // namespace

// Stores the sizes and the item noun only. The views come from the add methods below, which read
// these sizes, and the noun is inserted into the count label and the delete question.
ZQChapterListBaseVC::ZQChapterListBaseVC(const Metrics& metrics, const QString& itemNoun, QObject* parent)
    : ZQBaseVC(parent), m_metrics(metrics), m_itemNoun(itemNoun) {}

ZQChapterListBaseVC::~ZQChapterListBaseVC() {
  NotificationCenter::defaultCenter().removeObserver(this);
  // Another list or the download screen may hold the download manager's delegate by now.
  ZQNewDownloadManager& downloads = ZQNewDownloadManager::sharedDownloadManager();
  // The manager holds a pointer to the delegate part of this object, so the cast makes both sides
  // of the comparison the same type and address.
  if (downloads.delegate() == static_cast<ZQNewDownloadManagerDelegate*>(this)) downloads.setDelegate(nullptr);
  // The table goes before the page does, so it never asks a half-destroyed data source;
  // when the view tree is gone already it went with it.
  if (isViewLoaded() && m_table) {
    m_table->setDelegate(nullptr);
    m_table->setDataSource(nullptr);
    delete m_table;
  }
}

// ---- building ----

ui::Label* ZQChapterListBaseVC::addCountLabel(ui::View* parent, double width, const QColor& colour) {
  m_countLabel = new ui::Label;
  m_countLabel->setFrame(QRectF(10, 0, width, m_metrics.headerHeight));
  m_countLabel->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  m_countLabel->setTextColor(colour);
  m_countLabel->setBackgroundColor(style::kClear);
  parent->addSubview(m_countLabel);
  return m_countLabel;
}

// The button is returned but not stored: setHeaderButtonsHidden() reaches it only once it is
// assigned to m_btnBatch or m_btnChange.
ui::Button* ZQChapterListBaseVC::addHeaderButton(ui::View* parent, const QRectF& frame) {
  auto* b = new ui::Button(ui::Button::Type::Custom);
  b->setFrame(frame);
  b->setImageEdgeInsets(ui::EdgeInsets{0, -10, 0, 0});
  b->setTitleColor(blackTextColor());
  b->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  parent->addSubview(b);
  return b;
}

// The line takes its width from the header's bounds, so the header needs its frame before this
// call. It lies inside the header, ending exactly at headerHeight where the table begins.
void ZQChapterListBaseVC::addHeaderLine(ui::View* header, const QColor& colour) {
  const double line = ZQTools::lineWidthBaseDevice();
  auto* bottomLine = new ui::View(QRectF(0, m_metrics.headerHeight - line, header->bounds().width(), line));
  bottomLine->setBackgroundColor(colour);
  header->addSubview(bottomLine);
}

void ZQChapterListBaseVC::addListTable(double width, double height) {
  m_table = new ui::TableView(ui::TableView::Style::Plain);
  m_table->setFrame(QRectF(0, m_metrics.headerHeight, width, height));
  m_table->setRowHeight(kRowHeight);
  m_table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  m_table->registerCellClass<ZQSectionlistCell>(QString::fromLatin1(ZQSectionlistCell::kReuseIdentifier));
  m_table->setDataSource(this, this);
  m_table->setDelegate(this, this);
  view()->addSubview(m_table);
}

// The observers are registered under this page, which is what lets the destructor remove them with
// a single removeObserver(this). Each handler also holds a guarded pointer and does nothing once
// the page is gone.
void ZQChapterListBaseVC::observeQueueAndBackground() {
  NotificationCenter& center = NotificationCenter::defaultCenter();
  QPointer<ZQChapterListBaseVC> self(this);
  center.addObserver(this, QString::fromLatin1(ZQDownloadManagerNotificationAutoPauseAllUncompleteMission), nullptr,
                     [self](const Notification&) {
                       if (self) self->onAutoPauseAllUnCompleteMission();
                     });
  center.addObserver(this, QString::fromLatin1(ZQDownloadManagerNotificationAutoResumeAllUnCompleteMission), nullptr,
                     [self](const Notification&) {
                       if (self) self->onAutoResumeAllUnCompleteMission();
                     });
  center.addObserver(this, QString::fromLatin1(kApplicationDidEnterBackgroundNotification), nullptr,
                     [self](const Notification&) {
                       if (self) self->onDidEnterBackground();
                     });
  observeListAppActivation(this);
}

// ---- behaviour ----

void ZQChapterListBaseVC::setHeaderButtonsHidden(bool hidden) {
  if (m_btnBatch) m_btnBatch->setHidden(hidden);
  if (m_btnChange) m_btnChange->setHidden(hidden);
}

// Call this after every change of the checked count. It uses the bar fields directly instead of
// their getters, so refreshing the label does not create the edit bars. A count of 0 also clears
// the select-all button and disables deleting; a higher count enables deleting but leaves the
// select-all button as it is.
void ZQChapterListBaseVC::updateSelectedCountDisplay() {
  const qint64 count = checkedCount();
  if (m_countLabel) m_countLabel->setText(QStringLiteral("已选择%1个%2").arg(count).arg(m_itemNoun));
  if (count < 1) {
    if (m_batchDeleteAllSelectBtn) m_batchDeleteAllSelectBtn->setSelected(false);
    if (m_batchDeleteCancelOrSureView) m_batchDeleteCancelOrSureView->disableDeleteBtn(true);
  } else if (m_batchDeleteCancelOrSureView) {
    m_batchDeleteCancelOrSureView->disableDeleteBtn(false);
  }
}

void ZQChapterListBaseVC::reloadListRow(int row, ui::TableViewRowAnimation animation) {
  // The row is checked against the table's own count, so an index from a list that has changed
  // since is ignored: with 5 rows, 4 is reloaded and 5 is not.
  if (!m_table || row < 0 || row >= m_table->numberOfRowsInSection(0)) return;
  m_table->beginUpdates();
  m_table->reloadRows({ui::IndexPath(0, row)}, animation);
  m_table->endUpdates();
}

// Starts the animation from the tapped point of a row towards the player button. It is decoration
// only: when the animator, its container, a visible player button or the row's cell is missing, it
// returns without a word to the caller.
void ZQChapterListBaseVC::animateRowToPlayer(ui::TableView* table, int row, ui::ViewController* father, bool inWindow) {
  if (!table || row < 0 || !m_animator) return;
  ZQNavigationBarPlayingButton* playing = father ? rightPlayingItem(father) : nullptr;
  if (!playing || playing->isHidden() || (inWindow && !playing->window())) return;
  auto* cell = qobject_cast<ZQSectionlistCell*>(table->cellForRowAtIndexPath(ui::IndexPath(0, row)));
  if (!cell || !m_animator->animatorContainer()) return;
  // The click point is in the cell's coordinates and the animator draws in its container, so it
  // has to be converted first.
  m_animator->animateFromCGPoint(cell->convertPointTo(cell->clickPoint(), m_animator->animatorContainer()));
}

// Uses no state of the page, so dialog callbacks can open a second alert without going through a
// page pointer.
void ZQChapterListBaseVC::showAlert(const QString& title, const QString& message, const QStringList& items,
                                    std::function<void(qint64)> completion) {
  auto* alert = new ZQAlertView(title, message, items, std::move(completion));
  auto* overlay = new ZQTranslucenceView(QRectF(QPointF(0, 0), Device::profile().screenSize()));
  overlay->showView(alert, 0);
}

void ZQChapterListBaseVC::confirmDeleteDownload(const QString& playingNoun, std::function<bool()> playing,
                                                std::function<void()> remove) {
  QPointer<ZQChapterListBaseVC> self(this);
  showAlert(QStringLiteral("删除确认"), QStringLiteral("确定要删除下载的文件么？"),
            {QStringLiteral("取消"), QStringLiteral("确定")},
            [self, playingNoun, playing = std::move(playing), remove = std::move(remove)](qint64 index) {
              // The index follows the order of the titles: 0 is 取消 and 1 is 确定, so only an
              // explicit confirmation goes on.
              if (!self || index != 1) return;
              // Asked when the user answers, not when the dialog opens, because playback may have
              // changed in between. An empty function counts as not playing.
              if (playing && playing()) {
                showAlert(QStringLiteral("提示"), QStringLiteral("正在播放%1不能删除").arg(playingNoun),
                          {QStringLiteral("确定")}, nullptr);
                return;
              }
              if (remove) remove();
            });
}

void ZQChapterListBaseVC::confirmDeleteChecked(const QString& playingNoun, std::function<bool()> anyPlaying,
                                               std::function<void()> remove) {
  QPointer<ZQChapterListBaseVC> self(this);
  showAlert(QStringLiteral("删除确认"), QStringLiteral("确定要删除选中的%1么？").arg(m_itemNoun),
            {QStringLiteral("取消"), QStringLiteral("确定")},
            [self, playingNoun, anyPlaying = std::move(anyPlaying), remove = std::move(remove)](qint64 index) {
              if (!self || index != 1) return;
              // One playing item refuses the whole batch: nothing is removed, and the header
              // buttons and checks stay as they were.
              if (anyPlaying && anyPlaying()) {
                showAlert(QStringLiteral("提示"), QStringLiteral("正在播放%1不能删除").arg(playingNoun),
                          {QStringLiteral("确定")}, nullptr);
                return;
              }
              self->setHeaderButtonsHidden(false);
              dispatchMain([] { ui::ProgressHud::show(QStringLiteral("正在删除..."), ui::ProgressHud::MaskType::Black); });
              if (remove) remove();
              // remove() returns no result; its return alone is what leads to the success message.
              dispatchMain([] { ui::ProgressHud::showSuccess(QStringLiteral("删除成功")); });
            });
}

// True means the caller goes on by itself. False means the question is on screen and goOn runs
// later if the user accepts, so a caller that also went on after false could start the work twice.
// goOn is called without a page check, so it must carry any guard it needs.
bool ZQChapterListBaseVC::passesStorageCheck(std::function<void()> goOn) {
  if (ZQTools::freeDiskSpaceInBytes() >= kLowStorageMB) return true;
  showAlert(kChapterListBaseBatchTitle, QStringLiteral("当前手机存储空间已不足100M，确定继续下载？"),
            {QStringLiteral("暂不下载"), QStringLiteral("继续下载")}, [goOn = std::move(goOn)](qint64 index) {
              // Going on despite the warning still takes the range checks and the user's
              // mobile-data choice.
              if (index == 1 && goOn) goOn();
            });
  return false;
}

// ---- edit mode ----

ZQBatchDeleteConfirmV* ZQChapterListBaseVC::batchDeleteCancelOrSureView() {
  // Created once, on the first call after the view has loaded; before that the result is null and
  // callers must allow for it.
  if (!m_batchDeleteCancelOrSureView && isViewLoaded()) {
    QPointer<ZQChapterListBaseVC> self(this);
    m_batchDeleteCancelOrSureView = addListDeleteBar(view(), m_metrics.editBarHeight, [self](bool cancelled) {
      if (!self) return;
      if (cancelled) self->onBatchDeleteCancelButtonEvent();
      else self->onBatchDeleteSureButtonEvent();
    });
  }
  return m_batchDeleteCancelOrSureView;
}

ui::Button* ZQChapterListBaseVC::batchDeleteAllSelectBtn() {
  if (!m_batchDeleteAllSelectBtn && isViewLoaded()) {
    QPointer<ZQChapterListBaseVC> self(this);
    m_batchDeleteAllSelectBtn = addListSelectAllButton(view(), this, [self](ui::Button* b) {
      if (self) self->onBatchDeleteAllSelectBtnEvent(b);
    });
  }
  return m_batchDeleteAllSelectBtn;
}

void ZQChapterListBaseVC::showBatchDeleteSureOrCancelView() {
  // Going through the getters creates both bars if needed, so with a loaded view the helper is
  // given the bars rather than fields that may still be null.
  toggleListEditBars(this, batchDeleteAllSelectBtn(), batchDeleteCancelOrSureView(), m_table, m_metrics.headerHeight,
                     m_metrics.editBarHeight);
}

// Flips the button and gives its new state to the flags. With 5 items and 5 flags, turning it on
// sets all 5 and a count of 5; turning it off clears them and sets 0. In an empty list the count
// stays 0, so updateSelectedCountDisplay() switches the button off again at once.
void ZQChapterListBaseVC::onBatchDeleteAllSelectBtnEvent(ui::Button* button) {
  if (!button) return;
  button->setSelected(!button->isSelected());
  const bool on = button->isSelected();
  const qint64 count = listItemCount();
  ObservableList<bool>& flags = checkFlags();
  for (int i = 0; i < count && i < flags.size(); ++i) flags.replace(i, on);
  checkedCount() = on ? count : 0;
  updateSelectedCountDisplay();
  // Rows do not watch the flags; the reload makes them display again and take the new state in
  // willDisplayCell().
  if (m_table) m_table->reloadData();
}

// Table cells are reused, so the check mark is written at each display from the flag of the row
// now shown; otherwise a cell could keep the mark of its previous row. The range check covers a
// flag list shorter than the table.
void ZQChapterListBaseVC::willDisplayCell(ui::TableView* table, ui::TableViewCell* cell, const ui::IndexPath& path) {
  if (!showsDownloadedList() || !table->isEditing()) return;
  auto* row = qobject_cast<ZQSectionlistCell*>(cell);
  ObservableList<bool>& flags = checkFlags();
  if (row && path.row >= 0 && path.row < flags.size()) row->setCheckState(flags.at(path.row));
}

// ---- banner ----

ui::View* ZQChapterListBaseVC::adView() { return zq::adView(this); }

void ZQChapterListBaseVC::createAdView() {
  if (!isViewLoaded()) return;
  const QRectF b = view()->bounds();
  // The zq:: prefix is needed: inside the class the plain name finds the member function, which
  // hides the free one. The requested frame sits at the bottom edge, so a view 600 high and a
  // banner of 50 give y = 550.
  zq::createAdView(this, view(), QRectF(0, b.height() - m_metrics.bannerRequest, b.width(), m_metrics.bannerRequest),
                   this, this);
}

void ZQChapterListBaseVC::destoryAdsView() { zq::destoryAdsView(this); }

void ZQChapterListBaseVC::adViewReceiveAd(ui::View* banner) {
  placeReceivedListBanner(view(), banner, m_table, m_metrics.headerHeight);
}

// The helper decides from this page's failure counter whether another request is made, which keeps
// the decision out of the page.
void ZQChapterListBaseVC::adViewRequestFail(ui::View*) {
  if (shouldRetryListBanner(m_countFailLoadBannerAds)) createAdView();
}

// Hiding on request is for VIP members; with no active user or an ordinary one the banner stays.
void ZQChapterListBaseVC::adViewNeedHide(ui::View* banner) {
  const std::shared_ptr<ZQUser> user = ZQUserManager::shareUserManager().activeUser();
  if (!user || !user->isVipMember()) return;
  hideListBanner(this, view(), banner, m_table, m_metrics.headerHeight);
}

void ZQChapterListBaseVC::applicationDidBecomeActive() { createAdView(); }

// Leaving the foreground removes the banner only when the setting hides ads, whereas becoming
// active requests one regardless of that setting.
void ZQChapterListBaseVC::applicationWillResignActive() {
  if (ZQSettingManager::sharedSettingManager().isHiddenAds()) destoryAdsView();
}

void ZQChapterListBaseVC::viewDidDisappear(bool animated) {
  ZQBaseVC::viewDidDisappear(animated);
  // Covers a page that is pushed over as well as one that is closed, so a page shown again needs a
  // new createAdView() to have a banner.
  destoryAdsView();
}

}  // namespace zq
