#pragma once
// The custom tab bar drawn in place of the hidden system one: a background, the four tab
// items ("听吧", "我的", then the play button's slot, "发现", "帐号"), a raised round
// background in the middle and, on it, the now-playing button. Taps are reported through
// the selection and play-button callbacks; the bar knows nothing of the screens.
#include "platform/ui/View.h"

#include <QStringList>
#include <functional>

namespace zq::ui {
class ImageView;
}  // namespace zq::ui

namespace zq {

class ZQTabbarItem;
class ZQTabbarPlayItem;

class ZQTabbar : public ui::View {
 public:
  explicit ZQTabbar(const QRectF& frame, QObject* parent = nullptr);

  int selectedIndex() const { return m_selectedIndex; }
  // Marks the item with that tag selected, then tells the selection callback (again for
  // the selected tab).
  void setSelectedIndex(int index);
  void showBadgeWithItemIndex(int index);
  void hideBadgeWithItemIndex(int index);
  // The play button's state (the cover turns while playing).
  bool isPlaying() const;
  void setIsPlaying(bool playing);
  // Loads the cover into the play button, round; the placeholder stays round on failure.
  void setRoateCoverWithURL(const QString& url);

  void setSelectedBlock(std::function<void(int index)> block) { m_selectedBlock = std::move(block); }
  // Handed to the play button; the bar does not keep it.
  void setPlayItemTapBlock(std::function<void()> block);

  ui::ImageView* bg() const { return m_bg; }
  ui::ImageView* playBg() const { return m_playBg; }
  ZQTabbarPlayItem* playItem() const { return m_playItem; }
  ZQTabbarItem* itemAt(int index) const;
  QStringList titles() const { return m_titles; }

  bool isAccessibilityElement() const override { return false; }

 private:
  void setupBackground();
  void createTabItem();

  QStringList m_normalImages, m_selectedImages, m_titles;
  ui::ImageView* m_bg = nullptr;
  ui::ImageView* m_playBg = nullptr;
  ZQTabbarPlayItem* m_playItem = nullptr;
  int m_selectedIndex = 0;
  std::function<void(int)> m_selectedBlock;
};

}  // namespace zq
