/*
 * Places three buttons on a bar under a thin top line and reports taps through one stored
 * callback. The constructor builds the buttons with makeButton and ends by disabling delete and
 * move, so the screen has to call setTouchEnable(true) once they may be used. styleButton keeps a
 * button's enabled state and its colours in step.
 */
#include "social/ui/collections/ZQListenCollectionDetailEditingBar.h"

#include <QPointer>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
}  // namespace

ZQListenCollectionDetailEditingBar::ZQListenCollectionDetailEditingBar(const QRectF& frame, QObject* parent)
    : ui::View(frame, parent) {
  const double b = frame.width();
  auto* top = new ui::View(QRectF(0, 0, b, 1));
  top->setBackgroundColor(style::kEditingBarLine);
  addSubview(top);
  m_delete = makeButton(DeleteTag, QStringLiteral("删除"), QRectF(15, 10, 103, 34));
  // Delete takes 15 to 118 and move 133 to 236. Done is placed from the right edge instead: 316 to
  // 360 on a bar 375 wide.
  m_move = makeButton(MoveTag, QStringLiteral("移动"), QRectF(m_delete->frame().right() + 15, 10, 103, 34));
  m_done = makeButton(DoneTag, QStringLiteral("完成"), QRectF(b - 44 - 15, 10, 44, 34));
  m_done->setBackgroundColor(style::kOrange);
  m_done->setTitleColor(style::kWhite);
  // Has to follow the creation of the buttons, because it uses m_delete and m_move.
  setTouchEnable(false);
}

ui::Button* ZQListenCollectionDetailEditingBar::makeButton(int tag, const QString& title, const QRectF& frame) {
  auto* button = new ui::Button(ui::Button::Type::Custom);
  button->setTag(tag);
  button->setFrame(frame);
  button->setTitle(title);
  button->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  button->layer().setCornerRadius(4);
  QPointer<ZQListenCollectionDetailEditingBar> self(this);
  button->addTarget(this, ui::TouchUpInside, [self, button](ui::Control*) {
    // Does nothing when the bar is gone or no callback is set.
    if (self && self->m_editBlk) self->m_editBlk(button->tag());
  });
  addSubview(button);
  return button;
}

void ZQListenCollectionDetailEditingBar::styleButton(ui::Button* button, bool enabled) {
  button->setEnabled(enabled);
  button->layer().setBorderWidth(1);
  button->setBackgroundColor(enabled ? style::kOrange : style::kPageBackground);
  button->layer().setBorderColor(enabled ? style::kOrange : style::kDisabledBorder);
  const QColor title = enabled ? style::kWhite : style::kTextGrey102;
  button->setTitleColor(title, ui::StateNormal);
  // The title colour is set for both states, so the text matches the background chosen above
  // whichever state the button draws.
  button->setTitleColor(title, ui::StateDisabled);
}

void ZQListenCollectionDetailEditingBar::setTouchEnable(bool enable) {
  m_touchEnable = enable;
  styleButton(m_delete, enable);
  styleButton(m_move, enable);
}

}  // namespace zq
