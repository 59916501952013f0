/*
 * Shows a book, a programme or a listen collection in the same row layout: cover, title with an
 * optional tag, and two grey lines. setDataSource first resets what an earlier record may have
 * left, then picks a branch by the record's runtime type, and finally forces a layout.
 * layoutSubviews depends on the title text and on m_tagRoom, so both must be set before it runs.
 * The two grey labels are filled by position, not by what their names suggest.
 */
#include "social/ui/collections/ZQEntityCell.h"

#include <algorithm>

#include "app/ZQTools.h"
#include "base/FormatNumber.h"
#include "base/ImageWebCache.h"
#include "models/ZQBook.h"
#include "models/ZQListenCollection.h"
#include "models/ZQProgramme.h"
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
// The right edge is 60; the texts and the bottom line start ten points further, at 70.
const QRectF kEntityCellCoverFrame(10, 10, 50, 50);
constexpr double kTitleHeight = 17;
constexpr double kEntityCellTitleBox = 20;
constexpr double kTagWidth = 28;
constexpr int kEntityCellBlankTag = 1001;
}  // namespace

ZQEntityCell::ZQEntityCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  registerListenCollectionArt();
  ui::View* content = contentView();
  m_cover = new ui::ImageView(ui::ImageStore::named(QStringLiteral("square_default")));
  m_cover->setContentMode(ui::ContentMode::ScaleAspectFill);
  m_cover->setClipsToBounds(true);
  content->addSubview(m_cover);
  m_title = new ui::Label;
  m_title->setFont(ui::TextMetrics::shared().font(style::kHeadlineFontSize));
  m_title->setTextColor(style::kBlack);
  m_title->setBackgroundColor(style::kClear);
  content->addSubview(m_title);
  m_tag = new ZQRTagView(0);
  m_tag->setHidden(true);
  content->addSubview(m_tag);
  m_playCount = new ui::Label;
  m_playCount->setFont(ui::TextMetrics::shared().font(style::kCaptionFontSize));
  m_playCount->setTextColor(style::kTextGrey);
  content->addSubview(m_playCount);
  m_announcer = new ui::Label;
  m_announcer->setFont(ui::TextMetrics::shared().font(style::kCaptionFontSize));
  m_announcer->setTextColor(style::kTextGrey);
  content->addSubview(m_announcer);
  m_blank = new ui::View;
  m_blank->setTag(kEntityCellBlankTag);
  content->addSubview(m_blank);
  const double pixel = ZQTools::lineWidthBaseDevice();
  // The line gets its frame once, from kRowHeight, and layoutSubviews does not move it; it
  // therefore relies on rows having exactly that height.
  auto* line = new ui::View(QRectF(70, kRowHeight - pixel, Device::profile().width, pixel));
  line->setBackgroundColor(style::kPageBackground);
  content->addSubview(line);
  m_bottomLine = line;
}

void ZQEntityCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF b = contentView()->bounds();
  m_cover->setFrame(kEntityCellCoverFrame);
  const double x = kEntityCellCoverFrame.right() + 10;
  // Width left for the title after the cover and, when a tag is shown, after the space reserved
  // for it. In a row 320 wide with no tag this is 320 - 70 = 250.
  m_titleLimit = std::max(0.0, b.width() - x - (m_tagRoom ? kTagRoom : 0));
  m_title->setPreferredMaxLayoutWidth(m_titleLimit);
  const double textWidth = ui::TextMetrics::shared().singleLineSize(m_title->text(), m_title->font()).width();
  // The label is only as wide as its text, up to the limit, so that the tag can sit directly
  // behind the last character. A 100-point title ends at 170 and puts the tag at 173.
  const double titleWidth = std::min(textWidth, m_titleLimit);
  // Three lines over the cover's 50 points: the title's middle 9 below the cover's top,
  // the grey lines' 21 and 36, so none touches the next or the row's bottom line.
  m_title->setFrame(QRectF(x, kEntityCellCoverFrame.top() - 1, titleWidth, kEntityCellTitleBox));
  // Centred on the title: the title box runs from 9 to 29 with its middle at 19, so the 17-point
  // tag runs from 10.5 to 27.5.
  m_tag->setFrame(QRectF(m_title->frame().right() + 3, m_title->frame().center().y() - kTitleHeight / 2, kTagWidth,
                         kTitleHeight));
  m_playCount->setFrame(QRectF(x, 33, std::max(0.0, b.width() - x - 10), 14));
  m_announcer->setFrame(QRectF(x, 48, std::max(0.0, b.width() - x - 10), 14));
}

void ZQEntityCell::setBottomLineHidden(bool hidden) {
  if (m_bottomLine) m_bottomLine->setHidden(hidden);
}

void ZQEntityCell::setDataSource(const std::shared_ptr<ZQBaseModel>& record) {
  m_dataSource = record;
  // Only the VIP and boutique case below changes the line break mode, shows the tag and reserves
  // room, so a reused cell has to return to the plain state first. For a null record or some other
  // type no branch runs, and the old texts and cover remain.
  m_title->setLineBreakMode(ui::LineBreakMode::TruncateTail);
  m_tag->setHidden(true);
  m_tagRoom = false;
  const ui::Image squareDefault = ui::ImageStore::named(QStringLiteral("square_default"));
  if (const auto book = std::dynamic_pointer_cast<ZQBook>(record)) {
    zq_setImageWithURL(m_cover, book->cover(), squareDefault);
    m_title->setText(book->name);
    // m_playCount is the upper grey line and takes the announcer, while m_announcer below it takes
    // the play figure; the programme branch does likewise.
    m_playCount->setText(QStringLiteral("主播：%1").arg(book->announcer));
    m_announcer->setText(QStringLiteral("播放：%1").arg(formatStringWithNumber(book->hot)));
    // VIP is tested first, so a book that is both VIP and boutique gets tag type 3, not 0.
    if (isVIP(book.get())) {
      m_tag->setTagType(3);
    } else if (isBoutique(book.get())) {
      m_tag->setTagType(0);
    }
    if (isVIP(book.get()) || isBoutique(book.get())) {
      m_tag->setHidden(false);
      m_tagRoom = true;
      m_title->setLineBreakMode(ui::LineBreakMode::CharWrap);
    }
  } else if (const auto programme = std::dynamic_pointer_cast<ZQProgramme>(record)) {
    zq_setImageWithURL(m_cover, programme->cover, squareDefault);
    m_title->setText(programme->name);
    m_playCount->setText(QStringLiteral("上传：%1").arg(programme->announcer));
    m_announcer->setText(QStringLiteral("播放：%1").arg(formatStringWithNumber(programme->playCount)));
  } else if (const auto collection = std::dynamic_pointer_cast<ZQListenCollection>(record)) {
    configurateWithListenCollection(*collection);
  }
  // Marking and then running the layout at once means that frames and m_titleLimit already match
  // the new record when this method returns.
  setNeedsLayout();
  layoutIfNeeded();
}

// Takes a non-const reference because it may correct the record's count. Layout is left to
// setDataSource, its caller.
void ZQEntityCell::configurateWithListenCollection(ZQListenCollection& collection) {
  m_title->setText(collection.collectionName);
  const ui::Image placeholder = ui::ImageStore::named(QStringLiteral("deficiency_photo"));
  if (collection.itemsCount != 0) {
    zq_setImageWithURL(m_cover, collection.collectionCover, placeholder);
  } else {
    zq_setImageWithURL(m_cover, QString(), placeholder);
    // A collection with no items shows the placeholder even if it has a cover address; setting the
    // image directly replaces the picture left by the cell's previous record.
    m_cover->setImage(placeholder);
  }
  // Written back to the shared record, not just to the label: a count of -1 becomes 0 for its
  // other holders as well, and the line reads "0本书".
  if (collection.itemsCount < 0) collection.itemsCount = 0;
  m_announcer->setText(QStringLiteral("%1本书").arg(collection.itemsCount));
  m_playCount->setText(QStringLiteral("创建：%1").arg(collection.nickName));
}

}  // namespace zq
