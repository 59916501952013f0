/*
 * Places the image above a full-width title and, once a kerning has been set, builds the title as
 * attributed text instead of passing the plain string to the base class. setKerning only stores
 * the value and switches the mode, so it has to come before the setTitle call it is meant to
 * affect. Layout lets the base class place both subviews first and then moves the resulting
 * frames.
 */
#include "widgets/ui/controls/ZQAlignHorizontalButton.h"

#include "platform/ui/AttributedString.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
}

ZQAlignHorizontalButton::ZQAlignHorizontalButton(Type type, QObject* parent) : Button(type, parent) {
  titleLabel()->setTextAlignment(ui::TextAlignment::Center);
}

ZQAlignHorizontalButton* ZQAlignHorizontalButton::buttonWithType(Type type) { return new ZQAlignHorizontalButton(type); }

void ZQAlignHorizontalButton::setKerning(double kerning) {
  m_kerning = kerning;
  // Nothing here switches this back, so even a kerning of 0 keeps later titles on the attributed
  // path.
  m_useAttributeTitle = true;
}

void ZQAlignHorizontalButton::setTitle(const QString& title, ui::ControlStates state) {
  if (!m_useAttributeTitle) {
    Button::setTitle(title, state);
    return;
  }
  ui::ParagraphStyle paragraph;
  paragraph.alignment = ui::TextAlignment::Center;
  auto styled = [&](double alpha) {
    ui::AttributedString text(title);
    // Spacing after every character but the last; an empty title has none to space.
    if (title.size() > 1) {
      ui::TextAttributes spacing;
      spacing.kern = m_kerning;
      // A four-character title gets the range (0, 3): kerning on the last character would add
      // space at the end and shift the centred text.
      text.addAttributes(0, int(title.size()) - 1, spacing);
    }
    ui::TextAttributes whole;
    whole.font = ui::TextMetrics::shared().font(style::kTinyFontSize);
    QColor color = style::kTextFaintGrey;
    color.setAlphaF(alpha);
    whole.color = color;
    whole.paragraph = paragraph;
    text.addAttributes(0, int(title.size()), whole);
    return text;
  };
  setAttributedTitle(styled(1), ui::StateNormal);
  setAttributedTitle(styled(0.12), ui::StateDisabled);
}

void ZQAlignHorizontalButton::layoutSubviews() {
  Button::layoutSubviews();
  const double w = bounds().width();
  QRectF image = imageView()->frame();
  // Single precision, truncated toward zero, as the layout has always placed it.
  image.moveTo(double(int(float((w - image.width()) / 2))), 5);
  imageView()->setFrame(image);
  QRectF title = titleLabel()->frame();
  // Uses the image's bottom after the move: an image 40 high with an inner space of 4 puts the
  // title at 5 + 40 + 4 = 49.
  title.setRect(0, image.bottom() + m_innerSpace, w, title.height());
  titleLabel()->setFrame(title);
}

}  // namespace zq
