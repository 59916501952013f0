/*
 * Stacks content, an optional background and an optional selected background at the cell's full
 * bounds, showing the last while the cell is selected or highlighted.
 */
#include "platform/ui/CollectionViewCell.h"

namespace zq::ui {

CollectionViewCell::CollectionViewCell(const QString& reuseIdentifier, QObject* parent)
    : CollectionReusableView(reuseIdentifier, parent) {
  m_content = new View;
  addSubview(m_content);
}

void CollectionViewCell::setBackgroundView(View* view) {
  if (view == m_background) return;
  // The replaced view is destroyed, so the check above must stay: setting the same view again
  // would otherwise delete it.
  delete m_background;
  m_background = view;
  if (view) insertSubview(view, 0);
  setNeedsLayout();
}

void CollectionViewCell::setSelectedBackgroundView(View* view) {
  if (view == m_selectedBackground) return;
  delete m_selectedBackground;
  m_selectedBackground = view;
  // Sits directly under the content and, since setBackgroundView inserts at index 0, above the
  // background whichever is set first.
  if (view) insertSubviewBelow(view, m_content);
  updateLook();
  setNeedsLayout();
}

void CollectionViewCell::setSelected(bool on) {
  m_selected = on;
  updateLook();
}

void CollectionViewCell::setHighlighted(bool on) {
  m_highlighted = on;
  updateLook();
}

void CollectionViewCell::updateLook() {
  if (m_selectedBackground) m_selectedBackground->setHidden(!(m_selected || m_highlighted));
}

void CollectionViewCell::prepareForReuse() {
  m_highlighted = false;
  updateLook();
}

void CollectionViewCell::layoutSubviews() {
  for (View* v : {m_content, m_background, m_selectedBackground})
    if (v) v->setFrame(bounds());
}

}  // namespace zq::ui
