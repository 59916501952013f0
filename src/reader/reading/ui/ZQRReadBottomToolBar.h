#pragma once
// The reading screen's bottom tool bar: catalogue, night (day while night shows), style,
// comment and the purse, each an icon over a 12-point title, with a hairline on top. It
// takes its look from the reader appearance table when `setupAppearance` is called.
#include <QList>
#include <functional>

#include "platform/ui/View.h"

namespace zq::ui {
class Button;
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQRReadBottomToolBar : public ui::View {
 public:
  enum Item { Catalogue = 0, Night = 1, Style = 2, Comment = 3, Purse = 4 };
  static constexpr double kHeight = 56;
  explicit ZQRReadBottomToolBar(const QRectF& frame = QRectF(), QObject* parent = nullptr);

  ui::Button* itemButton(Item item) const { return m_buttons.value(item); }
  ui::Label* itemTitle(Item item) const { return m_titles.value(item); }
  std::function<void(Item)> onItem;
  void togglePurseItemEnable(bool enabled);
  void setupAppearance();
  void layoutSubviews() override;

 private:
  QList<ui::Button*> m_buttons;
  QList<ui::ImageView*> m_icons;
  QList<ui::Label*> m_titles;
  ui::View* m_line = nullptr;
};

}  // namespace zq
