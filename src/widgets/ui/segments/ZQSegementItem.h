#pragma once
// The items of the two-item segment: a title (ZQSegementItem) or an 18-point icon and a
// title (ZQSegmentImageItem), centred as a group, in a normal or a highlighted colour.
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

#include <QPointer>
#include <functional>

namespace zq::ui {
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQSegementItem : public ui::View {
 public:
  explicit ZQSegementItem(QObject* parent = nullptr);

  // A new item with a zero frame.
  static ZQSegementItem* segementItem();

  ui::View* contentView() const { return m_contentView; }
  ui::Label* titleLabel() const { return m_titleLabel; }
  bool highlight() const { return m_highlight; }
  virtual void setHighlight(bool highlight);
  QColor normalColor() const { return m_normalColor; }
  void setNormalColor(const QColor& color) { m_normalColor = color; }
  QColor hightlightColor() const { return m_highlightColor; }
  void setHightlightColor(const QColor& color) { m_highlightColor = color; }
  // Kept for the owner; the item never calls them.
  QObject* target() const { return m_target; }
  void setTarget(QObject* target) { m_target = target; }
  std::function<void()> action() const { return m_action; }
  void setAction(std::function<void()> action) { m_action = std::move(action); }

  void layoutSubviews() override;

 protected:
  double titleWidth() const;
  ui::View* m_contentView = nullptr;
  ui::Label* m_titleLabel = nullptr;

 private:
  bool m_highlight = false;
  QColor m_normalColor;
  QColor m_highlightColor;
  QPointer<QObject> m_target;
  std::function<void()> m_action;
};

class ZQSegmentImageItem : public ZQSegementItem {
  Q_OBJECT
 public:
  explicit ZQSegmentImageItem(QObject* parent = nullptr);

  static ZQSegmentImageItem* segementItem();

  ui::ImageView* imageView() const { return m_imageView; }
  ui::Image normalImage() const { return m_normalImage; }
  void setNormalImage(const ui::Image& image) { m_normalImage = image; }
  ui::Image selectImage() const { return m_selectImage; }
  void setSelectImage(const ui::Image& image) { m_selectImage = image; }
  void setHighlight(bool highlight) override;
  void layoutSubviews() override;

 private:
  ui::ImageView* m_imageView = nullptr;
  ui::Image m_normalImage, m_selectImage;
};

}  // namespace zq
