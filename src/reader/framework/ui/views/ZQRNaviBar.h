#pragma once
// The top bar of the reading screen: a plain view 64 points high with a back button on
// the left, the book's title in the middle, a "more" button on the right and, left of it,
// the app's now-playing item (put in by the host). Its content sits 10 points below the
// bar's vertical centre, in the 44 points under the status bar. It takes its day or night
// look from the reader appearance table when the host calls `setupAppearance` (it does
// not observe the table) and reports taps through its two commands; with no command set
// a tap does nothing.
//
// The title is 185 points wide (195 on large screens) while the now-playing item counts as
// hidden and 20 less while it shows: `hidePlayingBarItem` moves the width constraint's
// constant by 20 only when the flag changes. The bar never hides the item itself.
#include <memory>

#include "platform/ui/View.h"

namespace zq::ui {
class Button;
class Label;
class LayoutConstraint;
}  // namespace zq::ui

namespace zq {

class ZQRCommand;

class ZQRNaviBar : public ui::View {
 public:
  static constexpr double kHeight = 64;

  explicit ZQRNaviBar(const QRectF& frame = QRectF(), QObject* parent = nullptr);

  ui::Button* backButton() const { return m_backButton; }
  ui::Label* titleLabel() const { return m_titleLabel; }
  ui::Button* moreButton() const { return m_moreButton; }
  const std::shared_ptr<ZQRCommand>& didClickedBackCommand() const { return m_didClickedBackCommand; }
  void setDidClickedBackCommand(std::shared_ptr<ZQRCommand> command) { m_didClickedBackCommand = std::move(command); }
  const std::shared_ptr<ZQRCommand>& didClickeMoreCommand() const { return m_didClickeMoreCommand; }
  void setDidClickeMoreCommand(std::shared_ptr<ZQRCommand> command) { m_didClickeMoreCommand = std::move(command); }
  const std::shared_ptr<ui::LayoutConstraint>& titleWidthConstraint() const { return m_titleWidthConstraint; }
  bool playingButtonHidden() const { return m_playingButtonHidden; }

  // The main screen's width by 64.
  QSizeF intrinsicContentSize() const override;

  void setupAppearance();
  // Adds the host's now-playing item: 44 × 48, centred with the more button, its right
  // edge on the more button's left edge (5 points over it on small screens).
  void addPlayintBarItem(ui::View* item);
  void hidePlayingBarItem(bool hide);

 private:
  void createContentView();

  ui::Button* m_backButton = nullptr;
  ui::Label* m_titleLabel = nullptr;
  ui::Button* m_moreButton = nullptr;
  std::shared_ptr<ZQRCommand> m_didClickedBackCommand;
  std::shared_ptr<ZQRCommand> m_didClickeMoreCommand;
  std::shared_ptr<ui::LayoutConstraint> m_titleWidthConstraint;
  bool m_playingButtonHidden = true;
};

}  // namespace zq
