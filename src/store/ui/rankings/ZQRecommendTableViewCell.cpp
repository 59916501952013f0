/*
 * Draws three book columns and turns a touch on one of them into a delegate call. The owner fills
 * the three public book fields, and layoutSubviews copies them into the covers and labels, so a
 * book set later shows only after another layout pass. touchesBegan stores a column number from 1
 * to 3, with 0 for none; both ways a touch can finish lead to showNormalState, which hides the
 * highlight, reports a stored column and resets it.
 */
#include "store/ui/rankings/ZQRecommendTableViewCell.h"

#include <algorithm>
#include <cmath>

#include "base/ImageAddition.h"
#include "base/ImageWebCache.h"
#include "models/ZQBook.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Touch.h"
#include "store/ui/ZQStoreArt.h"
#include "store/ui/ZQStoreStyle.h"

namespace zq {

namespace {
constexpr double kCoverWidth = 84;
constexpr double kCoverHeight = 112;
// At scale 1 the columns fill a width of 320 evenly: 12 + 84 + 22 + 84 + 22 + 84 ends at 308,
// leaving 12 on the right as on the left.
constexpr double kColumnGap = 22;
constexpr double kLeft = 12;
constexpr double kTop = 10;
constexpr double kLineHeight = 13;

// A screen 375 wide gives about 1.17, so a cover measures about 98.4 by 131.3.
double scale() { return Device::profile().width / 320.0; }
// A title or author line: 13 points, or the font's own line where that is taller, so that
// neither line is cut (the row clips to its bounds).
double lineHeight() {
  auto& metrics = ui::TextMetrics::shared();
  return std::max(kLineHeight, std::ceil(metrics.lineHeight(metrics.font(style::kCaptionFontSize))));
}
}  // namespace

ZQRecommendTableViewCell::ZQRecommendTableViewCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : TableViewCell(style, reuseIdentifier, parent) {
  registerStoreArt();
  const double s = scale();
  auto& metrics = ui::TextMetrics::shared();
  double x = kLeft * s;
  for (int i = 0; i < 3; ++i) {
    m_covers[i] = new ui::ImageView;
    m_covers[i]->setFrame(QRectF(x, kTop, kCoverWidth * s, kCoverHeight * s));
    const double titleY = m_covers[i]->frame().bottom() + 7;
    m_titles[i] = new ui::Label;
    m_titles[i]->setFrame(QRectF(x, titleY, kCoverWidth * s, lineHeight()));
    m_titles[i]->setFont(metrics.font(style::kCaptionFontSize));
    m_titles[i]->setBackgroundColor(style::kClear);
    m_titles[i]->setNumberOfLines(1);
    m_authors[i] = new ui::Label;
    // Only covers and horizontal distances scale; the vertical gaps are fixed. At scale 1 with
    // 13-point lines, the cover ends at 122, the title starts at 129 and the author at 147, ending
    // at 160. rowHeight adds up the same parts, so change them together.
    m_authors[i]->setFrame(QRectF(x, titleY + lineHeight() + 5, kCoverWidth * s, lineHeight()));
    m_authors[i]->setFont(metrics.font(style::kCaptionFontSize));
    m_authors[i]->setTextColor(style::kTextGrey);
    m_authors[i]->setBackgroundColor(style::kClear);
    m_authors[i]->setNumberOfLines(1);
    x += (kCoverWidth + kColumnGap) * s;
  }
  m_highlight = new ui::ImageView(zq_createImageWithColor(style::store::kPressedVeil));
  m_highlight->setFrame(m_covers[0]->frame());
  m_highlight->setHidden(true);
  for (auto* v : m_covers) addSubview(v);
  // Added after the covers so that it is drawn over them.
  addSubview(m_highlight);
  for (auto* v : m_titles) addSubview(v);
  for (auto* v : m_authors) addSubview(v);
  setClipsToBounds(true);
  setBackgroundColor(style::kWhite);
}

// The cover's top, the cover, and below it the title and the author line with their gaps.
double ZQRecommendTableViewCell::rowHeight() { return kTop + kCoverHeight * scale() + 7 + 2 * lineHeight() + 5; }

void ZQRecommendTableViewCell::setFrame(const QRectF& frame) {
  // In the cell's own coordinates: the row's place in the table would put them off the cell.
  const QRectF own(QPointF(0, 0), frame.size());
  if (backgroundView()) backgroundView()->setFrame(own);
  contentView()->setFrame(own);
  TableViewCell::setFrame(frame);
}

bool ZQRecommendTableViewCell::isHasLetters(const QString& text) {
  // Digits, spaces and ASCII punctuation count as well as letters; an empty text gives false.
  for (const char32_t c : text.toUcs4()) {
    if (c <= 0x7F) return true;
  }
  return false;
}

void ZQRecommendTableViewCell::setImage(ui::ImageView* view, const ZQBook& book) {
  zq_setImageWithURL(view, book.cover(), ui::ImageStore::named(QStringLiteral("loading_cover")));
}

void ZQRecommendTableViewCell::layoutSubviews() {
  // The constructor's positions follow the screen width, so on a tablet each column is centred in
  // a third of the row. With screen and row 768 wide, a third is 256 and a cover 201.6, which puts
  // the columns at 27.2, 283.2 and 539.2. Only x changes, and it is computed afresh, so repeated
  // passes do not drift.
  if (Device::profile().isTablet()) {
    const double s = scale();
    const double c = bounds().width() / 3;
    const double a = (c - kCoverWidth * s) / 2;
    for (int i = 0; i < 3; ++i) {
      const double x = i * c + a;
      for (ui::View* v : {static_cast<ui::View*>(m_covers[i]), static_cast<ui::View*>(m_titles[i]),
                          static_cast<ui::View*>(m_authors[i])}) {
        v->setFrame(QRectF(x, v->frame().y(), v->frame().width(), v->frame().height()));
      }
    }
  }
  const std::shared_ptr<ZQBook> books[3] = {dataForLeftCover, dataForMidCover, dataForRightCover};
  auto& metrics = ui::TextMetrics::shared();
  for (int i = 0; i < 3; ++i) {
    if (!books[i]) continue;
    setImage(m_covers[i], *books[i]);
    m_titles[i]->setText(books[i]->name);
    m_authors[i]->setText(books[i]->author);
    const QRectF title = m_titles[i]->frame();
    m_titles[i]->setFrame(QRectF(title.x(), title.y(), title.width(), lineHeight()));
    const QRectF author = m_authors[i]->frame();
    // Placed from the title's top, so the two lines keep their 5-point gap if the line height has
    // changed since construction.
    m_authors[i]->setFrame(QRectF(author.x(), title.y() + lineHeight() + 5, author.width(), author.height()));
    // One ASCII character anywhere in the author's name is enough to pick the smaller font.
    m_authors[i]->setFont(
        metrics.font(isHasLetters(books[i]->author) ? style::kMiniFontSize : style::kCaptionFontSize));
  }
  TableViewCell::layoutSubviews();
  setBackgroundColor(style::kWhite);
}

std::shared_ptr<ZQBook> ZQRecommendTableViewCell::bookOfColumn(qint64 index) const {
  switch (index) {
    case 1: return dataForLeftCover;
    case 2: return dataForMidCover;
    case 3: return dataForRightCover;
    default: return nullptr;
  }
}

void ZQRecommendTableViewCell::touchesBegan(const ui::TouchSet& touches, ui::TouchEvent* event) {
  TableViewCell::touchesBegan(touches, event);
  if (touches.isEmpty()) return;
  const double x = touches.first()->locationInView(this).x();
  const double w = bounds().width();
  qint64 index = 0;
  // In a row 300 wide, x = 50 gives 1, x = 150 gives 2 and x = 250 gives 3, while exactly 100 or
  // 200 gives 0.
  if (x > 2 * w / 3) index = 3;
  else if (x > w / 3 && x < 2 * w / 3) index = 2;
  else if (x < w / 3) index = 1;
  if (index == 0) return;  // exactly on a third
  m_highlight->setFrame(m_covers[index - 1]->frame());
  m_highlight->setHidden(false);
  m_highlight->setAlpha(1);
  m_touchCoverIndex = index;
}

void ZQRecommendTableViewCell::touchesEnded(const ui::TouchSet& touches, ui::TouchEvent* event) {
  TableViewCell::touchesEnded(touches, event);
  showNormalState();
}

void ZQRecommendTableViewCell::touchesCancelled(const ui::TouchSet& touches, ui::TouchEvent* event) {
  TableViewCell::touchesCancelled(touches, event);
  // Cleared before showNormalState, so a cancelled touch loses its highlight without being
  // reported as a tap.
  m_touchCoverIndex = 0;
  showNormalState();
}

void ZQRecommendTableViewCell::showNormalState() {
  ui::AnimationOptions options;
  options.beginFromCurrentState = true;
  ui::View* highlight = m_highlight;
  ui::Animator::animate(0.1, 0, options, [highlight] { highlight->setHidden(true); });
  const std::shared_ptr<ZQBook> book = bookOfColumn(m_touchCoverIndex);
  // The stored number starts at 1 and the delegate's index at 0, so the right column goes out as
  // 2. A touch that picked no column reports nothing.
  if (ZQRecommendTableViewCellDelegate* receiver = m_delegate.get(); receiver && m_touchCoverIndex != 0) {
    receiver->onTouchEventHappenWitchCellIndex(m_touchCoverIndex - 1, book);
  }
  // Reset after the call, so touchCoverIndex still names the column while the receiver runs.
  m_touchCoverIndex = 0;
}

}  // namespace zq
