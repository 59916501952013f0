/*
 * Spreads the items across the view with constraints, covers each with a button that takes the
 * taps, and keeps an optional marker view at the bottom of the selected item. The marker is placed
 * by frame, computed from the items' frames, so layoutSubviews() places it anew. A tap runs
 * through onButtonTapped() to an animated selectedIndex() and then to the delegate; while a slide
 * runs, m_moves keeps layout passes from disturbing it.
 */
#include "widgets/ui/segments/ZQTwoItemSegment.h"

#include "base/ViewLayout.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/segments/ZQSegementItem.h"

namespace zq {

namespace {

void twoItemSegmentActivate(const std::shared_ptr<ui::LayoutConstraint>& c) { c->setActive(true); }

}  // namespace

ZQTwoItemSegment::ZQTwoItemSegment(const QRectF& frame, const QList<ZQSegementItem*>& items, ui::View* selectView,
                                   QObject* parent)
    : ui::View(frame, parent), m_items(items) {
  setBackgroundColor(style::kWhite);
  QList<ui::View*> spread;
  for (ZQSegementItem* item : m_items) {
    item->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(item);
    twoItemSegmentActivate(item->centerYAnchor().constraintEqualTo(centerYAnchor()));
    twoItemSegmentActivate(item->widthAnchor().constraintEqualToConstant(kItemWidth));
    twoItemSegmentActivate(item->heightAnchor().constraintEqualTo(heightAnchor()));

    auto* button = new ui::Button(ui::Button::Type::Custom);
    button->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Added after its item, the button lies above it and receives the touch.
    addSubview(button);
    // The button's edges on the item's (as origin and size, which the solver carries over
    // from the item once the spreading has placed it).
    twoItemSegmentActivate(button->leftAnchor().constraintEqualTo(item->leftAnchor()));
    twoItemSegmentActivate(button->widthAnchor().constraintEqualTo(item->widthAnchor()));
    twoItemSegmentActivate(button->topAnchor().constraintEqualTo(item->topAnchor()));
    twoItemSegmentActivate(button->heightAnchor().constraintEqualTo(item->heightAnchor()));
    button->addTarget(this, ui::TouchUpInside, [this](ui::Control* sender) {
      onButtonTapped(static_cast<ui::Button*>(sender));
    });
    // Buttons are kept in the order of m_items, so a button's position here is also its item's
    // index.
    m_buttons.append(button);
    spread.append(item);
  }
  setSelectView(selectView);
  zq_distributeSpacingHorizontallyWith(this, spread);
  m_selectIndex = 0;
}

// Null is allowed: selectedIndex() then changes the highlight alone.
void ZQTwoItemSegment::setSelectView(ui::View* view) {
  m_selectView = view;
  if (view) addSubview(view);
}

void ZQTwoItemSegment::layoutSubviews() {
  ui::View::layoutSubviews();
  // A pass while the marker slides (a tapped button's state change asks for one) leaves
  // marker and highlight to the slide's end, so the highlight still waits for the marker.
  if (m_moves > 0) return;
  // The constructor only stores index 0; the first item gets its highlight and the marker its
  // place here.
  selectedIndex(m_selectIndex, false);
}

void ZQTwoItemSegment::selectedIndex(int index, bool animated) {
  // Stored before a slide starts, so the index is already the new one while the highlight still
  // waits.
  m_selectIndex = index;
  if (index < 0 || index >= m_items.size()) return;
  if (!m_selectView) {
    changeItemHighlightAtIndex(index);
    return;
  }
  const QRectF item = m_items.at(index)->frame();
  QRectF target = m_selectView->frame();
  // An item centred at x = 100 and 44 high puts a marker of 40 × 2 at (80, 42). The item's height
  // serves as its bottom edge because the items are as high as this view and centred in it.
  target.moveTo(item.center().x() - target.width() / 2, item.height() - target.height());
  if (animated) {
    // The segment may be deleted before the slide ends; the completion then finds a null pointer
    // and does nothing.
    QPointer<ZQTwoItemSegment> self(this);
    // A count rather than a flag, as a second tap can start another slide before the first ends:
    // layout passes stay held back until the count is 0 again.
    ++m_moves;
    ui::Animator::animate(
        kMoveDuration, [this, target] { m_selectView->setFrame(target); },
        [self, index](bool) {
          if (!self) return;
          --self->m_moves;
          self->changeItemHighlightAtIndex(index);
        });
  } else {
    m_selectView->setFrame(target);
    changeItemHighlightAtIndex(index);
  }
}

void ZQTwoItemSegment::changeItemHighlightAtIndex(int index) {
  for (int i = 0; i < m_items.size(); ++i) m_items.at(i)->setHighlight(i == index);
}

void ZQTwoItemSegment::onButtonTapped(ui::Button* button) {
  const int index = int(m_buttons.indexOf(button));
  if (index < 0) return;
  selectedIndex(index, true);
  // Taps alone are reported, including one on the item already selected; calling selectedIndex()
  // directly does not reach the delegate.
  if (ZQTwoItemSegmentDelegate* d = delegate()) d->segementSelectedIndexDidChange(index);
}

}  // namespace zq
