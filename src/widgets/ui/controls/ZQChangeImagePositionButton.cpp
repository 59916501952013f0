/*
 * Takes the image and title frames from the base layout and centres the two as one group along the
 * axis that the position selects. Setting a position asks for a new layout pass. The frames are
 * written back only at the end of that pass, so a position outside 0 to 3 leaves the base result
 * untouched.
 */
#include "widgets/ui/controls/ZQChangeImagePositionButton.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <cmath>

namespace zq {

namespace {
// The ceiling in single precision, as the layout has always rounded.
double ceilF(double v) { return double(std::ceil(float(v))); }
}  // namespace

ZQChangeImagePositionButton::ZQChangeImagePositionButton(Type type, QObject* parent) : Button(type, parent) {}

void ZQChangeImagePositionButton::setImagePosition(qint32 position) {
  m_position = position;
  if (position == 1 || position == 2) {
    titleLabel()->setTextAlignment(ui::TextAlignment::Center);
    imageView()->setContentMode(ui::ContentMode::Center);
  }
  setNeedsLayout();
}

void ZQChangeImagePositionButton::layoutSubviews() {
  Button::layoutSubviews();
  QRectF image = imageView()->frame();
  QRectF title = titleLabel()->frame();
  const QRectF b = bounds();
  switch (m_position) {
    case 0: {
      // With a width of 200, a title of 80, an image of 40 and a right inset of 10, free is 80:
      // the image goes to 70 / 2 = 35 and the title to 35 + 40 + 10 = 85.
      const double free = b.width() - title.width() - image.width();
      image.moveLeft(ceilF((free - m_insets.right) / 2));
      title.moveLeft(image.x() + image.width() + m_insets.right);
      break;
    }
    case 1: {
      const double free = b.height() - title.height() - image.height();
      image.moveTop(ceilF((free - m_insets.bottom) / 2));
      title.moveTop(image.y() + image.height() + m_insets.bottom);
      break;
    }
    case 2: {
      const double free = b.height() - title.height() - image.height();
      title.moveTop(ceilF((free - m_insets.top) / 2));
      // Moving the left edge of a QRectF keeps its right edge and so changes the width, which is
      // why setWidth has to come after it.
      title.setLeft(0);
      title.setWidth(b.width());
      image.moveTop(title.y() + title.height() + m_insets.top);
      image.setLeft(0);
      image.setWidth(b.width());
      break;
    }
    case 3: {
      const double free = b.width() - title.width() - image.width();
      title.moveLeft(ceilF((free - m_insets.left) / 2));
      image.moveLeft(title.x() + title.width() + m_insets.left);
      break;
    }
    default:
      return;
  }
  imageView()->setFrame(image);
  titleLabel()->setFrame(title);
}

}  // namespace zq
