/*
 * Lays a text field and a cancel button over a background image, and passes their events on to one
 * weakly held delegate. The bar is itself the field's delegate, so the begin, end and return
 * questions arrive in the textField methods and leave as searchBar calls, while edits and cancel
 * taps come through control targets. The background view's hidden flag is shared state: both
 * background setters write it, and drawRect reads it to decide whether to fill the bar colour.
 */
#include "platform/ui/SearchBar.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

#include <QPainter>
#include <QPainterPath>

namespace zq::ui {

namespace {

// The magnifier drawn left of the text.
class SearchIcon : public View {
 public:
  SearchIcon() {
    setFrame(QRectF(0, 0, 28, 28));
    setOpaque(false);
  }
  void drawRect(QPainter& p, const QRectF&) override {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x8e, 0x8e, 0x93), 1.5));
    p.drawEllipse(QRectF(9, 8, 9, 9));
    // The handle starts 3 points right and 3 below the circle's centre (13.5, 12.5), about 4.24
    // out and so just inside the 4.5 radius, which joins it to the rim without a gap.
    p.drawLine(QPointF(16.5, 15.5), QPointF(20, 19));
  }
};

}  // namespace

SearchBar::SearchBar(QObject* parent) : View(parent) {
  setFrame(QRectF(0, 0, 320, 44));
  m_background = new ImageView;
  m_background->setHidden(true);
  // Added first so that it lies beneath the field and the button.
  addSubview(m_background);
  m_field = new TextField;
  m_field->setBorderStyle(TextField::BorderStyle::RoundedRect);
  m_field->setReturnKeyType(TextField::ReturnKey::Search);
  m_field->setLeftView(new SearchIcon);
  m_field->setDelegate(this, this);
  m_field->addTarget(this, EditingChanged, [this](Control*) {
    // The delegate is looked up again at each event, because its owner may have gone since the
    // last one.
    if (SearchBarDelegate* d = delegate()) d->searchBarTextDidChange(this, m_field->text());
  });
  addSubview(m_field);
  m_cancel = new Button(Button::Type::System);
  m_cancel->setTitle(QStringLiteral("取消"));
  m_cancel->setHidden(true);
  m_cancel->addTarget(this, TouchUpInside, [this](Control*) {
    if (SearchBarDelegate* d = delegate()) d->searchBarCancelButtonClicked(this);
  });
  addSubview(m_cancel);
}

void SearchBar::setDelegate(SearchBarDelegate* delegate, QObject* owner) {
  m_delegate.set(delegate, owner);
}

SearchBarDelegate* SearchBar::delegate() const {
  return m_delegate.get();
}

QString SearchBar::text() const { return m_field->text(); }
void SearchBar::setText(const QString& text) { m_field->setText(text); }
QString SearchBar::placeholder() const { return m_field->placeholder(); }
void SearchBar::setPlaceholder(const QString& placeholder) { m_field->setPlaceholder(placeholder); }
void SearchBar::setPlaceholderColor(const QColor& color) { m_field->setPlaceholderColor(color); }

void SearchBar::setBackgroundImage(const Image& image) {
  m_background->setImage(image);
  // The image is stored even while the background is switched off, so setNoBackground(false) can
  // show it again.
  m_background->setHidden(image.isNull() || m_noBackground);
  setNeedsDisplay();
}

void SearchBar::setNoBackground(bool on) {
  m_noBackground = on;
  m_background->setHidden(on || m_background->image().isNull());
  setNeedsDisplay();
}

void SearchBar::setBarTintColor(const QColor& color) {
  m_barTint = color;
  setNeedsDisplay();
}

void SearchBar::setShowsCancelButton(bool on) {
  m_showsCancel = on;
  m_cancel->setHidden(!on);
  // The field's width depends on whether the button shows, so the frames must be worked out again.
  setNeedsLayout();
}

bool SearchBar::becomeFirstResponder() { return m_field->becomeFirstResponder(); }
bool SearchBar::resignFirstResponder() { return m_field->resignFirstResponder(); }

void SearchBar::layoutSubviews() {
  const QRectF b = bounds();
  m_background->setFrame(b);
  // In a 320 by 44 bar with a button text 32 wide, w is 40: the button starts at 272, right drops
  // from 312 to 268, and the field spans 8 to 268, leaving a gap of 4. Without the button the
  // field is 304 wide. The max keeps the width from going negative in a very narrow bar.
  double right = b.right() - 8;
  if (m_showsCancel) {
    const double w = m_cancel->intrinsicContentSize().width() + 8;
    m_cancel->setFrame(QRectF(b.right() - 8 - w, b.y(), w, b.height()));
    right -= w + 4;
  }
  m_field->setFrame(QRectF(b.x() + 8, b.y() + (b.height() - 28) / 2, std::max(0.0, right - b.x() - 8), 28));
}

void SearchBar::drawRect(QPainter& p, const QRectF& rect) {
  View::drawRect(p, rect);
  // The colour stands in for a missing image, so it is skipped when the image shows or no
  // background is wanted.
  if (m_noBackground || !m_background->isHidden()) return;
  p.fillRect(rect, m_barTint);
}

bool SearchBar::textFieldShouldBeginEditing(TextField*) {
  SearchBarDelegate* d = delegate();
  // Without a delegate, editing may begin; textFieldShouldEndEditing applies the same default.
  return !d || d->searchBarShouldBeginEditing(this);
}

void SearchBar::textFieldDidBeginEditing(TextField*) {
  if (SearchBarDelegate* d = delegate()) d->searchBarTextDidBeginEditing(this);
}

bool SearchBar::textFieldShouldEndEditing(TextField*) {
  SearchBarDelegate* d = delegate();
  return !d || d->searchBarShouldEndEditing(this);
}

void SearchBar::textFieldDidEndEditing(TextField*) {
  if (SearchBarDelegate* d = delegate()) d->searchBarTextDidEndEditing(this);
}

bool SearchBar::textFieldShouldReturn(TextField*) {
  if (SearchBarDelegate* d = delegate()) d->searchBarSearchButtonClicked(this);
  // The answer is false with or without a delegate, and the bar does not end editing here itself.
  return false;
}

}  // namespace zq::ui
