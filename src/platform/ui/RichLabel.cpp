/*
 * Merges the links added by range with those found in the text's runs into one list, and knows the
 * pressed link by its index in that list. The touch handlers turn a point into a character index
 * through the text layout, then into a link index. displayText() lays the attributes over the text
 * by walking the same list, so both sides agree on what an index means.
 */
#include "platform/ui/RichLabel.h"

#include "platform/ui/TextMetrics.h"

namespace zq::ui {

RichLabel::RichLabel(QObject* parent) : Label(parent) {
  setUserInteractionEnabled(true);
  TextAttributes link;
  link.color = QColor(0, 122, 255);
  m_linkAttributes = link;
  TextAttributes active;
  active.backgroundColor = QColor(0, 0, 0, 40);
  m_activeAttributes = active;
}

void RichLabel::addLink(int start, int length, const QString& address) {
  if (start < 0 || length <= 0) return;
  m_links.append(Link{start, length, address});
  invalidateTextLayout();
}

void RichLabel::clearLinks() {
  m_links.clear();
  m_active = -1;
  invalidateTextLayout();
}

QList<RichLabel::Link> RichLabel::links() const {
  // Added ranges come first, so they win in linkIndexAt() where they overlap a run's link.
  QList<Link> all = m_links;
  const AttributedString s = attributedText();
  for (const auto& run : s.runs())
    if (!run.attributes.link.isEmpty()) all.append(Link{run.start, run.length, run.attributes.link});
  return all;
}

void RichLabel::setLinkAttributes(std::optional<TextAttributes> attributes) {
  m_linkAttributes = std::move(attributes);
  invalidateTextLayout();
}

void RichLabel::setActiveLinkAttributes(std::optional<TextAttributes> attributes) {
  m_activeAttributes = std::move(attributes);
  invalidateTextLayout();
}

AttributedString RichLabel::displayText() const {
  AttributedString s = attributedText();
  const QList<Link> all = links();
  for (int i = 0; i < all.size(); ++i) {
    if (m_linkAttributes) s.addAttributes(all[i].start, all[i].length, *m_linkAttributes);
    if (i == m_active && m_activeAttributes) s.addAttributes(all[i].start, all[i].length, *m_activeAttributes);
  }
  return s;
}

int RichLabel::linkIndexAt(const QPointF& point) const {
  const QRectF r = textRectForBounds(bounds(), numberOfLines());
  const TextLayout l = layoutFor(r.width(), r.height(), numberOfLines());
  // The layout begins at the text rectangle's corner, not at that of the bounds, so the point is
  // shifted first.
  const int index = l.indexAt(point - r.topLeft());
  if (index < 0) return -1;
  const QList<Link> all = links();
  // The end is exclusive: start 3 with length 4 covers indexes 3 to 6.
  for (int i = 0; i < all.size(); ++i)
    if (index >= all[i].start && index < all[i].start + all[i].length) return i;
  return -1;
}

std::optional<RichLabel::Link> RichLabel::linkAt(const QPointF& point) const {
  const int i = linkIndexAt(point);
  if (i < 0) return std::nullopt;
  return links()[i];
}

void RichLabel::touchesBegan(const TouchSet& touches, TouchEvent* event) {
  m_active = linkIndexAt(touches.first()->locationInView(this));
  m_tracking = m_active >= 0;
  if (!m_tracking) {
    Label::touchesBegan(touches, event);
    return;
  }
  invalidateTextLayout();
}

void RichLabel::touchesMoved(const TouchSet& touches, TouchEvent* event) {
  if (!m_tracking) {
    Label::touchesMoved(touches, event);
    return;
  }
  // The link stays active only while the finger is on it.
  const int under = linkIndexAt(touches.first()->locationInView(this));
  // Once the finger has left the link, m_active is -1 and coming back does not restore it, so
  // touchesEnded() selects nothing. m_tracking stays true, which keeps the rest of the touch from
  // Label.
  const int shown = under == m_active ? m_active : -1;
  if (shown != m_active) invalidateTextLayout();
  if (under != m_active) m_active = -1;
}

void RichLabel::touchesEnded(const TouchSet& touches, TouchEvent* event) {
  if (!m_tracking) {
    Label::touchesEnded(touches, event);
    return;
  }
  m_tracking = false;
  const int under = linkIndexAt(touches.first()->locationInView(this));
  // Saved because m_active is cleared before the callback runs. As linkIndexAt() has just found
  // the same index, it lies within the current list.
  const int active = m_active;
  m_active = -1;
  invalidateTextLayout();
  if (active >= 0 && under == active && didSelectLink) didSelectLink(this, links()[active].address);
}

void RichLabel::touchesCancelled(const TouchSet& touches, TouchEvent* event) {
  if (!m_tracking) {
    Label::touchesCancelled(touches, event);
    return;
  }
  m_tracking = false;
  m_active = -1;
  invalidateTextLayout();
}

AccessibilityTraits RichLabel::accessibilityTraits() const {
  return Label::accessibilityTraits() | (links().isEmpty() ? TraitNone : TraitLink);
}

}  // namespace zq::ui
