/*
 * Shows one collection entry in a table row and switches that row between two fixed layouts.
 * setCellDataWithCollection sets the texts, the images and the hidden flags of the update mark and
 * the tag; a layout pass then reads the title text and those flags to place the views. The fill
 * therefore has to come before the pass, and a new fill needs a new pass. Both passes share
 * layoutCommon, which derives its x positions from the cover's left edge, and then place the parts
 * that differ.
 */
#include "social/ui/collections/ZQListenCollectionDetailCell.h"

#include <algorithm>

#include "app/ZQTools.h"
#include "base/FormatNumber.h"
#include "base/ImageWebCache.h"
#include "models/ZQCollection.h"
#include "models/ZQEntityType.h"
#include "models/ZQPayType.h"
#include "models/vipAndBoutique.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/collections/ZQListenCollectionArt.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/rows/ZQRTagView.h"

namespace zq {

namespace {
constexpr double kTitleFitHeight = 18;

ui::Label* greyLabel() {
  auto* label = new ui::Label;
  label->setFont(ui::TextMetrics::shared().font(style::kCaptionFontSize));
  label->setTextColor(style::kTextGrey);
  return label;
}
}  // namespace

ZQListenCollectionDetailCell::ZQListenCollectionDetailCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  registerListenCollectionArt();
  ui::View* content = contentView();
  content->setBackgroundColor(style::kWhite);
  m_cover = new ui::ImageView(ui::ImageStore::named(QStringLiteral("square_loading")));
  m_cover->setContentMode(ui::ContentMode::ScaleAspectFill);
  m_cover->setClipsToBounds(true);
  m_type = new ui::ImageView;
  m_announcer = greyLabel();
  m_hot = greyLabel();
  m_sections = greyLabel();
  m_edit = new ui::ImageView(ui::ImageStore::named(QStringLiteral("download_unselected")));
  m_update = new ui::ImageView(ui::ImageStore::named(QStringLiteral("hear_update_icon")));
  // The y of 11 and the size stay as set here, because the layout passes only move the mark
  // sideways.
  m_update->setFrame(QRectF(0, 11, 20, 20));
  m_update->setHidden(true);
  m_bottomLine = new ui::View;
  m_bottomLine->setBackgroundColor(style::kSeparator);
  for (ui::View* v : {static_cast<ui::View*>(m_cover), static_cast<ui::View*>(m_type),
                      static_cast<ui::View*>(m_announcer), static_cast<ui::View*>(m_hot),
                      static_cast<ui::View*>(m_sections), static_cast<ui::View*>(m_edit),
                      static_cast<ui::View*>(m_update), m_bottomLine}) {
    content->addSubview(v);
  }
  m_title = new ui::Label;
  m_title->setFont(ui::TextMetrics::shared().font(style::kHeadlineFontSize));
  m_title->setTextColor(style::kBlack);
  m_title->setBackgroundColor(style::kClear);
  m_title->setFrame(QRectF(101, 13, 102, 20));
  content->addSubview(m_title);
  // The tag sits at y 15 with a size of 28 by 16; layoutCommon later changes only its x, so it
  // follows the end of the title.
  m_tag = new ZQRTagView(0);
  m_tag->setFrame(QRectF(m_title->frame().right() + 3, m_title->frame().y() + 2, 28, 16));
  m_tag->setHidden(true);
  content->addSubview(m_tag);
  // Gives the views their frames before the first fill. It has to come last, since the pass uses
  // all the views created above.
  retSetFramesForNormal();
}

// Blanks inside the text go as well as those at its ends, so "a b c" becomes "abc". Tabs and line
// breaks stay.
QString ZQListenCollectionDetailCell::strippedDescription(const QString& text) {
  QString out = text;
  out.remove(QChar(0x0020));
  out.remove(QChar(0x3000));
  return out;
}

// The empty body does not call the base class, so the selection circle changes only through
// setSelectedState.
void ZQListenCollectionDetailCell::setSelected(bool, bool) {}

void ZQListenCollectionDetailCell::layoutSubviews() {
  // The content view follows the row; the row's own views move only in the two passes.
  ui::TableViewCell::layoutSubviews();
}

// Fills the row without knowing which layout is active. Rows are reused, so each branch sets its
// texts, icon, hidden flags and line break mode anew; otherwise the previous entry would show
// through. The selection circle is not touched and has to be set separately.
void ZQListenCollectionDetailCell::setCellDataWithCollection(const std::shared_ptr<ZQCollection>& collection) {
  m_collection = collection;
  // Stands in for a null collection, so the code below can read fields without checking the
  // pointer each time. It must outlive c, which may refer to it.
  const ZQCollection empty;
  const ZQCollection& c = collection ? *collection : empty;
  m_title->setText(c.entityTitle);
  m_sections->setText(strippedDescription(c.entityDesc));
  // m_hot carries the announcer or uploader and m_announcer the play count, for both entity types.
  if (c.entityType == ZQPlayerEntityBook) {
    m_hot->setText(QStringLiteral("主播：%1").arg(c.announcer));
    m_announcer->setText(QStringLiteral("播放：%1").arg(formatStringWithNumber(c.hot)));
    m_type->setImage(ui::ImageStore::named(QStringLiteral("book_icon")));
  } else if (c.entityType == ZQPlayerEntityProgramme) {
    // The two-argument form of arg fills both markers in one pass, so a "%1" inside the author's
    // name is left as it is.
    m_hot->setText(QStringLiteral("%1：%2").arg(QStringLiteral("上传"), c.author));
    m_announcer->setText(QStringLiteral("播放：%1").arg(formatStringWithNumber(c.hot)));
    m_type->setImage(ui::ImageStore::named(QStringLiteral("album_icon")));
  } else {
    m_hot->setText(QString());
    m_announcer->setText(QString());
    m_type->setImage(ui::Image());
  }
  setCoverWithId(c.entityId, c.entityType, c.cover);

  // Only books can show the update mark; a programme with updateState 1 does not.
  const bool updated = c.updateState == 1 && c.entityType == ZQPlayerEntityBook;
  m_update->setHidden(!updated);
  if (updated) {
    // Before the content view has a size its width is 0, and the screen width is used instead.
    const double contentWidth = contentView()->bounds().width() > 0 ? contentView()->bounds().width()
                                                                    : Device::profile().width;
    // 105 is the title's left edge in the normal layout: 10 + 65 + 10 for the type icon, 16 for
    // its width and 4 for the gap. With a width of 375, a paid entry leaves 375 - 105 - 32 = 238.
    // The next layout pass replaces this width with titleWidth().
    const double room = contentWidth - 105 - (c.payType != ZQPayTypeFree ? 32 : 0);
    const double width =
        std::min(ZQTools::getMinWidthWithFont(m_title->font(), kTitleFitHeight, c.entityTitle), room);
    QRectF title = m_title->frame();
    title.setWidth(std::max(0.0, width));
    m_title->setFrame(title);
    m_update->setFrame(QRectF(title.x() + title.width() + 4, 11, 20, 20));
  }
  const ZQBaseModel* record = collection.get();
  // The mark and the tag share the place after the title, so an updated book shows no tag. An
  // entry that is both VIP and boutique gets the VIP tag, because that test comes first.
  if (!updated && isVIP(record)) {
    m_tag->setTagType(3);
    m_tag->setHidden(false);
    m_title->setLineBreakMode(ui::LineBreakMode::CharWrap);
  } else if (!updated && isBoutique(record)) {
    m_tag->setTagType(0);
    m_tag->setHidden(false);
    m_title->setLineBreakMode(ui::LineBreakMode::CharWrap);
  } else {
    m_tag->setHidden(true);
    m_title->setLineBreakMode(ui::LineBreakMode::TruncateTail);
  }
}

void ZQListenCollectionDetailCell::setCoverWithId(qint64, qint64, const QString& cover) {
  zq_setImageWithURL(m_cover, cover.isNull() ? QStringLiteral("") : cover,
                     ui::ImageStore::named(QStringLiteral("square_loading")));
}

// Takes the narrower of the text's own width and the room on the screen, never below 0. It reads
// the type icon's frame, which has to be placed first. At 375 points the limit is 375 - 101 - 38 =
// 236 in the normal layout and 375 - 135 - 38 = 202 in the editing one, so the title ends at 341
// at the latest in both.
double ZQListenCollectionDetailCell::titleWidth() const {
  const double screenWidth = Device::profile().width;
  const double text = ZQTools::getMinWidthWithFont(m_title->font(), kTitleFitHeight, m_title->text());
  return std::max(0.0, std::min(text, screenWidth - m_type->frame().right() - 38));
}

// Places the views from left to right, each from the frame of the one before: cover, type icon,
// title, then the mark or the tag. Changing the order would make titleWidth() or the marks use old
// frames.
void ZQListenCollectionDetailCell::layoutCommon(double coverX) {
  const double screenWidth = Device::profile().width;
  const double pixel = ZQTools::lineWidthBaseDevice();
  m_cover->setFrame(QRectF(coverX, 10, 65, 65));
  m_type->setFrame(QRectF(m_cover->frame().right() + 10, 15, 16, 16));
  m_title->setFrame(QRectF(m_type->frame().right() + 4, 13, titleWidth(), 20));
  const QRectF title = m_title->frame();
  // Hidden marks are not moved, so one that a later fill shows gets its right place only from the
  // next pass. QRectF's right() is x plus width, without the 1 that QRect takes off.
  if (!m_update->isHidden()) {
    QRectF mark = m_update->frame();
    mark.moveLeft(title.right() + 4);
    m_update->setFrame(mark);
  }
  if (!m_tag->isHidden()) {
    QRectF tag = m_tag->frame();
    tag.moveLeft(title.right() + 3);
    m_tag->setFrame(tag);
  }
  const double typeX = m_type->frame().x();
  m_announcer->setFrame(QRectF(typeX, 38, 90, 14));
  m_sections->setFrame(QRectF(typeX, 58, screenWidth - typeX - 10, 15));
  // Starts one line thickness above the row's lower edge, so it ends exactly at kRowHeight.
  m_bottomLine->setFrame(QRectF(typeX, kRowHeight - pixel, screenWidth, pixel));
}

void ZQListenCollectionDetailCell::retSetFramesForNormal() {
  const double screenWidth = Device::profile().width;
  layoutCommon(10);
  // At 375 points this label runs from 185 to 365, which leaves 10 free on the right.
  m_hot->setFrame(QRectF(185, m_announcer->frame().y(), screenWidth - 195, 15));
  // Parked left of the row, from -24 to -2, as well as hidden.
  m_edit->setFrame(QRectF(-24, 31, 22, 22));
  m_edit->setHidden(true);
}

// The circle takes 10 to 32 and the cover moves from 10 to 44, so the views placed from the cover
// shift right by 34.
void ZQListenCollectionDetailCell::retSetFramesForEditing() {
  const double screenWidth = Device::profile().width;
  layoutCommon(44);
  m_hot->setFrame(QRectF(m_announcer->frame().right() + 5, m_announcer->frame().y(), screenWidth - 195, 15));
  m_edit->setFrame(QRectF(10, 31, 22, 22));
  m_edit->setHidden(false);
}

void ZQListenCollectionDetailCell::setSelectedState(bool selected) {
  m_edit->setImage(ui::ImageStore::named(selected ? QStringLiteral("download_selected")
                                                  : QStringLiteral("download_unselected")));
}

// Both layout passes put the line back at the type icon's left edge, so call this after them.
void ZQListenCollectionDetailCell::resetBottomLineWithLeftMargin(double margin) {
  const double screenWidth = Device::profile().width;
  const double pixel = ZQTools::lineWidthBaseDevice();
  m_bottomLine->setFrame(QRectF(margin, kRowHeight - pixel, screenWidth - margin, pixel));
}

// The title and the other views keep their frames; only a new layout pass moves them.
void ZQListenCollectionDetailCell::hideUpdateImage() { m_update->setHidden(true); }

}  // namespace zq
