/*
 * Lays out one form row and passes its field and button events on to a delegate. The row sends
 * itself with each event, so one delegate can serve several rows and tell them apart by index. It
 * stores nothing about the text being edited; the delegate reads that from the field.
 */
#include "account/ui/security/ZQPasswordProtectSectionView.h"

#include "account/ui/security/ZQSecurityArt.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

#include <QPointer>

namespace zq {

ZQPasswordProtectSectionView::ZQPasswordProtectSectionView(const QRectF& frame, QObject* parent)
    : ui::View(frame, parent) {
  registerSecurityArt();
  const double h = frame.height();
  const double screenW = Device::profile().width;
  m_title = new ui::Label;
  m_title->setFrame(QRectF(15, 0, 80, h));
  m_title->setBackgroundColor(style::kClear);
  m_title->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  m_title->setTextColor(style::kTextGrey);
  addSubview(m_title);

  m_field = new ui::TextField;
  // The field and button are placed by the screen width, while the bottom line uses the frame's.
  // On a screen 320 wide the field covers 100 to 280 and the button the last 40.
  m_field->setFrame(QRectF(100, 0, screenW - 140, h));
  m_field->setBorderStyle(ui::TextField::BorderStyle::None);
  m_field->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  m_field->setTextColor(blackTextColor());
  m_field->setClearButtonMode(ui::TextField::ViewMode::WhileEditing);
  m_field->setReturnKeyType(ui::TextField::ReturnKey::Done);
  m_field->setBackgroundColor(style::kClear);
  m_field->setDelegate(this, this);
  addSubview(m_field);

  m_round = new ui::Button(ui::Button::Type::Custom);
  m_round->setFrame(QRectF(screenW - 40, 0, 40, h));
  m_round->setImage(ui::ImageStore::named(QStringLiteral("pack_button")));
  QPointer<ZQPasswordProtectSectionView> self(this);
  m_round->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self) self->didOpenCellClick();
  });
  addSubview(m_round);

  m_line = new ui::View;
  m_line->setFrame(QRectF(0, h - 0.5, frame.width(), 0.5));
  m_line->setBackgroundColor(style::kLine);
  addSubview(m_line);
}

void ZQPasswordProtectSectionView::didOpenCellClick() {
  // The delegate is held weakly and may be null, in which case the event is dropped. The editing
  // callbacks below do the same.
  if (auto* d = m_delegate.get()) d->openAndCloseSection(this);
}

void ZQPasswordProtectSectionView::adjustBottomLine() {
  QRectF f = m_line->frame();
  // moveLeft() shifts without resizing, so a line from 0 to 320 then runs from 15 to 335. The
  // position is absolute, so a second call changes nothing.
  f.moveLeft(15);
  m_line->setFrame(f);
}

bool ZQPasswordProtectSectionView::textFieldShouldReturn(ui::TextField* field) {
  // Giving up the keyboard ends editing, so the Done key also leads to textFieldDidEndEditing and
  // lets the delegate pick up the text.
  field->resignFirstResponder();
  return true;
}

void ZQPasswordProtectSectionView::textFieldDidBeginEditing(ui::TextField*) {
  if (auto* d = m_delegate.get()) d->didBeginEditTextFieldinSection(this);
}

void ZQPasswordProtectSectionView::textFieldDidEndEditing(ui::TextField*) {
  if (auto* d = m_delegate.get()) d->didEndEditTextFieldinSection(this);
}

}  // namespace zq
