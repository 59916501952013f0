#pragma once
// The top bar of the full-screen player: a slide-down button that closes the player, the
// name of the book or programme with the playing chapter's title scrolling below it, and
// share and "more" buttons on the right. The bar only lays out and takes texts; its owner
// attaches the actions and enables or disables share and more.
#include "platform/ui/View.h"

namespace zq::ui {
class Button;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQScrollTitle;

class ZQPlayNaviBar : public ui::View {
 public:
  explicit ZQPlayNaviBar(const QRectF& frame = QRectF(), QObject* parent = nullptr);

  // A long title takes two lines where the screen allows it, and ends with "…" when it
  // needs more than the lines it has.
  void setupTitle(const QString& title);
  // The subtitle restarts its scrolling (only a text wider than it moves).
  void setupSubtitle(const QString& subtitle);

  ui::Button* backButton() const { return m_backButton; }
  ui::Button* share() const { return m_share; }
  ui::Button* more() const { return m_more; }
  ui::Label* titleLabel() const { return m_titleLabel; }
  ZQScrollTitle* subTitleLabel() const { return m_subTitleLabel; }

 private:
  ui::Button* m_backButton = nullptr;
  ui::Button* m_share = nullptr;
  ui::Button* m_more = nullptr;
  ui::Label* m_titleLabel = nullptr;
  ZQScrollTitle* m_subTitleLabel = nullptr;
  bool m_twoLineTitle = false;
};

}  // namespace zq
