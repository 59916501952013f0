/*
 * Turns the per-state titles, colours and pictures of a button into what its two subviews, an
 * image view and a label, show. The setters store a value under a state and call applyState, as
 * does a change of control state; applyState looks up the value for the current state, fills the
 * subviews and asks for layout and drawing. layoutSubviews then places both subviews through the
 * overridable rect methods, and drawRect paints the background picture itself. Sizes are read from
 * what the label and the state lookups give at that moment, so the label must be filled before it
 * is measured.
 */
#include "platform/ui/Button.h"

#include "platform/ui/AttributedString.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"

#include <QPainter>
#include <limits>

namespace zq::ui {

// Both subviews must exist before applyState runs at the end, as it uses them without a check.
// That first call also hides them, since nothing has been set yet.
Button::Button(Type type, QObject* parent) : Control(parent), m_type(type) {
  setOpaque(false);
  m_imageView = new ImageView();
  m_imageView->setContentMode(ContentMode::Center);
  addSubview(m_imageView);
  m_titleLabel = new Label();
  m_titleLabel->setFont(TextMetrics::shared().font(15));
  m_titleLabel->setTextAlignment(TextAlignment::Center);
  m_titleLabel->setLineBreakMode(LineBreakMode::TruncateTail);
  // The button reports its title itself through accessibilityLabel, so the label is not offered as
  // a second element.
  m_titleLabel->setIsAccessibilityElement(false);
  addSubview(m_titleLabel);
  applyState();
}

// The exact combination of states wins. For selected and highlighted together, with values set
// only for normal and highlighted, the result is the normal one: only the selected value is tried
// in between.
template <typename T>
std::optional<T> Button::lookup(const std::map<ControlStates, T>& m, ControlStates s) const {
  if (auto it = m.find(s); it != m.end()) return it->second;
  if ((s & StateSelected) && (s & StateHighlighted))
    if (auto it = m.find(StateSelected); it != m.end()) return it->second;
  if (auto it = m.find(StateNormal); it != m.end()) return it->second;
  return std::nullopt;
}

// An empty title is still an entry: set for the highlighted state, it hides the title there
// instead of falling back to the normal one.
void Button::setTitle(const QString& title, ControlStates s) {
  m_titles[s] = title;
  applyState();
}

// Attributed titles go through their whole fallback first, so one set for normal beats a plain
// title set for the very state asked about.
QString Button::titleForState(ControlStates s) const {
  if (auto a = lookup(m_attributedTitles, s); a && *a) return (*a)->text();
  return lookup(m_titles, s).value_or(QString());
}

// Held by pointer, so that lookup, which returns by value, copies the pointer and not the text
// with its runs.
void Button::setAttributedTitle(const AttributedString& title, ControlStates s) {
  m_attributedTitles[s] = std::make_shared<AttributedString>(title);
  applyState();
}

void Button::setTitleColor(const QColor& color, ControlStates s) {
  // Compares with the entry of this very state, not with a fallback: a colour equal to the normal
  // one is still stored for another state.
  if (const auto it = m_titleColors.find(s); it != m_titleColors.end() && it->second == color) return;
  m_titleColors[s] = color;
  applyState();
}

// A colour set for normal is found for every state, so it also replaces the grey and the faded
// tint below. Those apply only while lookup finds nothing. Disabled is tested first, so a disabled
// and highlighted button is grey.
QColor Button::titleColorForState(ControlStates s) const {
  if (auto c = lookup(m_titleColors, s)) return *c;
  if (m_type == Type::System) {
    if (s & StateDisabled) return QColor(0x8e, 0x8e, 0x93);
    QColor tint = tintColor();
    if (s & StateHighlighted) tint.setAlphaF(0.2f);
    return tint;
  }
  return Qt::white;
}

void Button::setImage(const Image& image, ControlStates s) {
  m_images[s] = image;
  applyState();
}

Image Button::imageForState(ControlStates s) const { return lookup(m_images, s).value_or(Image()); }

void Button::setBackgroundImage(const Image& image, ControlStates s) {
  m_backgrounds[s] = image;
  applyState();
}

Image Button::backgroundImageForState(ControlStates s) const { return lookup(m_backgrounds, s).value_or(Image()); }

void Button::setContentEdgeInsets(const EdgeInsets& insets) {
  m_contentInsets = insets;
  invalidateIntrinsicContentSize();
  setNeedsLayout();
}

// Title insets move and narrow the title inside the content rect but are not part of
// intrinsicContentSize, so a new layout of the button is enough.
void Button::setTitleEdgeInsets(const EdgeInsets& insets) {
  m_titleInsets = insets;
  setNeedsLayout();
}

void Button::setImageEdgeInsets(const EdgeInsets& insets) {
  m_imageInsets = insets;
  setNeedsLayout();
}

void Button::stateDidChange() { applyState(); }

void Button::applyState() {
  // The views around a button are laid out again only when what it shows changes size: a
  // new colour, or a state with the same title and pictures, leaves them where they are.
  // (Read from what is shown: the new state and pictures are already in place.) The title
  // is measured only when its text may change and a superview laid out already would hear
  // of it: measuring after each new colour laid the same text out anew, and a button being
  // made, before it has a superview or while its row is still to be laid out, told nobody.
  const auto sizeOf = [](const Image& image) { return image.isNull() ? QSizeF() : image.size(); };
  const QSizeF imageBefore = sizeOf(m_imageView->image());
  const ControlStates s = state();
  const auto attributed = lookup(m_attributedTitles, s);
  // Only plain strings are compared. When an attributed title is shown before or after the change,
  // the text counts as changed.
  const bool retitled = (attributed && *attributed) || m_titleLabel->hasAttributedText() ||
                        m_titleLabel->text() != lookup(m_titles, s).value_or(QString());
  const bool measured = retitled && superview() && !superview()->needsLayout();
  const QSizeF titleBefore = measured ? titleSize() : QSizeF();
  if (attributed && *attributed) m_titleLabel->setAttributedText(**attributed);
  else m_titleLabel->setText(lookup(m_titles, s).value_or(QString()));
  m_titleLabel->setTextColor(titleColorForState(s));
  m_titleLabel->setHidden(m_titleLabel->text().isEmpty());
  const Image img = imageForState(s);
  m_imageView->setImage(img);
  m_imageView->setHidden(img.isNull());
  const bool dim = ((s & StateHighlighted) && m_dimWhenHighlighted && m_type == Type::Custom) ||
                   ((s & StateDisabled) && m_dimWhenDisabled);
  m_imageView->setDimmed(dim);
  const QSizeF background = sizeOf(backgroundImageForState(s));
  // A title that may have changed but was not measured counts as a new size, because there is no
  // earlier size to compare it with.
  if (sizeOf(img) != imageBefore || (retitled && (!measured || titleSize() != titleBefore)) ||
      background != m_shownBackgroundSize)
    invalidateIntrinsicContentSize();
  // No subview holds the background picture, so its size is remembered here for the next
  // comparison.
  m_shownBackgroundSize = background;
  setNeedsLayout();
  setNeedsDisplay();
}

QSizeF Button::titleSize() const {
  if (m_titleLabel->text().isEmpty()) return {0, 0};
  return m_titleLabel->intrinsicContentSize();
}

QRectF Button::backgroundRectForBounds(const QRectF& b) const { return b; }

QRectF Button::contentRectForBounds(const QRectF& b) const { return m_contentInsets.inset(b); }

namespace {
// The group of image and title placed in the content rect, before insets.
struct Placement {
  QRectF image, title;
};

// With a content rect 100 wide at x 0, an image 20 wide, a title 100 wide and title insets of 5 on
// both sides, the title gets 100 - 20 - 10 = 70. The group is 90 wide, so centred it starts at 5
// and the title at 25. The lower limit of 0 covers an image wider than the content.
Placement place(const QRectF& c, QSizeF img, QSizeF title, const EdgeInsets& ti, ContentHorizontalAlignment h,
                ContentVerticalAlignment v) {
  title.setWidth(std::max(0.0, std::min(title.width(), c.width() - img.width() - ti.left - ti.right)));
  const double total = img.width() + title.width();
  double x0 = c.x() + (c.width() - total) / 2;
  if (h == ContentHorizontalAlignment::Left) x0 = c.x();
  else if (h == ContentHorizontalAlignment::Right) x0 = c.right() - total;
  auto y = [&](double hgt) {
    switch (v) {
      case ContentVerticalAlignment::Top: return c.y();
      case ContentVerticalAlignment::Bottom: return c.bottom() - hgt;
      default: return c.y() + (c.height() - hgt) / 2;
    }
  };
  Placement p;
  p.image = QRectF(x0, y(img.height()), img.width(), img.height());
  p.title = QRectF(x0 + img.width(), y(title.height()), title.width(), title.height());
  return p;
}

// Moves by half the difference and keeps the size: left 10 and right 0 shift the rect 5 to the
// right, and equal insets do not move it.
QRectF shift(const QRectF& r, const EdgeInsets& in) {
  return r.translated((in.left - in.right) / 2, (in.top - in.bottom) / 2);
}
}  // namespace

QRectF Button::titleRectForContentRect(const QRectF& c) const {
  const QSizeF img = currentImage().isNull() ? QSizeF(0, 0) : currentImage().size();
  const Placement p = place(c, img, titleSize(), m_titleInsets, contentHorizontalAlignment(), contentVerticalAlignment());
  return shift(p.title, m_titleInsets);
}

// The title's insets matter here too: they limit the title's width, and with it where a centred or
// right-aligned group starts.
QRectF Button::imageRectForContentRect(const QRectF& c) const {
  const QSizeF img = currentImage().isNull() ? QSizeF(0, 0) : currentImage().size();
  const Placement p = place(c, img, titleSize(), m_titleInsets, contentHorizontalAlignment(), contentVerticalAlignment());
  return shift(p.image, m_imageInsets);
}

// An image of 20 × 20, a title of 60 × 18 and content insets of 5 on each side give 90 × 30.
QSizeF Button::intrinsicContentSize() const {
  const QSizeF img = currentImage().isNull() ? QSizeF(0, 0) : currentImage().size();
  const QSizeF t = titleSize();
  return {img.width() + t.width() + m_contentInsets.left + m_contentInsets.right,
          std::max(img.height(), t.height()) + m_contentInsets.top + m_contentInsets.bottom};
}

// The proposed size is ignored. The background picture sets a minimum in each direction: 90 × 30
// with a picture of 40 × 44 gives 90 × 44.
QSizeF Button::sizeThatFits(const QSizeF&) const {
  QSizeF s = intrinsicContentSize();
  const Image bg = backgroundImageForState(state());
  if (!bg.isNull()) s = s.expandedTo(bg.size());
  return s;
}

void Button::layoutSubviews() {
  const QRectF c = contentRectForBounds(bounds());
  m_imageView->setFrame(imageRectForContentRect(c));
  m_titleLabel->setFrame(titleRectForContentRect(c));
}

void Button::drawRect(QPainter& p, const QRectF&) {
  const Image bg = backgroundImageForState(state());
  if (!bg.isNull()) bg.draw(p, backgroundRectForBounds(bounds()));
}

bool Button::isAccessibilityElement() const { return accessibilityElementSetting() != 0; }

QString Button::accessibilityLabel() const {
  const QString own = View::accessibilityLabel();
  return own.isEmpty() ? currentTitle() : own;
}

AccessibilityTraits Button::accessibilityTraits() const { return Control::accessibilityTraits() | TraitButton; }

}  // namespace zq::ui
