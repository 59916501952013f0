#pragma once
// A button: per-state title, attributed title, title colour, image and background;
// content, title and image insets; image dimming when highlighted or disabled.
// States fall back: highlighted, selected and disabled to normal; selected+highlighted
// to selected, then normal.
//
// Layout: the content rect is the bounds minus the content insets. The image (at its
// point size) and a one-line title sit side by side, centred as a group (or aligned by
// the content alignment), each centred vertically. Then each rect moves by half its
// inset differences ((left − right) / 2, (top − bottom) / 2); the title's width is
// limited to the content width less the image and its own side insets.
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"

#include <map>
#include <optional>

namespace zq::ui {

class Label;
class ImageView;
class AttributedString;

class Button : public Control {
  Q_OBJECT
 public:
  enum class Type { Custom, System };
  explicit Button(Type type = Type::Custom, QObject* parent = nullptr);

  Type buttonType() const { return m_type; }

  void setTitle(const QString& title, ControlStates state = StateNormal);
  QString titleForState(ControlStates state) const;
  void setAttributedTitle(const AttributedString& title, ControlStates state = StateNormal);
  void setTitleColor(const QColor& color, ControlStates state = StateNormal);
  QColor titleColorForState(ControlStates state) const;
  void setImage(const Image& image, ControlStates state = StateNormal);
  Image imageForState(ControlStates state) const;
  void setBackgroundImage(const Image& image, ControlStates state = StateNormal);
  Image backgroundImageForState(ControlStates state) const;

  QString currentTitle() const { return titleForState(state()); }
  Image currentImage() const { return imageForState(state()); }

  Label* titleLabel() const { return m_titleLabel; }
  ImageView* imageView() const { return m_imageView; }

  EdgeInsets contentEdgeInsets() const { return m_contentInsets; }
  void setContentEdgeInsets(const EdgeInsets& insets);
  EdgeInsets titleEdgeInsets() const { return m_titleInsets; }
  void setTitleEdgeInsets(const EdgeInsets& insets);
  EdgeInsets imageEdgeInsets() const { return m_imageInsets; }
  void setImageEdgeInsets(const EdgeInsets& insets);
  bool adjustsImageWhenHighlighted() const { return m_dimWhenHighlighted; }
  void setAdjustsImageWhenHighlighted(bool on) { m_dimWhenHighlighted = on; }
  bool adjustsImageWhenDisabled() const { return m_dimWhenDisabled; }
  void setAdjustsImageWhenDisabled(bool on) { m_dimWhenDisabled = on; }

  // Overridable geometry.
  virtual QRectF backgroundRectForBounds(const QRectF& bounds) const;
  virtual QRectF contentRectForBounds(const QRectF& bounds) const;
  virtual QRectF titleRectForContentRect(const QRectF& contentRect) const;
  virtual QRectF imageRectForContentRect(const QRectF& contentRect) const;

  QSizeF intrinsicContentSize() const override;
  QSizeF sizeThatFits(const QSizeF& size) const override;
  void layoutSubviews() override;
  void drawRect(QPainter& painter, const QRectF& rect) override;

  bool isAccessibilityElement() const override;
  QString accessibilityLabel() const override;
  AccessibilityTraits accessibilityTraits() const override;
  QString visibleText() const override { return currentTitle(); }

 protected:
  void stateDidChange() override;

 private:
  template <typename T>
  std::optional<T> lookup(const std::map<ControlStates, T>& m, ControlStates s) const;
  QSizeF titleSize() const;
  void applyState();

  Type m_type;
  Label* m_titleLabel = nullptr;
  ImageView* m_imageView = nullptr;
  std::map<ControlStates, QString> m_titles;
  std::map<ControlStates, std::shared_ptr<AttributedString>> m_attributedTitles;
  std::map<ControlStates, QColor> m_titleColors;
  QSizeF m_shownBackgroundSize;  // of the background picture the state shows
  std::map<ControlStates, Image> m_images;
  std::map<ControlStates, Image> m_backgrounds;
  EdgeInsets m_contentInsets, m_titleInsets, m_imageInsets;
  bool m_dimWhenHighlighted = true;
  bool m_dimWhenDisabled = true;
};

}  // namespace zq::ui
