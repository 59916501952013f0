/*
 * Builds the row's views once in the constructor, fills them from a programme in setUpCellWithData
 * and positions them in layoutSubviews. The cell type given at construction ties these steps
 * together: it decides whether an uploader label exists at all and which frames are used. Filling
 * never touches a frame, and layout never reads the programme, so a reused row can be refilled
 * without being rebuilt.
 */
#include "detail/ui/ZQProgramListCell.h"

#include "base/Date.h"
#include "base/ImageWebCache.h"
#include "detail/ui/ZQDetailArt.h"
#include "models/ZQProgramme.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
}  // namespace

ZQProgramListCell::ZQProgramListCell(Style style, const QString& reuseIdentifier, qint64 cellType, QObject* parent)
    : ZQBaseLineCell(style, reuseIdentifier, parent), m_cellType(cellType) {
  registerDetailArt();
  auto& metrics = ui::TextMetrics::shared();
  auto detail = [&metrics] {
    // 12-point texts in 12- and 13-point boxes: their glyphs are drawn whole past the box.
    auto* label = new ui::Label;
    label->setBackgroundColor(style::kClear);
    label->setFont(metrics.font(style::kCaptionFontSize));
    label->setTextColor(style::kTextGrey);
    return label;
  };
  m_programCover = new ui::ImageView;
  m_programCover->setBackgroundColor(style::kPlatformPurple);
  m_programNameLabel = new ui::Label;
  m_programNameLabel->setBackgroundColor(style::kClear);
  m_programNameLabel->setFont(metrics.font(style::kHeadlineFontSize));
  m_programNameLabel->setTextColor(blackTextColor());
  // Stays null for the other types, so code outside the type 0 branch has to test it before use.
  if (cellType == 0) m_authorLabel = detail();
  m_audiosCountLabel = detail();
  m_uploadTimeLabel = detail();
  m_intoImage = new ui::ImageView(ui::ImageStore::named(QStringLiteral("into")));
  // The casts give the list a single element type. The null test below skips the uploader label
  // where it was not made.
  for (ui::View* v : {static_cast<ui::View*>(m_programCover), static_cast<ui::View*>(m_programNameLabel),
                      static_cast<ui::View*>(m_authorLabel), static_cast<ui::View*>(m_audiosCountLabel),
                      static_cast<ui::View*>(m_uploadTimeLabel), static_cast<ui::View*>(m_intoImage)}) {
    if (v) contentView()->addSubview(v);
  }
}

void ZQProgramListCell::setUpCellWithData(const std::shared_ptr<ZQProgramme>& programme) {
  // Returning here leaves the texts of the previous programme on a reused row.
  if (!programme) return;
  m_programNameLabel->setText(programme->name);
  m_programCover->setBackgroundColor(style::kPlatformPurple);
  // updateTime is in milliseconds: 1500000 becomes 1500 seconds. The function captures that number
  // by value, so the label does not depend on the programme staying alive.
  m_uploadTimeLabel->setTimedText([t = programme->updateTime / 1000]() -> QString {
    const QString updated = autoBeforeTimeStringFormatFromSeconds(t);
    // An unknown update time shows nothing rather than "更新：" alone.
    return updated.isEmpty() ? QString() : QStringLiteral("更新：%1").arg(updated);
  });
  // The literal text "(null)" counts as missing too. The record is shared, so other holders see
  // the blanked name, and this happens even for types that show no uploader.
  if (programme->nickName.isNull() || programme->nickName == QLatin1String("(null)")) {
    programme->nickName = QStringLiteral("");
  }
  if (m_authorLabel) m_authorLabel->setText(QStringLiteral("上传：") + programme->nickName);
  m_audiosCountLabel->setText(QStringLiteral("声音：%1").arg(programme->sections));
  // The loader escapes the address as UTF-8.
  zq_setImageWithURL(m_programCover, programme->cover.isNull() ? QStringLiteral("") : programme->cover,
                     ui::ImageStore::named(QStringLiteral("square_default")));
}

void ZQProgramListCell::layoutSubviews() {
  setBackgroundColor(style::kWhite);
  ZQBaseLineCell::layoutSubviews();
  // Other types get the white background and the base layout, but no frames from here.
  if (m_cellType != 0 && m_cellType != 1) return;
  const double S = Device::profile().width;
  const double CW = bounds().width();
  const double CH = bounds().height();
  // The name's width scales with the screen, not the cell: 200 at 320 points, 234.375 at 375.
  const double nameW = S / 320 * 200;
  QRectF count;
  if (m_cellType == 0) {
    m_programCover->setFrame(QRectF(10, 10, 60, 60));
    const QRectF name(m_programCover->frame().right() + 12, 10, nameW, 18);
    m_programNameLabel->setFrame(name);
    m_authorLabel->setFrame(QRectF(name.x(), name.bottom() + 8, 180, 13));
    // The lines run 10 to 28, 36 to 49 and 57 to 70, so the last ends level with the cover's
    // bottom edge at 70.
    count = QRectF(name.x(), m_authorLabel->frame().bottom() + 8, 75, 13);
  } else {
    m_programCover->setFrame(QRectF(10, 10, 50, 50));
    const QRectF name(m_programCover->frame().right() + 10, 15, nameW, 18);
    m_programNameLabel->setFrame(name);
    count = QRectF(name.x(), name.bottom() + 10, 75, 13);
  }
  m_audiosCountLabel->setFrame(count);
  m_uploadTimeLabel->setFrame(QRectF(count.x() + 85, count.y(), 180, 12));
  // Centred vertically, with 15 points between the arrow and the right edge.
  m_intoImage->setFrame(QRectF(CW - 15 - 8, (CH - 13) / 2, 8, 13));
}

}  // namespace zq
