/*
 * Adds an editable value field to a settings row and passes its editing events on to the row's
 * delegate. Ending an edit, by Return or by losing the focus, leads to the same delegate call,
 * which is where the owner reads the text.
 */
#include "account/ui/profile/ZQPersonalViewCell.h"

#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kValueFont = style::kCalloutFontSize;
}  // namespace

ZQPersonalViewCell::ZQPersonalViewCell(Style style, const QString& reuseIdentifier, qint64 type, QObject* parent)
    : ZQSettingCell(style, reuseIdentifier, type, parent) {
  // Other types keep m_field null, so the methods below test it before use.
  if (type != 0) return;
  m_field = new ui::TextField;
  m_field->setBackgroundColor(style::kClear);
  m_field->setTextAlignment(ui::TextAlignment::Right);
  m_field->setFont(ui::TextMetrics::shared().font(kValueFont));
  m_field->setTextColor(style::kTextGrey);
  m_field->setClearButtonMode(ui::TextField::ViewMode::WhileEditing);
  m_field->setReturnKeyType(ui::TextField::ReturnKey::Done);
  m_field->setDelegate(this, this);
  contentView()->addSubview(m_field);
}

void ZQPersonalViewCell::configureCellWithTitle(const QString& title, const QString& subTitle) {
  ZQSettingCell::configureCellWithTitle(title);
  if (m_field) m_field->setText(subTitle);
}

void ZQPersonalViewCell::layoutSubviews() {
  ZQSettingCell::layoutSubviews();
  if (!m_field) return;
  const QRectF b = contentView()->bounds();
  // With a content width of 375 the field starts at 375 - 36 - 164 = 175 and ends at 339, leaving
  // 36 free at the right.
  m_field->setFrame(QRectF(b.width() - kFieldRightGap - kFieldWidth, 0, kFieldWidth, b.height()));
}

void ZQPersonalViewCell::textFieldDidBeginEditing(ui::TextField*) {
  // The delegate is held weakly and may be null, in which case the event is dropped.
  if (ZQPersonalViewCellDelegate* d = m_delegate.get()) d->personalViewCellDidBeginEdit(this);
}

void ZQPersonalViewCell::textFieldDidEndEditing(ui::TextField*) {
  if (ZQPersonalViewCellDelegate* d = m_delegate.get()) d->personalViewCellDidEndEdit(this);
}

bool ZQPersonalViewCell::textFieldShouldReturn(ui::TextField* field) {
  // Giving up the focus ends the edit, so Return also reaches textFieldDidEndEditing.
  field->resignFirstResponder();
  return true;
}

}  // namespace zq
