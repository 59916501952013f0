/*
 * Splits a row into two tagged buttons and routes their touches to four handlers. A completed tap
 * goes through onButtonClicked to the delegate with the data of the tapped half, while the other
 * handlers only change the background. Frames given in the constructor are provisional:
 * layoutSubviews recomputes them from the content view's bounds.
 */
#include "widgets/ui/rows/ZQBaseTableViewCell.h"

#include "base/ImageAddition.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQWidgetStyle.h"

namespace zq {

namespace {
constexpr double kButtonHeight = 62.5;
constexpr double kLine = 0.5;
}  // namespace

ZQBaseTableViewCell::ZQBaseTableViewCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : TableViewCell(style, reuseIdentifier, parent) {
  const double w = bounds().width();
  m_leftButton = makeButton(kLeftButtonTag);
  m_rightButton = makeButton(kRightButtonTag);
  m_leftButton->setFrame(QRectF(0, 0, w / 2, kButtonHeight));
  m_rightButton->setFrame(QRectF(w / 2, 0, w / 2, kButtonHeight));

  m_separatorMidLine = new ui::View(QRectF(w / 2, 0, kLine, kButtonHeight));
  m_separatorBottomLine = new ui::View;
  m_separatorTopLine = new ui::View;
  for (ui::View* line : {m_separatorMidLine, m_separatorBottomLine, m_separatorTopLine}) {
    line->setBackgroundColor(style::kLine);
    addSubview(line);  // on the cell, above the content view
  }
  setClipsToBounds(true);
}

ZQBaseTableViewCell::~ZQBaseTableViewCell() {
  // A top line taken off by showTopSeparatorLine has no superview to delete it, so the cell does.
  // While it is on a view, deleting it here is left out.
  if (m_separatorTopLine && !m_separatorTopLine->superview()) delete m_separatorTopLine;
}

ui::Button* ZQBaseTableViewCell::makeButton(int tag) {
  auto* button = new ui::Button(ui::Button::Type::Custom);
  button->setExclusiveTouch(true);
  button->setTag(tag);
  button->setBackgroundImage(zq_createImageWithColor(style::widgets::kPressedCell), ui::StateHighlighted);
  // Wraps a member function in a callable that takes the general control type. The cast holds
  // because these handlers are registered on this button alone.
  auto handler = [this](void (ZQBaseTableViewCell::*method)(ui::Button*)) {
    return [this, method](ui::Control* sender) { (this->*method)(static_cast<ui::Button*>(sender)); };
  };
  button->addTarget(this, ui::TouchUpInside, handler(&ZQBaseTableViewCell::onButtonClicked));
  button->addTarget(this, ui::TouchDown, handler(&ZQBaseTableViewCell::touchDownButton));
  button->addTarget(this, ui::TouchUpOutside, handler(&ZQBaseTableViewCell::touchOutsideButton));
  button->addTarget(this, ui::TouchCancel, handler(&ZQBaseTableViewCell::touchCancelButton));
  contentView()->addSubview(button);
  button->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kCalloutFontSize));
  button->setTitleColor(style::kCellTitleBrown, ui::StateNormal);
  return button;
}

void ZQBaseTableViewCell::showTopSeparatorLine(bool show) {
  if (show) {
    // Adds the line only when it is not already on this cell, so repeated calls change nothing.
    if (m_separatorTopLine->superview() != this) addSubview(m_separatorTopLine);
  } else {
    // The view is detached but kept, because layoutSubviews goes on setting its frame and a later
    // call may put it back.
    m_separatorTopLine->removeFromSuperview();
  }
}

void ZQBaseTableViewCell::onButtonClicked(ui::Button* button) {
  auto* delegate = m_delegate.get();
  if (!delegate) return;
  // Any tag other than the left one selects the right half's data, so the tags must stay as
  // makeButton set them.
  delegate->onButtonInCellClicked(button, button->tag() == kLeftButtonTag ? m_leftButtonData : m_rightButtonData);
}

void ZQBaseTableViewCell::touchDownButton(ui::Button* button) {
  // Without a title the highlighted image from makeButton is cleared, so an empty half does not
  // react visibly. With a title the colour goes into the normal state, which is why it outlasts
  // the touch until a handler clears it.
  if (button->currentTitle().isEmpty())
    button->setBackgroundImage(ui::Image(), ui::StateHighlighted);
  else
    button->setBackgroundImage(zq_createImageWithColor(style::widgets::kPressedCell), ui::StateNormal);
}

void ZQBaseTableViewCell::touchOutsideButton(ui::Button* button) {
  // Undoes the normal-state image set at touch-down.
  button->setBackgroundImage(ui::Image(), ui::StateNormal);
}

void ZQBaseTableViewCell::touchCancelButton(ui::Button* button) {
  button->setBackgroundImage(ui::Image(), ui::StateNormal);
}

void ZQBaseTableViewCell::setFrame(const QRectF& frame) {
  // Both follow the cell's size in its own coordinates: given the frame itself (the row's
  // place in the table) they lay below the cell's clip on every row but the first.
  const QRectF own(QPointF(0, 0), frame.size());
  // The content view is resized before the base class sees the new frame. For a row at y 125 and
  // 62.5 high it gets y 0 and the same height.
  contentView()->setFrame(own);
  if (backgroundView()) backgroundView()->setFrame(own);
  TableViewCell::setFrame(frame);
}

void ZQBaseTableViewCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  // Read after the base layout, so the halves follow whatever size that pass left the content
  // view.
  const double w = contentView()->bounds().width(), h = contentView()->bounds().height();
  m_separatorBottomLine->setFrame(QRectF(0, h - 1, w, kLine));
  m_separatorTopLine->setFrame(QRectF(0, 0, w, kLine));
  m_leftButton->setFrame(QRectF(0, 0, w / 2, h));
  m_rightButton->setFrame(QRectF(w / 2, 0, w / 2, h));
  // Starts exactly where the right half does: at 160 in a 320-point row.
  m_separatorMidLine->setFrame(QRectF(w / 2, 0, kLine, h));
}

}  // namespace zq
