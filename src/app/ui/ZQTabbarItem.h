#pragma once
// One tab of the custom tab bar: an icon, a title and a red badge dot, over a hot area
// that takes the taps and reports the item's tag (the tab index).
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

#include <functional>

namespace zq::ui {
class Button;
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQTabbarItem : public ui::View {
  Q_OBJECT
 public:
  ZQTabbarItem(const QRectF& frame, const ui::Image& normalImage, const ui::Image& highlightImage,
               const QString& title, QObject* parent = nullptr);

  bool selected() const { return m_selected; }
  void setSelected(bool selected);
  void showBadge(bool show);
  bool isBadgeShown() const;
  void setItemTapBlock(std::function<void(int tag)> block) { m_itemTapBlock = std::move(block); }

  ui::Image normalImage() const { return m_normalImage; }
  ui::Image highlightImage() const { return m_highlightImage; }
  ui::Button* hotArea() const { return m_hotArea; }
  ui::ImageView* itemBg() const { return m_itemBg; }
  ui::Label* itemLabel() const { return m_itemLabel; }
  ui::View* badge() const { return m_badge; }

  // Spoken feedback: the title, whether it has news, and its place among the five.
  bool isAccessibilityElement() const override { return true; }
  QString accessibilityLabel() const override;
  QString accessibilityValue() const override;
  ui::AccessibilityTraits accessibilityTraits() const override;

 private:
  ui::Image m_normalImage, m_highlightImage;
  ui::Button* m_hotArea = nullptr;
  ui::ImageView* m_itemBg = nullptr;
  ui::Label* m_itemLabel = nullptr;
  ui::View* m_badge = nullptr;
  bool m_selected = false;
  std::function<void(int)> m_itemTapBlock;
};

}  // namespace zq
