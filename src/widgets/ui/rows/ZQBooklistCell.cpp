/*
 * Builds a list row's subviews once, in the constructor, from the cell type, and then fills them
 * from whichever kind of record a data setter receives. Builders place views from the device's
 * screen width and from frames already set, so their statements depend on order. A typical setter
 * clears the detail texts, writes new ones, restores the title's frame and then sets the pictures
 * and either the update mark or the tag. Views that a type does not build stay null, and the
 * shared helpers test for that, which lets one setter serve several layouts. Button taps leave
 * through the delegate.
 */
#include "widgets/ui/rows/ZQBooklistCell.h"

#include "app/ZQTools.h"
#include "base/Date.h"
#include "base/FormatNumber.h"
#include "base/ImageWebCache.h"
#include "models/ZQBookDetail.h"
#include "models/ZQCollection.h"
#include "models/ZQDownloadItem.h"
#include "models/ZQEntityType.h"
#include "models/ZQListenerGroupDetail.h"
#include "models/ZQPayType.h"
#include "models/ZQPlayHistory.h"
#include "models/ZQProgramme.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/rows/ZQRTagView.h"

#include <algorithm>

namespace zq {

namespace {

constexpr double kDetailFont = style::kCaptionFontSize;
// Stacked detail lines step by height plus gap, 14 + 6 = 20 points, in the builders that add
// kRowGap to the previous label's bottom.
constexpr double kDetailHeight = 14;
constexpr double kCountHeight = 19;
constexpr double kRowGap = 6;
constexpr double kEntityMarkSide = 16;
constexpr double kSquareCoverSide = 56;
constexpr double kTagWidth = 28;
const QSizeF kDeleteSize(47, 44);
const QSizeF kRecommendSize(55, 30);
const QSizeF kArrowSize(8, 13);

ui::Image picture(const char* name) { return ui::ImageStore::named(QString::fromLatin1(name)); }

double bottomOf(const ui::View* view) { return view->frame().bottom(); }
}  // namespace

// Geometry is settled in dependency order: the cover is squared first, the entity mark is placed
// from the cover's width, and buildType runs last because several builders read the frames of
// both.
ZQBooklistCell::ZQBooklistCell(Style style, const QString& reuseIdentifier, qint64 cellType, QObject* parent)
    : ZQBookCommonCell(style, reuseIdentifier, parent), m_cellType(cellType) {
  m_screenWidth = Device::profile().width;
  const bool squareCover = cellType == ZQBooklistCellTypeCollection || cellType == ZQBooklistCellTypeHistory ||
                           cellType == ZQBooklistCellTypeDownload || cellType == ZQBooklistCellTypeListenerGroup ||
                           cellType == ZQBooklistCellTypeHistoryRecommend || cellType == ZQBooklistCellTypeMineHistory;
  // The cover keeps its height and takes the same value as its width. Aspect fill would let a
  // picture of another shape spill over the edges, so clipping is turned on with it.
  if (squareCover) {
    const QRectF cover = bookCover()->frame();
    bookCover()->setFrame(QRectF(cover.topLeft(), QSizeF(cover.height(), cover.height())));
    bookCover()->setContentMode(ui::ContentMode::ScaleAspectFill);
    bookCover()->setClipsToBounds(true);
  }
  // This type has fixed positions and gets no entity mark, so code shared with the other
  // square-cover types has to allow for a null m_entityTypeImage.
  if (cellType == ZQBooklistCellTypeMineHistory) {
    const QRectF title = cellTitle()->frame();
    cellTitle()->setFrame(QRectF(78, 14, title.width(), title.height()));
    bookCover()->setFrame(QRectF(10, 10, 50, 50));
  } else if (squareCover) {
    // The mark starts 20 points beyond the cover's width: a cover 56 points wide puts it at x = 76
    // and its right edge at 92.
    m_entityTypeImage = new ui::ImageView;
    m_entityTypeImage->setFrame(
        QRectF(bookCover()->frame().width() + 10 + 10, 10, kEntityMarkSide, kEntityMarkSide));
    contentView()->addSubview(m_entityTypeImage);
  }
  buildType();
}

ZQBooklistCell::~ZQBooklistCell() = default;

// ---- construction ----

void ZQBooklistCell::buildType() {
  // A value outside the enum builds nothing here and leaves the row with what the base class and
  // the constructor made; the setters still run because they skip null fields.
  switch (m_cellType) {
    case ZQBooklistCellTypeBook: buildBook(); break;
    case ZQBooklistCellTypeCollection: buildCollection(); break;
    case ZQBooklistCellTypeHistory: buildHistory(); break;
    case ZQBooklistCellTypeDownload: buildDownload(); break;
    case ZQBooklistCellTypeUpdateTime: buildUpdateTime(); break;
    case ZQBooklistCellTypeNoCover: buildNoCover(); break;
    case ZQBooklistCellTypeListenerGroup: buildListenerGroup(); break;
    case ZQBooklistCellTypeHistoryRecommend: buildHistoryRecommend(); break;
    case ZQBooklistCellTypeMineHistory: buildMineHistory(); break;
    case ZQBooklistCellTypeBookDetail: buildBookDetail(); break;
    default: break;
  }
}

ui::Label* ZQBooklistCell::addDetailLabel(const QRectF& frame) {
  auto* label = new ui::Label;
  label->setFont(ui::TextMetrics::shared().font(kDetailFont));
  label->setTextColor(style::kTextGrey);
  label->setBackgroundColor(style::kClear);
  label->setFrame(frame);
  contentView()->addSubview(label);
  return label;
}

ui::Label* ZQBooklistCell::addCountLabel(const QRectF& frame) {
  ui::Label* label = addDetailLabel(frame);
  label->setTextColor(style::kTextGrey168);
  return label;
}

ui::Button* ZQBooklistCell::addDeleteButton(const QRectF& frame) {
  auto* button = new ui::Button(ui::Button::Type::Custom);
  button->setImage(picture("trash"));
  button->setFrame(frame);
  button->setAccessibilityLabel(QStringLiteral("删除"));
  button->addTarget(this, ui::TouchUpInside,
                    [this](ui::Control* sender) { onDeleteButtonClick(static_cast<ui::Button*>(sender)); });
  addSubview(button);  // on the row, above the content view
  return button;
}

ZQRTagView* ZQBooklistCell::addBoutiqueTag() {
  auto* tag = new ZQRTagView(ZQRTagView::TagTypeBoutique);
  contentView()->addSubview(tag);
  return tag;
}

void ZQBooklistCell::addAccessoryImage() {
  // A second call adds no second arrow. The frame set below carries only the size; layoutSubviews
  // gives the arrow its position from the row's bounds.
  if (m_intoImage) return;
  m_intoImage = new ui::ImageView(picture("into"));
  m_intoImage->setFrame(QRectF(QPointF(), kArrowSize));
  contentView()->addSubview(m_intoImage);
}

// The second line holds two columns: the count label spans 62 to 142 and the next label starts at
// 147, 5 points later. m_tagGap has to be set before placeTitleAndTag, which reads it.
void ZQBooklistCell::buildBook() {
  const double W = m_screenWidth;
  const double below = bottomOf(cellTitle()) + kRowGap;
  m_announcerLabel = addDetailLabel(QRectF(62, below, W - 112, kDetailHeight));
  const double second = bottomOf(m_announcerLabel) + kRowGap;
  m_sectionCountLabel = addDetailLabel(QRectF(62, second, 80, kDetailHeight));
  m_hotLabel = addDetailLabel(QRectF(62 + 85, second, 130, kDetailHeight));
  m_boutiqueTagView = addBoutiqueTag();
  m_tagGap = 4;
  placeTitleAndTag();
  addAccessoryImage();
}

void ZQBooklistCell::buildCollection() {
  const double W = m_screenWidth;
  const double below = bottomOf(cellTitle()) + kRowGap;
  m_announcerLabel = addDetailLabel(QRectF(76, below, 180, kDetailHeight));
  const double second = bottomOf(m_announcerLabel) + kRowGap;
  m_sectionCountLabel = addDetailLabel(QRectF(76, second, 72, kDetailHeight));
  m_hotLabel = addDetailLabel(QRectF(m_sectionCountLabel->frame().right() + 10, second, 100, kDetailHeight));
  m_deleteButton = addDeleteButton(QRectF(QPointF(W - 28 - 19 + 4, 16), kDeleteSize));
  // The mark starts with an empty frame and gets its real one from adjustNameLabelWith, once a
  // record reports an update.
  m_updateImage = new ui::ImageView(picture("new_prompt"));
  m_updateImage->setFrame(QRectF());
  contentView()->addSubview(m_updateImage);
}

void ZQBooklistCell::buildHistory() {
  const double W = m_screenWidth;
  // The time label takes its position from the title's bottom before the title is moved below.
  // Swapping the two steps would shift this label and the line stacked under it.
  m_listenTimeLabel = addDetailLabel(QRectF(76, bottomOf(cellTitle()), 180, kDetailHeight));
  const double left = m_entityTypeImage->frame().right() + 3;
  cellTitle()->setFrame(QRectF(left, 10, W - left - 50, cellTitle()->frame().height()));
  const double second = bottomOf(m_listenTimeLabel) + kRowGap;
  m_announcerLabel = addDetailLabel(QRectF(76, second, 120, kDetailHeight));
  m_sectionCountLabel = addDetailLabel(QRectF(m_announcerLabel->frame().right() + 8, second, 80, kDetailHeight));
  m_deleteButton = addDeleteButton(QRectF(QPointF(W - 44, 16), kDeleteSize));
  m_updateImage = new ui::ImageView(picture("new_prompt"));
  m_updateImage->setFrame(QRectF());
  m_updateImage->setHidden(true);
  contentView()->addSubview(m_updateImage);
}

void ZQBooklistCell::buildDownload() {
  const double W = m_screenWidth;
  const double left = m_entityTypeImage->frame().right() + 3;
  // Unlike in buildHistory, the title moves first here, so the detail lines follow its new bottom.
  // With the mark's right edge at 92 and a 320-point screen, the title starts at 95 and is 320 -
  // 95 - 50 = 175 wide.
  cellTitle()->setFrame(QRectF(left, 10, W - left - 50, cellTitle()->frame().height()));
  const double below = bottomOf(cellTitle()) + kRowGap;
  m_announcerLabel = addDetailLabel(QRectF(76, below, 120, kDetailHeight));
  const double second = bottomOf(m_announcerLabel) + kRowGap;
  m_sectionCountLabel = addDetailLabel(QRectF(76, second, 72, kDetailHeight));
  m_downloadedSectionLabel =
      addDetailLabel(QRectF(m_sectionCountLabel->frame().right() + 10, second, 110, kDetailHeight));
  m_deleteButton = addDeleteButton(QRectF(QPointF(W - 44, 16), kDeleteSize));
}

// The first line is shared by two labels: one spans 62 to 172, and the update time starts 8 points
// later at 180.
void ZQBooklistCell::buildUpdateTime() {
  const double below = bottomOf(cellTitle()) + kRowGap;
  m_announcerLabel = addDetailLabel(QRectF(62, below, 110, kDetailHeight));
  m_updateTimeLabel = addDetailLabel(QRectF(m_announcerLabel->frame().right() + 8, below, 180, kDetailHeight));
  const double second = bottomOf(m_announcerLabel) + kRowGap;
  m_sectionCountLabel = addDetailLabel(QRectF(62, second, 82, kDetailHeight));
  m_hotLabel = addDetailLabel(QRectF(62 + 84, second, 120, kDetailHeight));
  addAccessoryImage();
}

// Cover and state mark are hidden rather than removed, so the setters can go on writing to them.
// The columns that buildBook puts at 62 and 147 move 54 points left, to 8 and 93, and the title
// moves by the same amount.
void ZQBooklistCell::buildNoCover() {
  bookCover()->setHidden(true);
  stateImageView()->setHidden(true);
  cellTitle()->setFrame(cellTitle()->frame().translated(-54, 0));
  const double below = bottomOf(cellTitle()) + kRowGap;
  m_announcerLabel = addDetailLabel(QRectF(8, below, 200, kDetailHeight));
  const double second = bottomOf(m_announcerLabel) + kRowGap;
  m_sectionCountLabel = addDetailLabel(QRectF(8, second, 80, kDetailHeight));
  m_hotLabel = addDetailLabel(QRectF(62 + 85 - 54, second, 100, kDetailHeight));
  addAccessoryImage();
}

void ZQBooklistCell::buildListenerGroup() {
  const double W = m_screenWidth;
  const QRectF title = cellTitle()->frame();
  // The title is placed against the already squared cover, and the labels below take their left
  // edge and top from the title's new frame, so this step has to come first.
  cellTitle()->setFrame(QRectF(bookCover()->frame().right() + 10, title.y(), W - 66 - 10 - 75, title.height()));
  cellTitle()->setLineBreakMode(ui::LineBreakMode::TruncateTail);
  const double left = cellTitle()->frame().x();
  const double below = bottomOf(cellTitle()) + 2;
  m_listenerGroupTypeL = addCountLabel(QRectF(left, below, 65, kCountHeight));
  m_listenerGroupCountL = addCountLabel(QRectF(left + 65, below, (W - 66 - 20) / 2, kCountHeight));
  m_listenerGroupDescL = addDetailLabel(QRectF(left, bottomOf(m_listenerGroupTypeL) + 2, W - 66 - 20, kDetailHeight));
  m_listenerGroupDescL->setFont(ui::TextMetrics::shared().font(style::kFootnoteFontSize));
  m_listenerGroupDescL->setLineBreakMode(ui::LineBreakMode::TruncateTail);
}

void ZQBooklistCell::buildHistoryRecommend() {
  const double W = m_screenWidth;
  m_listenTimeLabel = addDetailLabel(QRectF(76, bottomOf(cellTitle()) + kRowGap, 180, kDetailHeight));
  const double second = bottomOf(m_listenTimeLabel) + kRowGap;
  m_announcerLabel = addDetailLabel(QRectF(76, second, 100, kDetailHeight));
  m_sectionCountLabel = addDetailLabel(QRectF(m_announcerLabel->frame().right() + 8, second, 80, kDetailHeight));

  auto* button = new ui::Button(ui::Button::Type::Custom);
  button->setTitle(QStringLiteral("推荐"));
  button->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kFootnoteFontSize));
  button->setTitleColor(style::kOrange, ui::StateNormal);
  button->setTitleColor(style::kWhite, ui::StateHighlighted);
  button->setBackgroundImage(picture("recommend_button"), ui::StateNormal);
  button->setBackgroundImage(picture("recommend_click_button"), ui::StateHighlighted);
  // The button ends 15 points before the screen's right edge: on a 320-point screen it spans 250
  // to 305. It is added to the row itself, like the delete button.
  button->setFrame(QRectF(QPointF(W - kRecommendSize.width() - 15, 23), kRecommendSize));
  button->addTarget(this, ui::TouchUpInside,
                    [this](ui::Control* sender) { onRecommendButtonClick(static_cast<ui::Button*>(sender)); });
  addSubview(button);
  m_recommendButton = button;
}

// Only a time line and the update mark are added, so the announcer and count texts that a setter
// writes have no label here and are dropped by setText.
void ZQBooklistCell::buildMineHistory() {
  m_listenTimeLabel = addDetailLabel(QRectF(78, 42, 180, kDetailHeight));
  m_updateImage = new ui::ImageView(picture("new_prompt"));
  m_updateImage->setFrame(QRectF());
  m_updateImage->setHidden(true);
  contentView()->addSubview(m_updateImage);
}

void ZQBooklistCell::buildBookDetail() {
  const double W = m_screenWidth;
  // The cover becomes 50 wide and about 66.7 high, a 3:4 shape, which puts the text column at x =
  // 70.
  bookCover()->setFrame(QRectF(10, 10, 50, 50.0 * 4 / 3));
  const double left = bookCover()->frame().right() + 10;
  // Read before the title is moved to the cover's top, so the detail lines hang from the title's
  // earlier bottom. The first label spans 70 to 183, just short of the second one at 185.
  const double below = bottomOf(cellTitle()) + kRowGap;
  m_announcerLabel = addDetailLabel(QRectF(left, below, 185 - 62 - 10, kDetailHeight));
  m_hotLabel = addDetailLabel(QRectF(185, below, W - 30 - 185, kDetailHeight));
  m_sectionCountLabel = addDetailLabel(QRectF(left, bottomOf(m_announcerLabel) + kRowGap, W - 62 - 35, kDetailHeight));
  const QRectF title = cellTitle()->frame();
  cellTitle()->setFrame(QRectF(left, bookCover()->frame().top(), title.width(), title.height()));
  m_boutiqueTagView = addBoutiqueTag();
  m_tagGap = 3;
  placeTitleAndTag();
}

// ---- small helpers ----

void ZQBooklistCell::setText(ui::Label* label, const QString& text) {
  if (label) label->setText(text);
}

// Setters call this first because some of them write only part of the labels. A collected item
// that is neither book nor programme, for example, would otherwise show the counts of the record
// the row held before.
void ZQBooklistCell::resetTexts() {
  for (ui::Label* label : {m_announcerLabel, m_sectionCountLabel, m_hotLabel, m_listenTimeLabel,
                           m_downloadedSectionLabel, m_updateTimeLabel, m_listenerGroupDescL, m_listenerGroupTypeL,
                           m_listenerGroupCountL})
    setText(label, QString());
}

void ZQBooklistCell::setTitleWidth(double width) {
  const QRectF title = cellTitle()->frame();
  cellTitle()->setFrame(QRectF(title.x(), title.y(), width, title.height()));
}

// Besides moving the title, this gives back the full width that adjustNameLabelWith may have taken
// for an earlier record. With the mark ending at 92 on a 320-point screen, the title gets x = 97
// and width 320 - 97 - 50 = 173.
void ZQBooklistCell::moveTitleBesideEntityMark() {
  if (!m_entityTypeImage) return;
  const QRectF title = cellTitle()->frame();
  const double left = m_entityTypeImage->frame().right() + 5;
  cellTitle()->setFrame(QRectF(left, title.y(), m_screenWidth - left - 50, title.height()));
}

// Hiding the mark also frees its space: the title is widened again to end 50 points before the
// screen's right edge. Without that, a reused row would keep the width of an earlier, shorter
// title.
void ZQBooklistCell::hideUpdateMark() {
  if (m_updateImage) m_updateImage->setHidden(true);
  setTitleWidth(m_screenWidth - cellTitle()->frame().x() - 50);
}

// ---- data setters ----

void ZQBooklistCell::setupCellDataWithBook(const std::shared_ptr<ZQBook>& book) {
  // A default-constructed book stands in for a null one, so the code below needs no null checks.
  // The base setter still receives the original pointer.
  static const ZQBook kNoBook;
  const ZQBook& b = book ? *book : kNoBook;
  resetTexts();
  ZQBookCommonCell::setupCellDataWithBook(book);

  // In this setter and the book-detail one, m_hotLabel carries the announcer and m_announcerLabel
  // the play count, the reverse of the collection setter. Go by the layout's positions, not the
  // field names, when changing either.
  setText(m_hotLabel, QStringLiteral("主播：%1").arg(b.announcer));
  setText(m_announcerLabel, QStringLiteral("播放：%1").arg(formatStringWithNumber(b.hot)));
  setText(m_sectionCountLabel, QStringLiteral("集数：%1").arg(b.sections));
  setText(m_listenTimeLabel, QStringLiteral("一周前"));
  setText(m_downloadedSectionLabel, QStringLiteral("已下载：%1").arg(b.downloadedSectionCount));
  // The closure copies the time value, so it does not depend on the book staying alive after this
  // call.
  if (m_updateTimeLabel)
    m_updateTimeLabel->setTimedText([t = b.lastUpdateTime]() -> QString {
      return autoBeforeTimeStringFormatFromSeconds(t);
    });

  if (m_cellType == ZQBooklistCellTypeCollection || m_cellType == ZQBooklistCellTypeHistory ||
      m_cellType == ZQBooklistCellTypeDownload || m_cellType == ZQBooklistCellTypeHistoryRecommend)
    moveTitleBesideEntityMark();
  // The title was put back to full width just above, and adjustNameLabelWith can only shrink it
  // from there. That call also shows the mark, so nothing else has to unhide it here.
  if (m_cellType == ZQBooklistCellTypeCollection || m_cellType == ZQBooklistCellTypeHistory) {
    if (b.updateState == 1)
      adjustNameLabelWith(b.name);
    else
      hideUpdateMark();
  } else if (m_updateImage) {
    m_updateImage->setHidden(true);
  }

  setCoverWithId(b.bId, ZQPlayerEntityBook, b.cover());
  stateImageView()->setHidden(m_cellType == ZQBooklistCellTypeNoCover);
  setupSerialStateImage(b.state);
  setupEntityTypeImage(b.entityType);
  // The tag rule reads the content view's width, so pending layout is run before it.
  layoutIfNeeded();
  applyTagRule(b.payType, b.strategy, TagVariant::Book);
}

void ZQBooklistCell::setupCellDataWithBookDetail(const std::shared_ptr<ZQBookDetail>& detail) {
  static const ZQBookDetail kNoDetail;
  const ZQBookDetail& d = detail ? *detail : kNoDetail;
  resetTexts();
  cellTitle()->setText(d.name.isNull() ? QString() : d.name);
  setText(m_hotLabel, QStringLiteral("主播：%1").arg(d.announcer));
  setText(m_announcerLabel, QStringLiteral("播放：%1").arg(formatStringWithNumber(d.hot)));
  // The third line of this layout shows the description with its outer white space removed; the
  // section count is not shown.
  setText(m_sectionCountLabel, d.desc().trimmed());
  if (m_updateImage) m_updateImage->setHidden(true);

  setCoverWithId(d.bId, ZQPlayerEntityBook, d.cover());
  stateImageView()->setHidden(m_cellType == ZQBooklistCellTypeNoCover);
  setupSerialStateImage(d.state);
  layoutIfNeeded();
  applyTagRule(d.payType, d.strategy, TagVariant::BookDetail);
}

void ZQBooklistCell::setupCellDataWithCollect(const std::shared_ptr<ZQCollection>& collect) {
  static const ZQCollection kNoCollect;
  const ZQCollection& c = collect ? *collect : kNoCollect;
  resetTexts();
  cellTitle()->setText(c.entityTitle);
  // Books and programmes word the same three labels differently. Any other entity type leaves them
  // empty, as resetTexts left them.
  if (c.entityType == ZQPlayerEntityBook) {
    setText(m_announcerLabel, QStringLiteral("主播：%1").arg(c.announcer));
    setText(m_sectionCountLabel, QStringLiteral("集数：%1").arg(c.audioCount));
    setText(m_hotLabel, QStringLiteral("播放：%1").arg(formatStringWithNumber(c.hot)));
  } else if (c.entityType == ZQPlayerEntityProgramme) {
    // Both values go in through one arg() call, which substitutes in a single pass, so a percent
    // sequence inside the author's name is not taken for a placeholder.
    setText(m_announcerLabel, QStringLiteral("%1：%2").arg(QStringLiteral("上传"), c.author));
    setText(m_sectionCountLabel, QStringLiteral("声音：%1").arg(c.audioCount));
    setText(m_hotLabel, QStringLiteral("播放：%1").arg(formatStringWithNumber(c.hot)));
  }
  // Has to come before the branch below: adjustNameLabelWith takes the current title width as its
  // upper limit, and the row may still have the narrowed width of its previous record.
  moveTitleBesideEntityMark();
  if (c.updateState == 1 && c.entityType == ZQPlayerEntityBook) {
    if (m_updateImage) m_updateImage->setHidden(false);
    adjustNameLabelWith(c.entityTitle);
  } else {
    hideUpdateMark();
  }
  setCoverWithId(c.entityId, c.entityType, c.cover);
  stateImageView()->setHidden(true);
  setupEntityTypeImage(c.entityType);
}

void ZQBooklistCell::setupCellDataWithHistory(const std::shared_ptr<ZQPlayHistory>& history) {
  static const ZQPlayHistory kNoHistory;
  // resetTexts also empties the listen-time label and this setter does not refill it, so a caller
  // that writes listenTimeLabel() has to do so afterwards.
  const ZQPlayHistory& h = history ? *history : kNoHistory;
  resetTexts();
  cellTitle()->setText(h.title);
  if (m_cellType == ZQBooklistCellTypeHistory) {
    if (h.entityType == ZQPlayerEntityProgramme) {
      setText(m_announcerLabel, QStringLiteral("%1：%2").arg(QStringLiteral("上传"), h.author));
      setText(m_sectionCountLabel, QStringLiteral("声音：%1").arg(h.audioCount));
    } else if (h.entityType == ZQPlayerEntityBook) {
      setText(m_announcerLabel, QStringLiteral("主播：%1").arg(h.announcer));
      setText(m_sectionCountLabel, QStringLiteral("集数：%1").arg(h.audioCount));
    }
  }
  const QRectF title = cellTitle()->frame();
  // The mine-history layout has no entity mark and keeps the title's own x; the others start it 5
  // points after the mark.
  double left = title.x();
  if (m_cellType != ZQBooklistCellTypeMineHistory && m_entityTypeImage) left = m_entityTypeImage->frame().right() + 5;
  if (m_cellType == ZQBooklistCellTypeHistoryRecommend) {
    // The width leaves room for the recommend button: on a 320-point screen it is 320 - 150 - 16 -
    // 20 = 134, so a title at x = 97 ends at 231, before the button at 250.
    cellTitle()->setFrame(QRectF(left, title.y(), m_screenWidth - 150 - kEntityMarkSide - 20, title.height()));
    if (m_updateImage) m_updateImage->setHidden(true);
  } else {
    // The full width is restored before the update check, so narrowing starts from the same limit
    // for each record.
    cellTitle()->setFrame(QRectF(left, title.y(), m_screenWidth - left - 50, title.height()));
    if (h.updateState == 1 && h.entityType == ZQPlayerEntityBook) {
      layoutIfNeeded();
      if (m_updateImage) m_updateImage->setHidden(false);
      adjustNameLabelWith(h.title);
    } else {
      hideUpdateMark();
    }
  }
  setCoverWithId(h.entityId, h.entityType, h.cover);
  stateImageView()->setHidden(true);
  setupEntityTypeImage(h.entityType);
}

void ZQBooklistCell::setupCellDataWithDownload(const std::shared_ptr<ZQDownloadItem>& download) {
  resetTexts();
  // A null download reads as entity type 0. It then matches neither branch, and the row shows an
  // empty name, zero counts and the book wording.
  const qint64 entityType = download ? download->entityType : 0;
  qint64 id = 0, sections = 0, downloaded = 0;
  QString name, announcer, cover;
  if (download && entityType == ZQPlayerEntityBook) {
    // The cast checks that the owner really is of the kind the entity type announces. On a
    // mismatch or a null owner, the zero and empty defaults above remain.
    if (auto book = std::dynamic_pointer_cast<ZQBook>(download->belong)) {
      id = book->bId;
      name = book->name;
      announcer = book->announcer;
      sections = book->sections;
      downloaded = book->downloadedSectionCount;
      cover = book->cover();
    }
  } else if (download && entityType == ZQPlayerEntityProgramme) {
    if (auto programme = std::dynamic_pointer_cast<ZQProgramme>(download->belong)) {
      id = programme->pId;
      name = programme->name;
      announcer = programme->announcer;
      sections = programme->sections;
      downloaded = programme->downloadedAudioCount;
      cover = programme->cover;
    }
  }
  cellTitle()->setText(name);
  setText(m_announcerLabel, QStringLiteral("主播：%1").arg(announcer));
  setText(m_sectionCountLabel, (entityType == ZQPlayerEntityProgramme ? QStringLiteral("声音：%1") : QStringLiteral("集数：%1"))
                                   .arg(sections));
  setText(m_downloadedSectionLabel, QStringLiteral("已下载：%1").arg(downloaded));
  moveTitleBesideEntityMark();
  if (m_updateImage) m_updateImage->setHidden(true);
  setCoverWithId(id, entityType, cover);
  stateImageView()->setHidden(true);
  setupEntityTypeImage(entityType);
}

void ZQBooklistCell::setupCellDataWithListenerGroup(const std::shared_ptr<ZQListenerGroupDetail>& group) {
  static const ZQListenerGroupDetail kNoGroup;
  const ZQListenerGroupDetail& g = group ? *group : kNoGroup;
  resetTexts();
  cellTitle()->setText(g.groupName);
  setText(m_listenerGroupDescL, g.groupDesc);
  // The two counts sit side by side, topics in the 65-point label and members in the one that
  // starts where it ends.
  setText(m_listenerGroupTypeL, QStringLiteral("帖子%1").arg(formatStringWithNumber(g.topicCount)));
  setText(m_listenerGroupCountL, QStringLiteral("成员%1").arg(formatStringWithNumber(g.userCount)));
  zq_setImageWithURL(bookCover(), g.cover.isNull() ? QString() : g.cover, picture("loading_cover"));
}

// ---- shared operations ----

void ZQBooklistCell::setCoverWithId(qint64 entityId, qint64 entityType, const QString& cover) {
  Q_UNUSED(entityId);
  Q_UNUSED(entityType);
  zq_setImageWithURL(bookCover(), cover.isNull() ? QStringLiteral("") : cover, picture("loading_cover"));
}

void ZQBooklistCell::setupSerialStateImage(qint64 state) {
  // The download setter hides the state mark, so this type skips choosing a picture for it.
  if (m_cellType == ZQBooklistCellTypeDownload) return;
  stateImageView()->setImage(picture(state == 0 || state == 1 ? "serialize" : "finish"));
}

void ZQBooklistCell::setupEntityTypeImage(qint64 entityType) {
  if (!m_entityTypeImage) return;
  // The listener-group type also owns a mark view, created by the constructor's square-cover
  // branch, so the null test alone does not rule it out; this list does.
  if (m_cellType != ZQBooklistCellTypeCollection && m_cellType != ZQBooklistCellTypeHistory &&
      m_cellType != ZQBooklistCellTypeDownload && m_cellType != ZQBooklistCellTypeHistoryRecommend)
    return;
  m_entityTypeImage->setImage(picture(entityType == ZQPlayerEntityProgramme ? "album_icon" : "book_icon"));
}

void ZQBooklistCell::adjustNameLabelWith(const QString& name) {
  if (!m_updateImage) return;
  const QRectF title = cellTitle()->frame();
  // The smaller of text width and current width wins. For a title at x = 97 that is 173 wide, a
  // name measuring 120 gives width 120 and a mark at x = 221; a name measuring 200 keeps 173 and
  // puts the mark at 274.
  const double width = std::min(ZQTools::getMinWidthWithFont(cellTitle()->font(), 18, name), title.width());
  cellTitle()->setFrame(QRectF(title.x(), title.y(), width, title.height()));
  m_updateImage->setFrame(QRectF(title.x() + width + 4, 8, 20, 20));
  // The y of 8 above is provisional: this line keeps the horizontal centre and takes the vertical
  // one from the title.
  m_updateImage->setCenter(QPointF(m_updateImage->center().x(), cellTitle()->frame().center().y()));
  m_updateImage->setHidden(false);
}

void ZQBooklistCell::applyTagRule(qint64 payType, qint64 strategy, TagVariant variant) {
  if (!m_boutiqueTagView) return;
  // -1 means no tag, which is why the test below is for zero or more and not for non-zero.
  qint64 tagType = -1;
  if (variant == TagVariant::Book) {
    // For books the strategy is read as bits, and 2 or 4 outranks payment: strategy 3 contains bit
    // 2 and gives the VIP tag, while strategy 1 gives the boutique tag even for a free book.
    if (strategy & (2 | 4))
      tagType = ZQRTagView::TagTypeVip;
    else if (payType != ZQPayTypeFree || (strategy & 1))
      tagType = ZQRTagView::TagTypeBoutique;
  } else {
    // For details any non-zero strategy means VIP, so strategy 1 on a free title gives VIP here
    // but boutique in the book variant.
    if (strategy != 0)
      tagType = ZQRTagView::TagTypeVip;
    else if (payType != ZQPayTypeFree)
      tagType = ZQRTagView::TagTypeBoutique;
  }
  const double left = cellTitle()->frame().x();
  if (tagType >= 0) {
    m_boutiqueTagView->setHidden(false);
    m_boutiqueTagView->setTagType(tagType);
    // The 33 points reserved on the right cover the 28-point tag and its gap of 3 or 4, leaving 1
    // or 2 to spare.
    cellTitle()->setPreferredMaxLayoutWidth(contentView()->bounds().width() - left - 33);
    cellTitle()->setLineBreakMode(ui::LineBreakMode::CharWrap);
  } else {
    m_boutiqueTagView->setHidden(true);
    // Untagged details measure from the screen width, the other cases from the content view, so
    // the two limits differ whenever the content view is not as wide as the screen.
    const double area = variant == TagVariant::BookDetail ? m_screenWidth : contentView()->bounds().width();
    cellTitle()->setPreferredMaxLayoutWidth(area - left - 2);
    cellTitle()->setLineBreakMode(ui::LineBreakMode::TruncateTail);
  }
  // Runs last, because it sizes the title from the preferred width chosen above.
  placeTitleAndTag();
}

// The tagged types size the title to its one-line text, no wider than its preferred
// maximum width, and keep the tag just after it, bottoms aligned.
void ZQBooklistCell::placeTitleAndTag() {
  if (!m_boutiqueTagView) return;
  ui::RichLabel* title = cellTitle();
  const double textWidth = ui::TextMetrics::shared().singleLineSize(title->text(), title->font()).width();
  // The width is measured from the text on each call, so a reused row does not inherit an earlier
  // title's width. A content view narrower than the title's left edge plus the reserve makes the
  // limit negative, and the outer max turns that into 0.
  const double width = std::max(0.0, std::min(textWidth, title->preferredMaxLayoutWidth()));
  const QRectF box(title->frame().topLeft(), QSizeF(width, title->frame().height()));
  title->setFrame(box);
  m_boutiqueTagView->setFrame(QRectF(box.right() + m_tagGap, box.bottom() - box.height(), kTagWidth, box.height()));
}

void ZQBooklistCell::onDeleteButtonClick(ui::Button* button) {
  Q_UNUSED(button);
  // The delegate is fetched at the moment of the tap and tested, so a tap with no delegate set
  // does nothing. The row passes itself, so the receiver can tell which one was tapped.
  if (auto* delegate = m_delegate.get()) delegate->deleteDidFinishWithCell(this);
}

void ZQBooklistCell::onRecommendButtonClick(ui::Button* button) {
  Q_UNUSED(button);
  if (auto* delegate = m_delegate.get()) delegate->recommendButtonDidClickWithCell(this);
}

void ZQBooklistCell::layoutSubviews() {
  ZQBookCommonCell::layoutSubviews();
  // The arrow follows the row's actual bounds rather than the screen width. It ends 23 - 8 = 15
  // points before the right edge and is centred vertically: in a row 80 high its top is at (80 -
  // 13) / 2 = 33.5.
  if (m_intoImage) {
    const QRectF b = bounds();
    m_intoImage->setFrame(QRectF(b.width() - 23, (b.height() - kArrowSize.height()) / 2, kArrowSize.width(),
                                 kArrowSize.height()));
  }
  setBackgroundColor(style::kWhite);
}

}  // namespace zq
