/*
 * Shows a title through up to three parts (label, image view, content view) made on first use, and
 * keeps the measured text and image sizes so that the needed width can be asked for before layout.
 * At first the label simply fills the view in each layout pass. Once adjustSubviewFrame() has run,
 * label and image are placed inside the content view and later passes leave their frames alone, so
 * texts, images and image position belong before that call.
 */
#include "widgets/ui/segments/ZQTitleView.h"

#include <limits>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

ZQTitleView::ZQTitleView(QObject* parent) : ZQTitleView(QRectF(), parent) {}

ZQTitleView::ZQTitleView(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {
  m_currentTransformSx = 1;
  setUserInteractionEnabled(true);
  setBackgroundColor(style::kClear);
  // Lets font() return the label's own font until setFont() is called.
  m_font = label()->font();
  addSubview(label());
}

ZQTitleView::~ZQTitleView() {
  // Parts made on first read that never joined the tree (or left it) are still ours.
  auto release = [this](ui::View* v) {
    // The label that the image-only layout takes out of the tree is one such part.
    if (v && !v->superview()) delete v;
  };
  release(m_label);
  release(m_imageView);
  release(m_contentView);
}

ui::Label* ZQTitleView::label() {
  if (!m_label) {
    m_label = new ui::Label;
    m_label->setTextAlignment(ui::TextAlignment::Center);
  }
  return m_label;
}

ui::ImageView* ZQTitleView::imageView() {
  if (!m_imageView) {
    m_imageView = new ui::ImageView;
    m_imageView->setContentMode(ui::ContentMode::ScaleAspectFit);
  }
  return m_imageView;
}

ui::View* ZQTitleView::contentView() {
  if (!m_contentView) m_contentView = new ui::View;
  return m_contentView;
}

void ZQTitleView::setText(const QString& text) {
  m_text = text;
  label()->setText(text);
  ui::TextAttributes attributes;
  // The size is taken in the font the label has now; setFont() does not measure again, so the font
  // goes in before the text.
  attributes.font = m_label->font();
  const double unbounded = std::numeric_limits<float>::max();
  m_titleSize = ui::TextMetrics::shared()
                    .boundingRect(ui::AttributedString(text, attributes),
                                  QSizeF(unbounded, std::numeric_limits<double>::infinity()))
                    .size();
}

void ZQTitleView::setFont(const QFont& font) {
  m_font = font;
  label()->setFont(font);
}

void ZQTitleView::setTextColor(const QColor& color) {
  m_textColor = color;
  label()->setTextColor(color);
}

void ZQTitleView::setCurrentTransformSx(double scale) {
  m_currentTransformSx = scale;
  setTransform(QTransform::fromScale(scale, scale));
}

void ZQTitleView::setNormalImage(const ui::Image& image) {
  m_normalImage = image;
  m_imageWidth = image.size().width();
  m_imageHeight = image.size().height();
  imageView()->setImage(image);
}

// The stored width and height stay those of the normal image, so both images share one frame.
void ZQTitleView::setSelectedImage(const ui::Image& image) {
  m_selectedImage = image;
  imageView()->setHighlightedImage(image);
}

void ZQTitleView::setSelected(bool selected) {
  m_selected = selected;
  // This makes the image view even for a title without images; it then stays outside the tree and
  // is deleted by the destructor.
  imageView()->setHighlighted(selected);
}

double ZQTitleView::titleViewWidth() const {
  // With an image 20 wide and a text 50 wide this gives 70 for left and right, 20 for the image
  // alone and 50 for the image on top.
  switch (m_imagePosition) {
    case ImageLeft:
    case ImageRight: return m_imageWidth + m_titleSize.width();
    case ImageOnly: return m_imageWidth;
    default: return m_titleSize.width();
  }
}

void ZQTitleView::layoutSubviews() {
  ui::View::layoutSubviews();
  if (!m_isShowImage) label()->setFrame(bounds());
}

void ZQTitleView::adjustSubviewFrame() {
  m_isShowImage = true;
  const QRectF b = bounds();
  const double contentWidth = titleViewWidth();
  ui::View* content = contentView();
  // A view 100 wide with content 70 wide puts the content at x = 15; content wider than the view
  // gets a negative x and sticks out equally on both sides.
  content->setFrame(QRectF((frame().width() - contentWidth) / 2, b.y(), contentWidth, b.height()));
  addSubview(content);
  ui::Label* text = label();
  content->addSubview(text);
  // The label starts out filling the content view; `l` below keeps that frame, and the cases cut
  // the image's share from it.
  text->setFrame(content->bounds());
  ui::ImageView* image = imageView();
  content->addSubview(image);
  const double C = content->bounds().height(), cw = content->bounds().width();
  const QRectF l = text->frame();
  switch (m_imagePosition) {
    case ImageLeft:
      text->setFrame(QRectF(m_imageWidth, l.y(), cw - m_imageWidth, l.height()));
      image->setFrame(QRectF(0, (C - m_imageHeight) / 2, m_imageWidth, m_imageHeight));
      break;
    case ImageRight:
      text->setFrame(QRectF(l.x(), l.y(), cw - m_imageWidth, l.height()));
      image->setFrame(QRectF(text->frame().right(), (C - m_imageHeight) / 2, m_imageWidth, m_imageHeight));
      break;
    // The image is centred over the text and the label gets the height left below it: 24 points
    // for an image 20 high in a view 44 high.
    case ImageTop: {
      image->setFrame(QRectF(0, 0, m_imageWidth, m_imageHeight));
      image->setCenter(QPointF(text->center().x(), image->center().y()));
      text->setFrame(QRectF(l.x(), m_imageHeight, l.width(), C - m_imageHeight));
      break;
    }
    case ImageOnly:
      image->setFrame(content->bounds());
      text->removeFromSuperview();
      break;
    default: break;
  }
}

}  // namespace zq
