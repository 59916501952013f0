/*
 * Builds one row of the downloading list and keeps it in step with a download record it shares
 * with its owner. The constructor creates the subviews once and layoutSubviews places them from
 * the current content size. configure loads a record, updateDownloadProgress then moves the bar
 * and the percentage and writes back into that record, and setDownloadStatus picks the button's
 * look. A tap is handed to the delegate with the row's index path, and which delegate call is made
 * depends on the last status set.
 */
#include "download/ui/ZQDownloadMissionCell.h"

#include "download/ui/ZQDownloadStyle.h"
#include "app/ZQTools.h"
#include "base/FileSize.h"
#include "detail/ui/ZQSectionlistCell.h"
#include "download/ui/ZQDownloadArt.h"
#include "models/ZQDownloadItem.h"
#include "models/ZQDownloadState.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/controls/ZQProgressView.h"

#include <algorithm>
#include <cmath>

namespace zq {

namespace {
constexpr double kRowHeight = 60;
constexpr double kButtonWidth = 60;
constexpr double kButtonHeight = 26;

// "%d%%" of the whole part of progress × 100; a value that is not a number shows 0.
QString percentText(double progress) {
  // Rounds down, so 0.999 shows 99% and 100% appears only once progress reaches 1.
  const double whole = std::floor(progress * 100);
  // The clamp keeps the value inside the range of qint64, because casting a double that does not
  // fit is undefined. Infinities fail isfinite just as NaN does and show 0.
  const qint64 shown = std::isfinite(whole) ? qint64(std::clamp(whole, -1e12, 1e12)) : 0;
  return QStringLiteral("%1%").arg(shown);
}
}  // namespace

ZQDownloadMissionCell::ZQDownloadMissionCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  registerDownloadArt();
  auto* name = new ui::Label;
  name->setFont(ui::TextMetrics::shared().font(style::download::kRowTitleFontSize));
  name->setTextColor(blackTextColor());
  contentView()->addSubview(name);
  m_nameLabel = name;
  auto* size = new ui::Label;
  size->setFont(ui::TextMetrics::shared().font(style::download::kRowDetailFontSize));
  size->setTextColor(style::kTextGrey);
  contentView()->addSubview(size);
  m_sizeLabel = size;
  auto* percent = new ui::Label;
  percent->setFont(ui::TextMetrics::shared().font(style::download::kRowDetailFontSize));
  percent->setTextColor(style::kTextGrey);
  percent->setTextAlignment(ui::TextAlignment::Right);
  contentView()->addSubview(percent);
  m_progressLabel = percent;
  auto* bar = new ZQProgressView;
  bar->setProgress(0);
  contentView()->addSubview(bar);
  m_progress = bar;
  auto* button = new ui::Button;
  button->titleLabel()->setFont(ui::TextMetrics::shared().font(style::download::kRowButtonFontSize));
  button->setTitleColor(style::kWhite);
  button->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { controlTapped(); });
  contentView()->addSubview(button);
  m_controlBtn = button;
  const double scale = Device::profile().scale;
  // A starting frame; each layout pass replaces it with one taken from m_lineLeft and the real
  // content height.
  auto* line = new ui::View(QRectF(15, kRowHeight - 0.5, Device::profile().width - 15, scale == 2 ? 0.5 : 1));
  line->setBackgroundColor(style::kSeparator);
  contentView()->addSubview(line);
  m_bottomLine = line;
}

// A null item clears the stored record but leaves the labels and the bar as they were. The status
// and the failure text are not touched either, so a caller reusing a row sets those separately.
void ZQDownloadMissionCell::configure(const std::shared_ptr<ZQDownloadItem>& item) {
  m_downloadItem = item;
  if (!item) return;
  m_nameLabel->setText(item->name);
  m_sizeLabel->setText(formatStringWithFileSize(item->fileSize));
  m_progress->setProgress(item->downloadProgress);
  showPercentage(item->downloadProgress);
}

void ZQDownloadMissionCell::updateDownloadProgress(double progress) {
  m_progress->setProgress(progress);
  // The record is shared, so a row configured from it later starts at this progress.
  if (m_downloadItem) m_downloadItem->downloadProgress = progress;
  showPercentage(std::min(progress, 1.0));
}

void ZQDownloadMissionCell::setFailureText(const QString& text) {
  m_failureText = text;
  // The row keeps no progress of its own and reads it back from the record; without a record,
  // clearing the text shows 0%.
  showPercentage(m_downloadItem ? std::min(m_downloadItem->downloadProgress, 1.0) : 0);
}

// Both progress and failure updates end here, so a progress value that arrives after a failure
// moves the bar but does not overwrite the reason.
void ZQDownloadMissionCell::showPercentage(double progress) {
  m_progressLabel->setText(m_failureText.isEmpty() ? percentText(progress) : m_failureText);
  m_progressLabel->setTextColor(m_failureText.isEmpty() ? style::kTextGrey : style::kAlertRed);
}

void ZQDownloadMissionCell::setDownloadStatus(qint64 status) {
  // Stored even when the look stays the same, because controlTapped chooses its delegate call by
  // this value.
  m_downloadStatus = status;
  if (status == ZQDownloadStateWaiting || status == ZQDownloadStateDownloading) {
    m_controlBtn->setBackgroundImage(ui::ImageStore::named(QStringLiteral("download_rect_pause")));
    m_controlBtn->setBackgroundImage(ui::ImageStore::named(QStringLiteral("download_rect_pause_highlight")),
                                     ui::StateHighlighted);
    m_controlBtn->setTitle(QStringLiteral("暂停"));
  } else if (status == ZQDownloadStatePaused) {
    m_controlBtn->setBackgroundImage(ui::ImageStore::named(QStringLiteral("download_continue")));
    m_controlBtn->setBackgroundImage(ui::ImageStore::named(QStringLiteral("download_continue_highlight")),
                                     ui::StateHighlighted);
    m_controlBtn->setTitle(QStringLiteral("继续"));
  }
}

void ZQDownloadMissionCell::resetBottomLineLeftMargin(double margin) {
  m_lineLeft = margin;
  setNeedsLayout();
}

void ZQDownloadMissionCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double w = contentView()->bounds().width();
  const double h = contentView()->bounds().height();
  // With w = 375 the text column is 270 wide, from x = 15 to 285, and the button starts at 300,
  // which leaves a gap of 15. The lower bound of 0 keeps a width under 105 from giving negative
  // frames.
  const double textWidth = std::max(0.0, w - 15 - kButtonWidth - 30);
  m_nameLabel->setFrame(QRectF(15, 9, textWidth, 18));
  m_progress->setFrame(QRectF(15, 31, textWidth, 4));
  m_sizeLabel->setFrame(QRectF(15, 40, textWidth / 2, 13));
  m_progressLabel->setFrame(QRectF(15 + textWidth / 2, 40, textWidth / 2, 13));
  m_controlBtn->setFrame(QRectF(w - 15 - kButtonWidth, (h - kButtonHeight) / 2, kButtonWidth, kButtonHeight));
  const double pixel = ZQTools::lineWidthBaseDevice();
  m_bottomLine->setFrame(QRectF(m_lineLeft, h - pixel, Device::profile().width - m_lineLeft, pixel));
}

void ZQDownloadMissionCell::controlTapped() {
  const ui::IndexPath path = downloadRowIndexPath(this);
  ZQCellDownloadDelegate* d = delegate();
  if (m_downloadStatus != ZQDownloadStateNone) {
    if (d) d->forwardDownloadButton(this, path, m_downloadStatus);
    return;
  }
  // The pause look only; the status stays until the list says otherwise.
  const qint64 status = m_downloadStatus;
  setDownloadStatus(ZQDownloadStateWaiting);
  // setDownloadStatus has overwritten the status, so the old value goes back before the delegate
  // is called. The delegate then still reads ZQDownloadStateNone, and a status it sets during the
  // call is not undone afterwards.
  m_downloadStatus = status;
  if (d) d->addDownloadTaskToDownloadManager(this, path);
}

}  // namespace zq
