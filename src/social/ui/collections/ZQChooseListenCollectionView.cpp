/*
 * Shows a sheet at the bottom of the screen with a table of the user's listen collections below a
 * "create" row. The constructor sizes the sheet first, then builds the title and the table, whose
 * data source and delegate are the sheet itself. Rows are rebuilt from scratch at each request,
 * and drawing one also writes fresh store values into the shared collection object. A tap starts
 * the closing slide and then passes the row number to the stored callback.
 */
#include "social/ui/collections/ZQChooseListenCollectionView.h"

#include <QPointer>

#include "base/ImageWebCache.h"
#include "models/ZQListenCollection.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextMetrics.h"
#include "social/ZQListenCollectionManager.h"
#include "social/ui/collections/ZQListenCollectionArt.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
const QString kCreateCellId = QStringLiteral("addListenCollectionCell");
const QString kCellId = QStringLiteral("cell Id");
// The right edge is 49, from which both kinds of row derive their text position: 64 in the create
// row, 59 in the others.
const QRectF kIconFrame(10, 10, 39, 39);
const QString kHelpTitle = QStringLiteral("提示：什么是听单？");
const QString kHelpText = QStringLiteral(
    "根据书籍的类型、主播、作者、个人爱好等作为参考依据把书籍收藏到不同的文件夹内，每个文件夹就是一个听单。");

// 58.5 + 0.5 = 59, so the line sits on the last half point of a row; the numbers have to follow
// kRowHeight if that changes.
void addSeparator(ui::View* content, double width) {
  auto* line = new ui::View(QRectF(0, 58.5, width, 0.5));
  line->setBackgroundColor(style::kSeparator);
  content->addSubview(line);
}
}  // namespace

ZQChooseListenCollectionView::ZQChooseListenCollectionView(const ZQList<ZQListenCollection>& listencollections,
                                                           QObject* parent)
    : ui::View(parent), m_list(listencollections) {
  registerListenCollectionArt();
  const DeviceProfile& device = Device::profile();
  // The frame must be set before createSubViews, which takes its widths from bounds(). On a screen
  // 667 points high the sheet starts at 667 - 275 = 392.
  setFrame(QRectF(0, device.height - kSheetHeight, device.width, kSheetHeight));
  setBackgroundColor(style::kSoftBackground);
  createSubViews();
}

// Type 1 is the default collection, which has a picture of its own; other types share the general
// placeholder.
QString ZQChooseListenCollectionView::getDefaultImageName(qint64 folderType) {
  return folderType == 1 ? QStringLiteral("mine_love_book") : QStringLiteral("deficiency_photo");
}

void ZQChooseListenCollectionView::createSubViews() {
  const double width = bounds().width();
  auto* title = new ui::Label(QStringLiteral("添加到听单"));
  title->setFrame(QRectF(10, 0, width, kTitleHeight));
  title->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  title->setTextColor(style::kTextGrey);
  title->setBackgroundColor(style::kSoftBackground);
  addSubview(title);
  addSubview(tableView());
}

// Creates the table on first use and returns the same one afterwards. It does not add the table to
// the sheet; createSubViews does that.
ui::TableView* ZQChooseListenCollectionView::tableView() {
  if (m_table) return m_table;
  const double width = bounds().width();
  m_table = new ui::TableView(ui::TableView::Style::Plain);
  m_table->setFrame(QRectF(0, kTitleHeight, width, kSheetHeight - kTitleHeight));
  m_table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  m_table->setShowsVerticalScrollIndicator(false);
  m_table->registerCellClass<ui::TableViewCell>(kCreateCellId);
  m_table->registerCellClass<ui::TableViewCell>(kCellId);
  m_table->setDataSource(this, this);
  m_table->setDelegate(this, this);
  // The help text shows while the user has no collection of their own but the default.
  const bool onlyDefault = m_list.size() == 1 && m_list.first() && m_list.first()->backFolderType == 1;
  // Decided once, when the table is created. With the default collection alone, two rows take 118
  // points and the footer 124, together 242 of the table's 245, so the help fits without
  // scrolling.
  if (m_list.isEmpty() || onlyDefault) m_table->setTableFooterView(makeFooter());
  return m_table;
}

ui::View* ZQChooseListenCollectionView::makeFooter() const {
  const double width = bounds().width();
  auto* footer = new ui::View(QRectF(0, 0, width, kFooterHeight));
  const QFont font = ui::TextMetrics::shared().font(style::kFootnoteFontSize);
  auto* title = new ui::Label(kHelpTitle);
  title->setFrame(QRectF(10, 40, width, 14));
  title->setFont(font);
  title->setTextColor(style::kTextPaleGrey);
  footer->addSubview(title);
  auto* text = new ui::Label(kHelpText);
  text->setFont(font);
  text->setTextColor(style::kTextPaleGrey);
  // Zero lines means no limit, so the text wraps; its height is then measured for the same width
  // that the frame gets, with 1000 as the upper bound for the measurement.
  text->setNumberOfLines(0);
  const double textWidth = width - 20;
  const double height = text->sizeThatFits(QSizeF(textWidth, 1000)).height();
  text->setFrame(QRectF(10, title->frame().bottom() + 8, textWidth, height));
  footer->addSubview(text);
  return footer;
}

// One more than the list for the create row, so an empty list still gives one row.
int ZQChooseListenCollectionView::numberOfRowsInSection(ui::TableView*, int) { return int(m_list.size()) + 1; }

ui::TableViewCell* ZQChooseListenCollectionView::cellForRowAtIndexPath(ui::TableView* table,
                                                                       const ui::IndexPath& indexPath) {
  const double screenWidth = Device::profile().width;
  const bool createRow = indexPath.row == 0;
  ui::TableViewCell* cell = table->dequeueReusableCell(createRow ? kCreateCellId : kCellId, indexPath);
  ui::View* content = cell->contentView();
  // A reused cell still carries the views of its previous row; without this loop the new icon and
  // labels would be stacked on the old ones. Deletion is left to the event loop through
  // deleteLater.
  for (ui::View* old : content->subviews()) {
    old->removeFromSuperview();
    old->deleteLater();
  }
  auto* icon = new ui::ImageView;
  icon->setFrame(kIconFrame);
  content->addSubview(icon);
  if (createRow) {
    icon->setImage(ui::ImageStore::named(QStringLiteral("add_book")));
    auto* label = new ui::Label(QStringLiteral("创建新的听单"));
    label->setFont(ui::TextMetrics::shared().font(style::kHeadlineFontSize));
    label->setBackgroundColor(style::kClear);
    label->setFrame(QRectF(kIconFrame.right() + 15, 0, screenWidth, kRowHeight));
    content->addSubview(label);
    addSeparator(content, screenWidth);
    return cell;
  }
  // Row 0 has already returned, so row 1 maps to list index 0. A null entry leaves a row with an
  // empty icon view and no texts.
  const auto& c = m_list.at(indexPath.row - 1);
  if (!c) return cell;
  // The store's numbers, not those the list was made with: the sheet may outlive a change.
  c->collectionCover = ZQListenCollectionManager::getListenCollectionCoverWithId(c->folderId);
  // This writes into the object that the list points to, so other holders of the same collection
  // see the new cover and count too.
  c->itemsCount = ZQListenCollectionManager::getItemsCountInListenCollection(c->folderId);
  // The default collection shows its fixed picture, whatever cover the store returned.
  if (c->backFolderType == 1) {
    icon->setImage(ui::ImageStore::named(QStringLiteral("mine_love_book")));
  } else {
    zq_setImageWithURL(icon, c->collectionCover, ui::ImageStore::named(getDefaultImageName(c->backFolderType)));
  }
  const double x = kIconFrame.right() + 10;
  auto* name = new ui::Label(c->collectionName);
  name->setFrame(QRectF(x, 14, screenWidth - x - 10, 18));
  name->setFont(ui::TextMetrics::shared().font(style::kHeadlineFontSize));
  content->addSubview(name);
  // A negative count from the store is shown as 0 and also stored as 0 in the collection.
  if (c->itemsCount < 0) c->itemsCount = 0;
  auto* count = new ui::Label(QStringLiteral("%1本").arg(c->itemsCount));
  count->setFrame(QRectF(x, name->frame().bottom() + 6, 100, 13));
  count->setFont(ui::TextMetrics::shared().font(style::kCaptionFontSize));
  count->setTextColor(style::kTextGrey);
  content->addSubview(count);
  addSeparator(content, screenWidth);
  return cell;
}

void ZQChooseListenCollectionView::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  table->deselectRowAtIndexPath(indexPath, false);
  dismiss();
  if (m_seletedBlk) {
    // A local copy keeps the function object alive for the whole call, even if the callback
    // replaces m_seletedBlk or destroys the sheet. The number it receives is the table row, so a
    // collection's list index is that number minus 1.
    const auto block = m_seletedBlk;
    block(quint64(indexPath.row));
  }
}

// The flag is never reset, so a sheet can be dismissed once and is not meant to be shown again.
// Without it, a second call would move the sheet by another height and try to remove the host
// twice.
void ZQChooseListenCollectionView::dismiss() {
  if (m_dismissing) return;
  m_dismissing = true;
  // The animation may outlast the sheet; QPointer turns null when the object is destroyed, and
  // both callbacks then do nothing.
  QPointer<ZQChooseListenCollectionView> self(this);
  const double height = frame().height();
  ui::Animator::animate(
      kDismissDuration,
      [self, height] {
        if (!self) return;
        QRectF f = self->frame();
        f.translate(0, height);
        self->setFrame(f);
      },
      [self](bool) {
        if (!self) return;
        // The direct superview is removed and deleted, not just the sheet, so the sheet must be
        // put into an overlay made for it alone. With no superview, the sheet simply stays at its
        // shifted position.
        ui::View* host = self->superview();
        if (!host) return;
        host->removeFromSuperview();
        host->deleteLater();
      });
}

}  // namespace zq
