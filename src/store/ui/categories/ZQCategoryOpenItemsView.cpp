/*
 * Draws the view model's current cell list with a pool of buttons that is created once and
 * refilled whenever the view model or its open type changes. Each button's tag holds both the kind
 * of cell and its index, and a tap decodes the tag to find the cell in the list shown at that
 * moment. Red marks on hot channels depend on a list of seen keys in the user defaults: filling a
 * button reads it, tapping a marked one adds to it, and setting a view model prunes it.
 */
#include "store/ui/categories/ZQCategoryOpenItemsView.h"

#include "base/DeviceAddition.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "store/ui/categories/ZQCategoryArt.h"
#include "widgets/ui/ZQAppStyle.h"

#include <algorithm>
#include <cmath>

namespace zq {

namespace {
constexpr double kCategoryOpenItemsViewBadgeSide = 8;
// A mark that cannot follow its name stands this far in from the button's right edge; the
// name then ends, cut, this much before it.
constexpr double kBadgeInsetFromRight = 4;
constexpr double kBadgeTitleGap = 1;
constexpr double kRowPitch = 40;
constexpr double kButtonHeight = 30;
constexpr double kButtonGap = 10;

double buttonFontSize() { return Device::profile().width > 320 ? style::kBodyFontSize : style::kSubheadFontSize; }
}  // namespace

ZQFullLabelButton::ZQFullLabelButton(QObject* parent) : ui::Button(ui::Button::Type::Custom, parent) {
  m_badge = new ui::View;
  m_badge->setFrame(QRectF(0, 0, kCategoryOpenItemsViewBadgeSide, kCategoryOpenItemsViewBadgeSide));
  m_badge->setBackgroundColor(style::kPlatformRed);
  // A radius of half the side makes the square view a circle.
  m_badge->layer().setCornerRadius(kCategoryOpenItemsViewBadgeSide / 2);
  m_badge->setHidden(true);
  addSubview(m_badge);
}

void ZQFullLabelButton::setHideBagde(bool hide) {
  m_hideBagde = hide;
  m_badge->setHidden(hide);
  // The title's room depends on the mark.
  setNeedsLayout();
  // A mark being shown is placed at once from the title's frame, so the title and font must be set
  // before this call, as updateButton does.
  if (!hide) layoutIfNeeded();
}

// Takes only the vertical placement from the base class and sets the left edge and width itself.
// In a button 100 wide with an inset of 8, a name 95 long would end at 103, past the edge, so with
// a mark it gets 100 - 4 - 1 - 8 = 87 and ends at 95. Without a mark it gets the full 92.
QRectF ZQFullLabelButton::titleRectForContentRect(const QRectF& contentRect) const {
  const int resolution = currentResolution();
  const double inset = resolution == 4 || resolution == 5 ? 12 : 8;
  QRectF rect = ui::Button::titleRectForContentRect(contentRect);
  double width = std::max(0.0, contentRect.width() - inset);
  // A shown mark follows its name, or stands at the right edge when the name is longer than
  // the button: such a name is cut before the mark rather than run under it.
  const double x = contentRect.x() + inset;
  if (!m_hideBagde && x + ui::TextMetrics::shared().advance(currentTitle(), titleLabel()->font(), 0) > bounds().width()) {
    const double room = bounds().width() - kBadgeInsetFromRight - kBadgeTitleGap - x;
    // The width is already at least 0, which keeps the clamp's bounds in order; in a very narrow
    // button the room can be negative and becomes 0.
    width = std::clamp(room, 0.0, width);
  }
  return QRectF(x, rect.y(), width, rect.height());
}

void ZQFullLabelButton::layoutSubviews() {
  ui::Button::layoutSubviews();
  const QRectF title = titleLabel()->frame();
  // Measures the whole name, not its cut width, so this test agrees with the one in
  // titleRectForContentRect. The two must change together, or the mark would no longer stand
  // beside the end of the title. In a button 100 wide the mark starts at 100 at the latest and
  // ends at 108, within the 10-point gap that follows each button.
  double x = title.x() + ui::TextMetrics::shared().advance(currentTitle(), titleLabel()->font(), 0);
  if (x > bounds().width()) x = bounds().width() - kBadgeInsetFromRight;
  m_badge->setFrame(QRectF(x, title.y() + 4, kCategoryOpenItemsViewBadgeSide, kCategoryOpenItemsViewBadgeSide));
}

ZQCategoryOpenItemsView::ZQCategoryOpenItemsView(QObject* parent) : ui::View(parent) { registerCategoryArt(); }

// Decided by exclusion: a category that is neither of the two named types is a hot channel, so a
// new subclass of ZQBaseCategory counts as one unless it is added here. Null is not a hot channel.
bool ZQCategoryOpenItemsView::isHotChannel(const std::shared_ptr<ZQBaseCategory>& category) {
  return category && !std::dynamic_pointer_cast<ZQRadioCategory>(category) && !std::dynamic_pointer_cast<ZQCategory>(category);
}

void ZQCategoryOpenItemsView::setViewModel(ZQCategoryOpenCellVMPtr viewModel) {
  // The old observation ends before the model is replaced, so a change in the previous view model
  // can no longer refill this view.
  m_observation.cancel();
  m_viewModel = std::move(viewModel);
  if (m_viewModel) {
    QPointer<ZQCategoryOpenItemsView> self(this);
    m_observation = m_viewModel->openTypeObservable().observe(this, [self](const quint64&, const quint64&) {
      if (self) self->openTypeChanged();
    });
  }
  createAndUpdateItemViews();
  updateHotBadgeStatus();
  setNeedsLayout();
}

// The buttons are refilled and the frame resized before the callback runs, so the owner finds the
// new height in place when it responds. The buttons get their positions in the layout pass
// requested last.
void ZQCategoryOpenItemsView::openTypeChanged() {
  createAndUpdateItemViews();
  QRectF frame = this->frame();
  frame.setHeight(currentHeight());
  setFrame(frame);
  if (m_heightChanged) m_heightChanged();
  setNeedsLayout();
}

void ZQCategoryOpenItemsView::createAndUpdateItemViews() {
  // The pool is built on the first call only; later calls reuse the same buttons, so their tap
  // targets are added once.
  if (m_itemViews.isEmpty()) {
    for (int i = 0; i < kPoolSize; ++i) {
      auto* button = new ZQFullLabelButton;
      button->titleLabel()->setLineBreakMode(ui::LineBreakMode::TruncateTail);
      // The title's text starts at its left edge, where the mark's place is measured from.
      button->titleLabel()->setTextAlignment(ui::TextAlignment::Left);
      button->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
      QPointer<ZQCategoryOpenItemsView> self(this);
      button->addTarget(this, ui::TouchUpInside, [self](ui::Control* sender) {
        if (self) self->onCategoryButtonTap(static_cast<ZQFullLabelButton*>(sender));
      });
      m_itemViews.append(button);
      addSubview(button);
    }
  }
  const ZQCategoryOpenCellItems cells = m_viewModel ? m_viewModel->dataSource() : ZQCategoryOpenCellItems();
  for (int i = 0; i < kPoolSize; ++i) {
    ZQFullLabelButton* button = m_itemViews.at(i);
    // Buttons beyond the list are hidden, which is all of them without a view model. Cells beyond
    // kPoolSize have no button and are not shown.
    button->setHidden(i >= cells.size());
    if (i < cells.size()) updateButton(button, cells.at(i), i);
  }
}

void ZQCategoryOpenItemsView::updateButton(ZQFullLabelButton* button, const ZQCategoryOpenCellItemPtr& item, int index) {
  // A pooled button may have been a toggle or a marked channel before, so title, images, selection
  // and mark are all reset before the new kind of cell is applied.
  button->setItem(item);
  button->setBackgroundColor(style::kOffWhite);
  button->setTitleColor(style::kTextDark, ui::StateNormal);
  button->titleLabel()->setFont(ui::TextMetrics::shared().font(buttonFontSize()));
  button->setTitle(QString(), ui::StateNormal);
  button->setImage(ui::Image(), ui::StateNormal);
  button->setImage(ui::Image(), ui::StateSelected);
  button->setSelected(false);
  button->setHideBagde(true);
  if (!item) return;
  switch (item->type()) {
    case ZQCategoryOpenCellItem::kSubCategory: {
      const auto& category = item->category();
      button->setTitle(category ? category->cName : QString(), ui::StateNormal);
      button->setTag(kSubCategoryTag + index);
      // A mark needs all three: a hot channel, a redPoint of 1 and a key not yet in the seen list.
      // The title is already set here, as showing the mark measures it.
      if (isHotChannel(category) && category->redPoint == 1) {
        const QStringList seen = UserDefaults::standard().stringArrayForKey(kHotChannelSeenKey);
        if (!seen.contains(hotChannelKey(*category))) button->setHideBagde(false);
      }
      break;
    }
    case ZQCategoryOpenCellItem::kBlank: button->setTag(kBlankTag + index); break;
    case ZQCategoryOpenCellItem::kToggle:
    case ZQCategoryOpenCellItem::kToggleRow:
      button->setImage(ui::ImageStore::named(QStringLiteral("pulldown")), ui::StateNormal);
      button->setImage(ui::ImageStore::named(QStringLiteral("pullup")), ui::StateSelected);
      button->setTag((item->type() == ZQCategoryOpenCellItem::kToggle ? kToggleTag : kToggleRowTag) + index);
      // Selection picks the picture: "pullup" while open, "pulldown" while closed.
      button->setSelected(m_viewModel && m_viewModel->openType() == ZQCategoryOpenCellVM::kOpen);
      break;
    default: break;
  }
}

// Reverses the tags set by updateButton: kToggleTag + 5 gives kToggle and index 5. The tag bases
// must lie at least kPoolSize apart, or two kinds would share a tag and the first test would win.
quint64 ZQCategoryOpenItemsView::getItemTypeWithButton(const ui::View& button, int* index) {
  const int tag = button.tag();
  const auto inPool = [](int i) { return i >= 0 && i < kPoolSize; };
  // The starting values serve any tag outside the first three ranges, so the index may fall
  // outside the list; the caller has to check it.
  quint64 type = ZQCategoryOpenCellItem::kToggleRow;
  int at = tag - kToggleRowTag;
  if (inPool(tag - kSubCategoryTag)) {
    type = ZQCategoryOpenCellItem::kSubCategory;
    at = tag - kSubCategoryTag;
  } else if (inPool(tag - kBlankTag)) {
    type = ZQCategoryOpenCellItem::kBlank;
    at = tag - kBlankTag;
  } else if (inPool(tag - kToggleTag)) {
    type = ZQCategoryOpenCellItem::kToggle;
    at = tag - kToggleTag;
  }
  if (index) *index = at;
  return type;
}

void ZQCategoryOpenItemsView::onCategoryButtonTap(ZQFullLabelButton* button) {
  if (!button || !m_viewModel) return;
  int index = -1;
  const quint64 type = getItemTypeWithButton(*button, &index);
  const ZQCategoryOpenCellItems cells = m_viewModel->dataSource();
  // Covers both an index from an unknown tag and a button whose cell is no longer in the current
  // list.
  if (index < 0 || index >= cells.size()) return;
  // Holds its own reference, so the item stays alive even if a callback replaces the view model.
  const ZQCategoryOpenCellItemPtr item = cells.at(index);
  if (type == ZQCategoryOpenCellItem::kToggle || type == ZQCategoryOpenCellItem::kToggleRow) {
    // Only reports the tap. The picture and the cells change later, through openTypeChanged, once
    // the view model's open type is set.
    if (m_openBlock) m_openBlock(this);
    return;
  }
  if (type == ZQCategoryOpenCellItem::kBlank) return;
  // The mark disappears at once and its key is stored before the click is passed on, so a refill
  // caused by the click already finds the channel seen.
  if (!button->hideBagde()) {
    button->setHideBagde(true);
    const auto& category = item ? item->category() : nullptr;
    if (isHotChannel(category)) {
      auto& defaults = UserDefaults::standard();
      QStringList seen = defaults.stringArrayForKey(kHotChannelSeenKey);
      const QString key = hotChannelKey(*category);
      // Keeps keys unique and skips the write when the key is already stored.
      if (!seen.contains(key)) {
        seen.append(key);
        defaults.setObject(seen, kHotChannelSeenKey);
        defaults.synchronize();
      }
    }
  }
  if (m_clickCategoryBlock) m_clickCategoryBlock(item);
}

// Drops seen keys that no longer belong to a flagged sub-category of this group, so that a channel
// flagged again later shows its mark again. With A and B seen and B and C flagged, only B is kept.
// Groups that are not hot channels leave the stored list alone.
void ZQCategoryOpenItemsView::updateHotBadgeStatus() {
  if (!m_viewModel || !isHotChannel(m_viewModel->category())) return;
  auto& defaults = UserDefaults::standard();
  const QStringList seen = defaults.stringArrayForKey(kHotChannelSeenKey);
  if (seen.isEmpty()) return;
  QStringList flagged;
  for (const auto& sub : m_viewModel->category()->subCategory.value_or(ZQList<ZQBaseCategory>()))
    if (sub && !sub->url.isNull() && sub->redPoint == 1) flagged.append(hotChannelKey(*sub));
  QStringList kept;
  for (const QString& key : seen)
    if (flagged.contains(key)) kept.append(key);
  defaults.setObject(kept, kHotChannelSeenKey);
  defaults.synchronize();
}

void ZQCategoryOpenItemsView::layoutSubviews() {
  ui::View::layoutSubviews();
  if (m_itemViews.isEmpty()) return;
  const double m = currentResolution() == 5 ? 85 : 80;
  // Each column takes a third of the width left after the tile and the 1-point line: with m = 80
  // on a screen 375 wide, w is 294 / 3 = 98. A button is then 88 wide, and cell 4 stands at x 98,
  // y 40.
  const double w = (Device::profile().width - m - 1) / 3;
  const ZQCategoryOpenCellItems cells = m_viewModel ? m_viewModel->dataSource() : ZQCategoryOpenCellItems();
  // Limited to the pool, so the index below stays valid for both the cells and the buttons.
  const int n = int(std::min<qsizetype>(cells.size(), kPoolSize));
  const int rows = (n + 2) / 3;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < 3; ++c) {
      const int i = 3 * r + c;
      if (i >= n) break;
      const auto& cell = cells.at(i);
      // Can span all three columns because the view model adds it only after full rows: with 9
      // sub-categories it is cell 9, alone on the fourth row.
      if (cell && cell->type() == ZQCategoryOpenCellItem::kToggleRow)
        m_itemViews.at(i)->setFrame(QRectF(0, kRowPitch * r, 3 * w, kButtonHeight));
      else
        m_itemViews.at(i)->setFrame(QRectF(c * w, kRowPitch * r, w - kButtonGap, kButtonHeight));
    }
  }
}

}  // namespace zq
