#pragma once
// One title of the scrolling segment view: a label with an optional image beside, above
// or instead of the text, drawn at a uniform scale.
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

#include <QFont>
#include <QSizeF>

namespace zq::ui {
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQTitleView : public ui::View {
 public:
  enum ImagePosition { ImageLeft = 0, ImageRight = 1, ImageTop = 2, ImageOnly = 3 };

  explicit ZQTitleView(QObject* parent = nullptr);
  explicit ZQTitleView(const QRectF& frame, QObject* parent = nullptr);
  ~ZQTitleView() override;

  QString text() const { return m_text; }
  // Stores and shows the text, and measures it on one line in the label's font.
  void setText(const QString& text);
  QFont font() const { return m_font; }
  void setFont(const QFont& font);
  QColor textColor() const { return m_textColor; }
  void setTextColor(const QColor& color);
  double currentTransformSx() const { return m_currentTransformSx; }
  // Draws the title at `scale` on both axes (about its centre).
  void setCurrentTransformSx(double scale);
  int imagePosition() const { return m_imagePosition; }
  void setImagePosition(int position) { m_imagePosition = position; }
  ui::Image normalImage() const { return m_normalImage; }
  void setNormalImage(const ui::Image& image);
  ui::Image selectedImage() const { return m_selectedImage; }
  void setSelectedImage(const ui::Image& image);
  bool selected() const { return m_selected; }
  void setSelected(bool selected);

  QSizeF titleSize() const { return m_titleSize; }
  double imageWidth() const { return m_imageWidth; }
  double imageHeight() const { return m_imageHeight; }
  bool isShowImage() const { return m_isShowImage; }
  // The width the content needs: image and text side by side, the image alone, or the text.
  double titleViewWidth() const;
  // Lays out image and text inside a centred content view by the image position.
  void adjustSubviewFrame();

  ui::ImageView* imageView();
  ui::Label* label();
  ui::View* contentView();

  void layoutSubviews() override;

 private:
  QString m_text;
  QFont m_font;
  QColor m_textColor;
  QSizeF m_titleSize;
  double m_imageWidth = 0, m_imageHeight = 0;
  bool m_isShowImage = false;
  bool m_selected = false;
  double m_currentTransformSx = 1;
  int m_imagePosition = ImageLeft;
  ui::Image m_normalImage, m_selectedImage;
  ui::ImageView* m_imageView = nullptr;
  ui::Label* m_label = nullptr;
  ui::View* m_contentView = nullptr;
};

}  // namespace zq
