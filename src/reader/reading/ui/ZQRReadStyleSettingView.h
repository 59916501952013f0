#pragma once
// The reading screen's style panel: the text size down and up (each disabled at its
// bound) around the size in use, the five skins, night, and the open book's automatic
// purchase. It reports the user's choices and shows the state it is given; its look comes
// from the reader appearance table at `setupAppearance`.
#include <QList>
#include <functional>

#include "platform/ui/View.h"

namespace zq::ui {
class Button;
class Label;
class Switch;
}  // namespace zq::ui

namespace zq {

class ZQRReadStyleSettingView : public ui::View {
 public:
  static constexpr double kHeight = 196;
  explicit ZQRReadStyleSettingView(const QRectF& frame = QRectF(), QObject* parent = nullptr);

  // The size in use and whether it may go down or up.
  void setTextSize(qint64 size, bool canDecrease, bool canIncrease);
  void setAutoBuy(bool on);
  void setupAppearance();
  void layoutSubviews() override;

  std::function<void(qint64 delta)> onTextSize;
  std::function<void(qint64 index)> onSkin;
  std::function<void()> onNight;
  std::function<void(bool on)> onAutoBuy;

  ui::Button* smallerButton() const { return m_smaller; }
  ui::Button* biggerButton() const { return m_bigger; }
  ui::Label* sizeLabel() const { return m_size; }
  const QList<ui::Button*>& skinButtons() const { return m_skins; }
  ui::Switch* nightSwitch() const { return m_night; }
  ui::Switch* autoBuySwitch() const { return m_autoBuy; }

 private:
  QList<ui::Label*> m_titles;
  ui::Button* m_smaller = nullptr;
  ui::Button* m_bigger = nullptr;
  ui::Label* m_size = nullptr;
  QList<ui::Button*> m_skins;
  ui::Switch* m_night = nullptr;
  ui::Switch* m_autoBuy = nullptr;
};

}  // namespace zq
