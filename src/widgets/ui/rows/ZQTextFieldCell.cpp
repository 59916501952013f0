/*
 * Builds a form row whose card and four lines are made hidden up front, so later calls only show
 * or hide them. The line frames come from placeLines, run at construction and again in
 * layoutSubviews. The row stands between the field and its owner, turning the field's events into
 * the owner's callbacks when a delegate is set.
 */
#include "widgets/ui/rows/ZQTextFieldCell.h"

#include "platform/foundation/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kCardRadius = 3.5;
constexpr double kPartIndent = 15;
constexpr double kFontSize = style::kBodyFontSize;
constexpr double kCaptionWidth = 75, kCaptionHeight = 44;

ui::View* makeLine(ui::View* parent) {
  auto* line = new ui::View;
  line->setBackgroundColor(ZQTextFieldCell::lineColor());
  line->setHidden(true);
  parent->addSubview(line);
  return line;
}
}  // namespace

ZQTextFieldCell::ZQTextFieldCell(Style style, const QString& reuseIdentifier, double width, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  // A new row's own size: the content view fills it until the table lays it out.
  const QRectF row = bounds();
  const double contentWidth = row.width(), contentHeight = row.height();
  const DeviceProfile& device = Device::profile();

  // Half a point shorter than the row, so the strip of the bottom hairline stays uncovered: 43.5
  // points in a 44-point row.
  m_card = new ui::View(QRectF(0, 0, width, row.height() - 0.5));
  m_card->setBackgroundColor(style::kWhite);
  m_card->layer().setCornerRadius(kCardRadius);
  m_card->setHidden(true);
  contentView()->addSubview(m_card);

  const double x = Device::compareSystemVersion(QStringLiteral("7.0")) < 0 ? 10 : 15;
  m_field = new ui::TextField;
  // For a 320-point row on a 375-point device this is 272 + 55 = 327 points; the second term adds
  // what the screen has beyond 320.
  m_field->setFrame(QRectF(x, 0, contentWidth * 0.85 + (device.width - 320), contentHeight));
  m_field->setFont(ui::TextMetrics::shared().font(kFontSize));
  m_field->setBorderStyle(ui::TextField::BorderStyle::None);
  m_field->setDelegate(this, this);
  m_field->setClearButtonMode(ui::TextField::ViewMode::WhileEditing);
  m_field->setContentVerticalAlignment(ui::ContentVerticalAlignment::Center);
  m_field->setReturnKeyType(ui::TextField::ReturnKey::Done);
  // On a tablet the field is a child of the cell itself, not of the content view.
  if (device.isTablet()) addSubview(m_field);
  else contentView()->addSubview(m_field);

  m_topWhole = makeLine(contentView());
  m_topPart = makeLine(contentView());
  m_bottomWhole = makeLine(contentView());
  m_bottomPart = makeLine(contentView());
  placeLines();
}

// Part lines start 15 points in and still end at the right edge: 305 wide in a 320-point row.
void ZQTextFieldCell::placeLines() {
  const QRectF row = frame();
  const double bottom = row.height() - kLineHeight;
  m_topWhole->setFrame(QRectF(0, 0, row.width(), kLineHeight));
  m_topPart->setFrame(QRectF(kPartIndent, 0, row.width() - kPartIndent, kLineHeight));
  m_bottomWhole->setFrame(QRectF(0, bottom, row.width(), kLineHeight));
  m_bottomPart->setFrame(QRectF(kPartIndent, bottom, row.width() - kPartIndent, kLineHeight));
}

void ZQTextFieldCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  // The frame may differ from the one the constructor saw, so the lines are measured again.
  placeLines();
}

void ZQTextFieldCell::setLeftViewString(const QString& text) {
  m_leftViewString = text;
  auto* caption = new ui::Label(text);
  caption->setFrame(QRectF(0, 0, kCaptionWidth, kCaptionHeight));
  caption->setTextColor(grayTextColor_878787());
  caption->setFont(ui::TextMetrics::shared().font(kFontSize));
  m_field->setLeftView(caption);  // a field's left view always shows
  // The placeholder the screen set stays in the field's 15-pt font, in a lighter grey.
  m_field->setPlaceholderColor(grayTextColor_ababab());
}

void ZQTextFieldCell::setHasRadiusCorner(bool on) {
  m_hasRadiusCorner = on;
  m_card->setHidden(!on);
  // The cell turns clear so that the card's rounded corners show what lies behind the row; without
  // the card it takes the content view's colour.
  setBackgroundColor(on ? style::kClear : contentView()->backgroundColor());
}

void ZQTextFieldCell::setTextInputEnable(bool on) {
  m_textInputEnable = on;
  m_field->setHidden(!on);
}

void ZQTextFieldCell::cleanLines() {
  for (ui::View* line : {m_topWhole, m_topPart, m_bottomWhole, m_bottomPart}) line->setHidden(true);
}

void ZQTextFieldCell::textFieldDidBeginEditing(ui::TextField*) {
  if (auto* d = delegate()) d->cellTextFieldDidBeginEditting(this);
}

void ZQTextFieldCell::textFieldDidEndEditing(ui::TextField*) {
  if (auto* d = delegate()) d->cellTextFieldDidFinishEditting(this);
}

// With the Done key the field gives up focus and the owner gets no return callback; with another
// key the owner is called and decides what happens to the focus.
bool ZQTextFieldCell::textFieldShouldReturn(ui::TextField* field) {
  if (field->returnKeyType() == ui::TextField::ReturnKey::Done) {
    field->resignFirstResponder();
  } else if (auto* d = delegate()) {
    d->cellTextFieldShoudReturn(this);
  }
  return true;
}

}  // namespace zq
