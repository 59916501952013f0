/*
 * Shows one chapter or audio with its download state, and turns taps on the right-hand button into
 * delegate calls. The bound record may be either of two types, so access to it goes through casts
 * that try ZQSection first. sectionDownloadDisplay maps a state to icon, text and ring without
 * touching the cell; changeDownloadStatusTo applies the result, and setDownloadStatus also stores
 * the state in the cell and the record. State and progress on the record are read and written
 * under an optional lock. In edit mode the same icon and button serve as a check box.
 */
#include "detail/ui/ZQSectionlistCell.h"

#include "app/ZQTools.h"
#include "detail/ui/ZQDetailArt.h"
#include "detail/ui/ZQDetailStyle.h"
#include "models/ZQDownloadState.h"
#include "models/ZQPayType.h"
#include "models/ZQProgramme.h"
#include "models/ZQSection.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

#include <QPainterPath>
#include <cmath>

namespace zq {

namespace {
constexpr double kIconSize = 22;
// Half of kIconSize, so the ring's path touches the edges of the icon's square.
constexpr double kRingRadius = 11;
constexpr double kRingLineWidth = 2;
constexpr double kButtonWidth = 70;

const QString kStartIcon = QStringLiteral("download_start_cycle");
const QString kStopIcon = QStringLiteral("download_stop_cycle");
const QString kContinueIcon = QStringLiteral("download_continue_cycle");
const QString kDeleteIcon = QStringLiteral("delete_section");
const QString kBarredIcon = QStringLiteral("undownload");
const QString kVipIcon = QStringLiteral("icon_details_list_vip");
const QString kBuyIcon = QStringLiteral("details_list_icon_buy");

// A dynamic_cast of null gives null, so both helpers also work on a cell with no record yet. The
// result is borrowed from the shared pointer.
ZQSection* asSection(const std::shared_ptr<ZQBaseModel>& data) { return dynamic_cast<ZQSection*>(data.get()); }
ZQProgrammeAudio* asAudio(const std::shared_ptr<ZQBaseModel>& data) {
  return dynamic_cast<ZQProgrammeAudio*>(data.get());
}

// A lock that may be absent.
class MaybeLock {
 public:
  // A null mutex means no locking. Only the raw pointer is kept, so the mutex must outlive this
  // object. Being recursive, it may already be held by the calling thread.
  explicit MaybeLock(const std::shared_ptr<std::recursive_mutex>& m) : m_mutex(m.get()) {
    if (m_mutex) m_mutex->lock();
  }
  ~MaybeLock() {
    if (m_mutex) m_mutex->unlock();
  }
  MaybeLock(const MaybeLock&) = delete;
  MaybeLock& operator=(const MaybeLock&) = delete;

 private:
  std::recursive_mutex* m_mutex;
};
}  // namespace

// Picks the icon for a chapter that has not been downloaded. The tests run in order of precedence,
// and the barred flag matters only where the start icon would otherwise be chosen; the VIP and buy
// icons ignore it.
QString sectionDownloadIconName(qint64 hasBuy, qint64 payType, qint64 strategy, bool downloadsBarred) {
  if (hasBuy != 0) return downloadsBarred ? kBarredIcon : kStartIcon;
  const bool free = payType == ZQPayTypeFree;
  // Comes before the buy test, so a paid chapter with strategy 3, where bits 1 and 2 are both set,
  // gets the VIP icon and not the buy icon.
  if (!free && (strategy & 2)) return kVipIcon;
  if (free && (strategy & (4 | 8))) return kVipIcon;
  // A paid chapter with strategy 4 also lands here, since it is non-zero and lacks bit 1. Strategy
  // 0, 1 or 5 on a paid chapter falls through to the buy icon.
  if (free || (strategy != 0 && !(strategy & 1))) return downloadsBarred ? kBarredIcon : kStartIcon;
  return kBuyIcon;
}

ZQSectionDownloadDisplay sectionDownloadDisplay(qint64 state, qint64 sizeBytes, double progress,
                                                const QString& stateZeroIcon) {
  ZQSectionDownloadDisplay d;
  // Set up front and cleared only for a state the switch doesn't recognise, which tells the caller
  // to leave the row as it is.
  d.known = true;
  switch (state) {
    case ZQDownloadStateNone:
      d.icon = stateZeroIcon;
      d.text = ZQSectionlistCell::transformedValue(sizeBytes);
      break;
    case ZQDownloadStateWaiting:
      d.icon = kStopIcon;
      d.ringVisible = true;
      d.text = QStringLiteral("等待");
      break;
    case ZQDownloadStateDownloading:
    // Renewing the address looks the same to the listener as downloading.
    case ZQDownloadStateRenewingUrl: {
      d.icon = kStopIcon;
      d.ringVisible = true;
      // Truncated toward zero as an integer conversion does; a value that is not a
      // number, or out of range, shows 0.
      const double percent = progress * 100;
      // Casting a NaN or a value too large for int is undefined in C++, so the test has to come
      // before the cast. A progress of 0.456 shows 45%.
      const int whole = std::isfinite(percent) && std::fabs(percent) < 1e9 ? int(percent) : 0;
      d.text = QStringLiteral("%1%").arg(whole);
      break;
    }
    case ZQDownloadStatePaused:
      d.icon = kContinueIcon;
      d.text = QStringLiteral("继续");
      break;
    case ZQDownloadStateFinished:
      d.icon = kDeleteIcon;
      d.text = ZQSectionlistCell::transformedValue(sizeBytes);
      break;
    default:
      d.known = false;
      break;
  }
  return d;
}

ZQSectionlistCell::ZQSectionlistCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  registerDetailArt();
  setBackgroundColor(style::kWhite);
  setClipsToBounds(true);
  contentView()->setClipsToBounds(true);

  m_nameLabel = new ui::Label;
  m_nameLabel->setFont(ui::TextMetrics::shared().font(style::kCalloutFontSize));
  m_nameLabel->setTextColor(blackTextColor());
  contentView()->addSubview(m_nameLabel);

  m_iconView = new ui::ImageView;
  m_iconView->setImage(ui::ImageStore::named(kStartIcon));
  contentView()->addSubview(m_iconView);

  m_progressView = new ui::View;
  m_progressView->setBackgroundColor(style::kClear);
  m_progressView->setUserInteractionEnabled(false);
  m_ring = std::make_shared<ui::ShapeLayer>();
  m_ring->fillColor = style::kClear;
  m_ring->strokeColor = style::detail::kRing;
  m_ring->lineWidth = kRingLineWidth;
  m_ring->frame = QRectF(0, 0, 2 * kRingRadius, 2 * kRingRadius);
  QPainterPath circle;
  // From the top, clockwise, so the stroked part grows like a clock hand.
  circle.moveTo(kRingRadius, 0);
  // Qt counts angles counter-clockwise from three o'clock, so 90 is the top and -360 a full
  // clockwise turn. The arc starts exactly at the moveTo point; otherwise a connecting line would
  // be added to the path.
  circle.arcTo(QRectF(0, 0, 2 * kRingRadius, 2 * kRingRadius), 90, -360);
  m_ring->path = circle;
  m_ring->strokeEnd = 0;
  m_progressView->layer().addSublayer(m_ring);
  m_progressView->setHidden(true);
  contentView()->addSubview(m_progressView);

  m_downloadStatusLabel = new ui::Label;
  m_downloadStatusLabel->setFont(ui::TextMetrics::shared().font(style::kCaptionFontSize));
  m_downloadStatusLabel->setTextColor(style::kTextGrey);
  m_downloadStatusLabel->setBackgroundColor(style::kWhite);
  contentView()->addSubview(m_downloadStatusLabel);

  // Added after the icon, ring and status label, so it lies over them and takes the taps for that
  // whole area.
  m_button = new ui::Button(ui::Button::Type::Custom);
  m_button->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { onDownloadControlButtonClicked(); });
  contentView()->addSubview(m_button);

  m_bottomLine = new ui::View;
  m_bottomLine->setBackgroundColor(style::kSeparator);
  contentView()->addSubview(m_bottomLine);

  // Must follow the creation of the icon, ring and label, which it updates. With no record bound
  // the size is 0, so the row starts with the start icon and "0.0M".
  changeDownloadStatusTo(ZQDownloadStateNone);
}

void ZQSectionlistCell::setFrame(const QRectF& frame) {
  ui::TableViewCell::setFrame(frame);
  // layoutSubviews measures from the content view's width, so that view has to follow the cell's
  // new size.
  contentView()->setFrame(QRectF(QPointF(0, 0), frame.size()));
  if (backgroundView()) backgroundView()->setFrame(QRectF(QPointF(0, 0), frame.size()));
}

void ZQSectionlistCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  // The parts live in the content view, which editing narrows: the icon (the check box in
  // edit mode) keeps to its right edge.
  const double w = contentView()->bounds().width();
  const double h = bounds().height();
  // The width comes from the screen. On a 375-point row the name spans 10 to 285, the status text
  // 299 to 339 and the icon 339 to 361.
  m_nameLabel->setFrame(QRectF(10, (h - 18) / 2 - 2, Device::profile().width - 100, 18));
  m_iconView->setFrame(QRectF(w - 36, (h - kIconSize) / 2, kIconSize, kIconSize));
  const QRectF icon = m_iconView->frame();
  // The 11 is half the icon's width, so the ring is concentric with the icon.
  m_progressView->setFrame(QRectF(icon.left() + 11 - kRingRadius, icon.center().y() - kRingRadius,
                                  2 * kRingRadius, 2 * kRingRadius));
  m_downloadStatusLabel->setFrame(QRectF(icon.left() - 40, (h - 17) / 2, 40, 17));
  m_button->setFrame(QRectF(w - kButtonWidth, 2, kButtonWidth, h - 4));
  const double line = ZQTools::lineWidthBaseDevice();
  m_bottomLine->setFrame(QRectF(10, h - line, w - 10, line));
}

void ZQSectionlistCell::touchesBegan(const ui::TouchSet& touches, ui::TouchEvent* event) {
  // Noted in the cell's own coordinates before the base class handles the touch. An empty set
  // keeps the earlier point.
  if (!touches.isEmpty()) m_clickPoint = touches.first()->locationInView(this);
  ui::TableViewCell::touchesBegan(touches, event);
}

void ZQSectionlistCell::bindSectionData(std::shared_ptr<ZQBaseModel> data) {
  // Stored first, because the casts and recordState below read m_data. A record of neither type is
  // kept, but the row's name and icon stay as they were.
  m_data = std::move(data);
  QString name;
  if (ZQSection* s = asSection(m_data))
    name = s->name;
  else if (ZQProgrammeAudio* a = asAudio(m_data))
    name = a->name;
  else
    return;
  m_nameLabel->setText(name);
  changeDownloadStatusTo(recordState());
}

void ZQSectionlistCell::setIsHightLighted(bool on) {
  m_isHightLighted = on;
  // changePlayStatusTo sets the same text colour, so whichever of the two was called last decides
  // what is seen.
  m_nameLabel->setTextColor(on ? highlightColor() : blackTextColor());
}

void ZQSectionlistCell::setPlayStatusType(int type) {
  m_playStatusType = type;
  changePlayStatusTo(type);
}

void ZQSectionlistCell::changePlayStatusTo(int type) {
  // Types 1 and 2 both highlight the name; other values return it to black.
  m_nameLabel->setTextColor(type == 1 || type == 2 ? highlightColor() : blackTextColor());
}

void ZQSectionlistCell::setDownloadStatus(qint64 state) {
  m_downloadStatus = state;
  // The record is written before the redraw, so both agree by the time the row changes.
  storeRecordState(state);
  changeDownloadStatusTo(state);
}

// Redraws only: neither m_downloadStatus nor the record is changed, so a state can be shown
// without being stored.
void ZQSectionlistCell::changeDownloadStatusTo(qint64 state) {
  QString zeroIcon = kStartIcon;
  if (state == ZQDownloadStateNone) {
    // Only a ZQSection carries the purchase fields used here; an audio or an unbound cell keeps
    // the plain start icon.
    if (ZQSection* s = asSection(m_data)) {
      MaybeLock lock(m_recordLock);
      zeroIcon = sectionDownloadIconName(s->hasBuy, s->payType, s->strategy, m_disableDownloadBtn);
    }
  }
  const ZQSectionDownloadDisplay d = sectionDownloadDisplay(state, recordSize(), recordProgress(), zeroIcon);
  // An unknown state leaves the previous icon, ring and text in place.
  if (!d.known) return;
  m_iconView->setImage(ui::ImageStore::named(d.icon));
  m_progressView->setHidden(!d.ringVisible);
  m_downloadStatusLabel->setText(d.text);
}

// Takes a fraction from 0 to 1. Reaching 1 switches the row to finished, which hides the ring,
// while zero or less only empties the ring and leaves state and record alone.
void ZQSectionlistCell::updateDownloadDisplayProgressValue(double value) {
  if (value > 0 && value < 1) {
    setRingProgress(value);
    // Has to precede setDownloadStatus, whose redraw takes the percentage from the record. With
    // 0.5 stored first the text reads "50%"; the other way round it would show the previous value.
    storeRecordProgress(value);
    setDownloadStatus(ZQDownloadStateDownloading);
  } else if (value >= 1) {
    setDownloadStatus(ZQDownloadStateFinished);
  } else {
    // Also a value that is not a number: nothing is known of the progress.
    setRingProgress(0);
  }
}

QString ZQSectionlistCell::transformedValue(qint64 sizeBytes) {
  // 50,000,000 bytes give 0.05 here and the text "51.2M". The unit letter is fixed, whatever the
  // size.
  double v = double(sizeBytes) * 1e-9;
  while (v > 1024) v /= 1024;
  return QString::asprintf("%2.1fM", v * 1024);
}

void ZQSectionlistCell::setCheckState(bool checked) {
  m_checkState = checked;
  // Uses the same image view as the download icon, so a later changeDownloadStatusTo replaces the
  // check mark.
  m_iconView->setImage(ui::ImageStore::named(checked ? QStringLiteral("download_selected")
                                                     : QStringLiteral("download_unselected")));
}

double ZQSectionlistCell::ringProgress() const { return m_ring->strokeEnd; }

void ZQSectionlistCell::setRingProgress(double value) {
  // Clamped so that the stroke never runs outside the circle. The assignment is followed by
  // explicit redraw requests for the layer and its view.
  m_ring->strokeEnd = std::clamp(value, 0.0, 1.0);
  m_progressView->layer().setNeedsDisplay();
  m_progressView->setNeedsDisplay();
}

// Turns the current state into the action a tap means: pause, continue or delete. The none state
// is handled by the caller, and states not listed, such as renewing the address, lead to no call.
void ZQCellDownloadDelegate::forwardDownloadButton(ui::TableViewCell* cell, const ui::IndexPath& path, qint64 state) {
  switch (state) {
    case ZQDownloadStateWaiting:
    case ZQDownloadStateDownloading:
      pauseDownloadTask(cell, path);
      break;
    case ZQDownloadStatePaused:
      continueDownloadTask(cell, path);
      break;
    case ZQDownloadStateFinished:
      deleteDownloadFromFileSystem(cell, path);
      break;
    default:
      break;
  }
}

// Finds the table when it is the cell's direct parent or one view further up. A cell outside a
// table, or nested deeper, yields a default index path.
ui::IndexPath downloadRowIndexPath(ui::TableViewCell* cell) {
  ui::View* holder = cell->superview();
  auto* table = qobject_cast<ui::TableView*>(holder);
  if (!table && holder) table = qobject_cast<ui::TableView*>(holder->superview());
  return table ? table->indexPathForCell(cell) : ui::IndexPath();
}

void ZQSectionlistCell::onDownloadControlButtonClicked() {
  const ui::IndexPath path = downloadRowIndexPath(this);
  ZQCellDownloadDelegate* d = downloadDelegate();
  if (isEditing()) {
    setCheckState(!m_checkState);
    // setCheckState has already stored the flipped value, so the delegate receives the new state.
    if (d) d->sectionCellCheckStateDidChanged(this, path, m_checkState);
    return;
  }
  // Tested before the barred flag, so a download that already exists can still be paused,
  // continued or deleted when new ones are not allowed.
  if (m_downloadStatus != ZQDownloadStateNone) {
    if (d) d->forwardDownloadButton(this, path, m_downloadStatus);
  } else if (m_disableDownloadBtn) {
    // Shown even without a delegate, since the listener needs the reason why nothing starts.
    ZQTranslucenceView::showTipsWithTitle(QStringLiteral("该书籍应版权方要求暂不提供下载"));
  } else if (d) {
    d->addDownloadTaskToDownloadManager(this, path);
  }
}

void ZQSectionlistCell::storeRecordState(qint64 state) {
  // Covers the cast and the write together. The record is shared, so others holding it see the new
  // state; an unbound cell writes nothing.
  MaybeLock lock(m_recordLock);
  if (ZQSection* s = asSection(m_data))
    s->downloadStatus = state;
  else if (ZQProgrammeAudio* a = asAudio(m_data))
    a->downloadStatus = state;
}

void ZQSectionlistCell::storeRecordProgress(double value) {
  MaybeLock lock(m_recordLock);
  if (ZQSection* s = asSection(m_data))
    s->downloadProgress = value;
  else if (ZQProgrammeAudio* a = asAudio(m_data))
    a->downloadProgress = value;
}

double ZQSectionlistCell::recordProgress() const {
  MaybeLock lock(m_recordLock);
  if (ZQSection* s = asSection(m_data)) return s->downloadProgress;
  if (ZQProgrammeAudio* a = asAudio(m_data)) return a->downloadProgress;
  // Without a record the progress counts as 0, so a downloading state would read "0%".
  return 0;
}

qint64 ZQSectionlistCell::recordState() const {
  MaybeLock lock(m_recordLock);
  if (ZQSection* s = asSection(m_data)) return s->downloadStatus;
  if (ZQProgrammeAudio* a = asAudio(m_data)) return a->downloadStatus;
  return 0;
}

qint64 ZQSectionlistCell::recordSize() const {
  if (ZQSection* s = asSection(m_data)) return s->size;
  if (ZQProgrammeAudio* a = asAudio(m_data)) return a->size;
  return 0;
}

}  // namespace zq
