/*
 * Lays out the share sheet, slides it in and out, and runs the action of a tapped entry. Two
 * constraints serve as the sheet's state: show() and dismiss() swap them inside an animation, and
 * layoutSubviews() turns the active one into a frame for the panel. The entries come from the
 * models, which the owner sets before calling reload(). Dismissing hides the sheet but does not
 * remove it from its superview; that is left to the completion callback.
 */
#include "social/ui/share/ZQShareMenu.h"

#include <cmath>

#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LayoutConstraint.h"
#include "social/ui/share/ZQShareMenuItem.h"
#include "social/ui/ZQSocialStyle.h"

namespace zq {

namespace {
const char* const kShareMenuCellId = "ZQShareMenuItem";
}

ZQShareMenu::ZQShareMenu(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {
  setBackgroundColor(style::kClear);
  m_grayBackground = new ui::View;
  m_grayBackground->setBackgroundColor(style::social::kShareVeil);
  // The grey layer starts transparent; show() fades it in together with the slide.
  m_grayBackground->setAlpha(0);
  addSubview(m_grayBackground);
  m_grayBackgroundTapGesture = new ui::TapGestureRecognizer;
  m_grayBackground->addGestureRecognizer(m_grayBackgroundTapGesture);

  m_wrapperView = new ui::View;
  m_wrapperView->setBackgroundColor(style::kWhite);
  addSubview(m_wrapperView);
  using ui::LayoutAttribute;
  using ui::LayoutConstraint;
  using ui::LayoutRelation;
  m_topConstraint =
      LayoutConstraint::create(m_wrapperView, LayoutAttribute::Top, LayoutRelation::Equal, this, LayoutAttribute::Bottom);
  m_topConstraint->setPriority(ui::LayoutPriority::DefaultHigh);
  m_bottomConstraint = LayoutConstraint::create(m_wrapperView, LayoutAttribute::Bottom, LayoutRelation::Equal, this,
                                                LayoutAttribute::Bottom);
  m_bottomConstraint->setPriority(ui::LayoutPriority::DefaultLow);
  // The constraints are the panel's two resting places; the layout pass reads which one is
  // in force (the high one wins while both are).
  m_topConstraint->setActive(true);

  ui::CollectionViewFlowLayout layout;
  layout.minimumLineSpacing = 0;
  layout.minimumInteritemSpacing = 0;
  // Four to a row: the fifth entry opens the second row in the first column.
  layout.shortLinesKeepColumns = true;
  m_collection = new ui::CollectionView(layout);
  m_collection->setBackgroundColor(style::kWhite);
  // With no scrolling, the entries must fit the fixed grid height. In a menu 375 wide the grid is
  // 221.43 high and an item 110, so there is room for two rows, that is eight entries.
  m_collection->setScrollEnabled(false);
  m_collection->registerCellClass<ZQShareMenuItem>(QString::fromLatin1(kShareMenuCellId));
  m_collection->setDataSource(this, this);
  m_collection->setDelegate(this, this);
  m_wrapperView->addSubview(m_collection);

  m_cancel = new ui::Button;
  m_cancel->setTitle(QStringLiteral("取消"));
  m_cancel->setTitleColor(style::kTextGrey102);
  m_cancel->setBackgroundColor(style::social::kShareCancel);
  m_cancel->layer().setCornerRadius(4);
  m_cancel->setClipsToBounds(true);
  m_wrapperView->addSubview(m_cancel);
}

QSizeF ZQShareMenu::itemSizeForGridWidth(double width) {
  // Rounding down keeps four items within the row, so the fourth does not wrap. A grid 363 wide
  // gives 90.75, so 90, and a height of 110.3, so 110; four items take 360.
  const float w = std::floor(float(width) / 4.0f);
  const float h = std::floor(w * 114.0f / 93.0f);
  return QSizeF(w, h);
}

QStringList ZQShareMenu::items() const {
  QStringList titles;
  for (const auto& m : m_models) titles << m.title;
  return titles;
}

void ZQShareMenu::layoutSubviews() {
  ui::View::layoutSubviews();
  m_grayBackground->setFrame(bounds());
  // The panel follows the menu's width; it rests on the bottom edge while the shown
  // position's constraint is in force, and lies just below it otherwise.
  const double width = bounds().width(), height = 0.84 * width;
  // Both conditions are needed: while the two constraints are active together, the higher priority
  // of the top one means the hidden position.
  const bool shown = m_bottomConstraint->isActive() && !m_topConstraint->isActive();
  m_wrapperView->setFrame(QRectF(0, shown ? bounds().height() - height : bounds().height(), width, height));
  const QRectF panel = m_wrapperView->frame();
  const double gridWidth = panel.width() - 12;
  const QRectF grid(6, 8, gridWidth, 0.61 * gridWidth);
  m_collection->setFrame(grid);
  // For a width of 375 the panel is 315 high and the grid 363 by 221.43, so it ends at 229.43. The
  // button then starts at 250.43 and is 44.57 high, leaving 20 below it. The clamp to zero keeps
  // the height from going negative before the menu has a real width.
  const double cancelTop = grid.bottom() + 21;
  m_cancel->setFrame(QRectF(16, cancelTop, panel.width() - 32, std::max(0.0, panel.height() - 20 - cancelTop)));
}

void ZQShareMenu::reload() { m_collection->reloadData(); }

void ZQShareMenu::show(std::function<void()> completion) {
  // This pass settles the panel below the bottom edge before the animation starts. Without it the
  // slide could begin from an outdated frame.
  setNeedsLayout();
  layoutIfNeeded();
  ui::Animator::animate(
      0.25,
      [this] {
        m_grayBackground->setAlpha(1);
        m_topConstraint->setActive(false);
        m_bottomConstraint->setActive(true);
        setNeedsLayout();
        // Laying out inside the block makes the new panel frame part of the animation; a later
        // layout pass would make the panel jump.
        layoutIfNeeded();
      },
      [completion](bool) {
        if (completion) completion();
      });
}

void ZQShareMenu::dismiss(std::function<void()> completion) {
  ui::Animator::animate(
      0.25,
      [this] {
        m_grayBackground->setAlpha(0);
        // The hidden position holds from here on, even before the other constraint is switched
        // off, because layoutSubviews() needs the top one inactive to show the panel.
        m_topConstraint->setActive(true);
        m_bottomConstraint->setActive(false);
        setNeedsLayout();
        layoutIfNeeded();
      },
      [completion](bool) {
        // The callback runs whether or not the animation finished, so the owner's clean-up is not
        // skipped when it is interrupted.
        if (completion) completion();
      });
}

ui::CollectionViewCell* ZQShareMenu::cellForItemAtIndexPath(ui::CollectionView* view, const ui::IndexPath& p) {
  // Cells are reused, so the picture and the label are both set again here; otherwise an old
  // entry's content could remain.
  auto* cell = view->dequeueReusableCell<ZQShareMenuItem>(QString::fromLatin1(kShareMenuCellId), p);
  const auto& model = m_models.at(p.row);
  cell->imageView()->setImage(model.icon);
  cell->textLabel()->setText(model.title);
  return cell;
}

QSizeF ZQShareMenu::sizeForItemAtIndexPath(ui::CollectionView* view, const ui::IndexPath&) {
  return itemSizeForGridWidth(view->bounds().width());
}

void ZQShareMenu::didSelectItemAtIndexPath(ui::CollectionView*, const ui::IndexPath& p) {
  if (p.row < 0 || p.row >= m_models.size()) return;
  // A copy is taken because the action may lead to the menu being closed and its models going away
  // while the action still uses the content.
  const ZQShareMenuItemModel model = m_models.at(p.row);
  doTarget(model.target, model.action, model.content);
}

void ZQShareMenu::doTarget(ZQShareAdapter* target, const ZQShareFeature::Action& action, const ZQShareContent& content) {
  // The target is not called itself. It comes from a QPointer that turns null when the adapter is
  // destroyed, so checking it prevents an action from running for an adapter that is gone.
  if (!target || !action) return;
  action(content);
}

}  // namespace zq
