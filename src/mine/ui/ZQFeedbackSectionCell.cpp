/*
 * Builds and drives a row in which two check marks exclude each other: one for the whole item, one
 * for a chapter whose number is typed beside it. Taps on the marks, the start of editing and calls
 * to setSelectIndex all end in m_selectIndex, which the owning screen reads together with the
 * field's text when it submits. Typed text is watched through the notification centre and
 * shortened after the edit, while layoutSubviews places the six views from left to right by
 * measured text width.
 */
#include "mine/ui/ZQFeedbackSectionCell.h"

#include <QPointer>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/rows/ZQSelectButton.h"

namespace zq {

namespace {
constexpr double kFeedbackSectionButtonW = 20;
constexpr double kFeedbackSectionGap = 5;
// 9.5 centres the 28-high field in the 47-high row: (47 - 28) / 2. The other views take the full
// content height, so a new kHeight needs a new offset here.
constexpr double kFeedbackSectionFieldW = 110, kFeedbackSectionFieldH = 28, kFeedbackSectionFieldY = 9.5;

ui::Label* feedbackSectionLabel(const QString& text) {
  auto* label = new ui::Label;
  label->setText(text);
  label->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  label->setBackgroundColor(style::kWhite);
  return label;
}
}  // namespace

ZQFeedbackSectionCell::ZQFeedbackSectionCell(Style style, const QString& reuseIdentifier, quint64 type,
                                             QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent), m_type(type) {
  setBackgroundColor(style::kWhite);
  ui::View* content = contentView();
  content->setBackgroundColor(style::kWhite);
  m_whole = new ZQSelectButton(QRectF(10, 0, kFeedbackSectionButtonW, kHeight));
  m_wholeLabel = feedbackSectionLabel(type == 1 ? QStringLiteral("整本书") : QStringLiteral("整个节目"));
  m_section = new ZQSelectButton(QRectF(0, 0, kFeedbackSectionButtonW, kHeight));
  m_di = feedbackSectionLabel(QStringLiteral("第"));
  m_field = new ui::TextField;
  m_field->layer().setBorderWidth(0.5);
  m_field->layer().setBorderColor(style::kBorderGrey);
  m_field->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  m_field->setReturnKeyType(ui::TextField::ReturnKey::Done);
  m_field->setLeftView(new ui::View(QRectF(0, 0, 10, kFeedbackSectionFieldH)));
  m_field->setDelegate(this, this);
  m_zhang = feedbackSectionLabel(QStringLiteral("章"));
  for (ui::View* v : std::initializer_list<ui::View*>{m_whole, m_wholeLabel, m_section, m_di, m_field, m_zhang})
    content->addSubview(v);
  m_whole->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { chooseWhole(); });
  m_section->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { chooseSection(); });
  QPointer<ZQFeedbackSectionCell> self(this);
  // m_field is passed as the sender to watch, so that typing in other fields doesn't concern this
  // row. The destructor takes the observer off again.
  NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(ui::kTextFieldTextDidChangeNotification),
                                                  m_field, [self](const Notification&) {
                                                    if (self) self->fieldTextChanged();
                                                  });
}

ZQFeedbackSectionCell::~ZQFeedbackSectionCell() { NotificationCenter::defaultCenter().removeObserver(this); }

// Moves the marks without touching the keyboard or the text colour, which lets a prefill tick the
// chapter quietly. An index of 0 clears both marks.
void ZQFeedbackSectionCell::setSelectIndex(qint64 index) {
  if (index == m_selectIndex) return;
  m_selectIndex = index;
  m_whole->setSelected(index == 1);
  m_section->setSelected(index == 2);
}

// The typed number is greyed but kept, so going back to the chapter finds it again.
void ZQFeedbackSectionCell::chooseWhole() {
  m_whole->setSelected(true);
  m_section->setSelected(false);
  m_field->resignFirstResponder();
  m_field->setTextColor(style::kTextLightGrey);
  m_selectIndex = 1;
}

void ZQFeedbackSectionCell::chooseSection() {
  m_section->setSelected(true);
  m_whole->setSelected(false);
  // Focus may lead into textFieldDidBeginEditing, which sets the same index and colour, so both
  // paths end in the same state.
  m_field->becomeFirstResponder();
  m_field->setTextColor(blackTextColor());
  m_selectIndex = 2;
}

// Tapping straight into the field counts as choosing the chapter; otherwise a number could be
// typed while the whole-item mark stayed ticked.
void ZQFeedbackSectionCell::textFieldDidBeginEditing(ui::TextField*) {
  setSelectIndex(2);
  m_field->setTextColor(blackTextColor());
}

bool ZQFeedbackSectionCell::textFieldShouldReturn(ui::TextField*) {
  m_field->resignFirstResponder();
  return true;
}

void ZQFeedbackSectionCell::fieldTextChanged() {
  if (m_field->text().size() <= kMaxChapterLength) return;
  // Cut on the next turn, after the edit (and an input method's composition) has landed.
  QPointer<ui::TextField> field(m_field);
  // The length is tested again because the text may have changed, or the field gone, before this
  // runs. With 23 characters the first 20 stay.
  dispatchMain([field] {
    if (field && field->text().size() > kMaxChapterLength) field->setText(field->text().left(kMaxChapterLength));
  });
}

// Each view starts where the one before it ends, so the order of these steps matters. With a
// whole-item label 60 wide, the label spans 35 to 95, the chapter mark 125 to 145, and "第" starts
// at 150.
void ZQFeedbackSectionCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double h = contentView()->bounds().height();
  const auto fit = [h](ui::Label* label, double x) {
    const double w = ui::TextMetrics::shared().singleLineSize(label->text(), label->font()).width();
    label->setFrame(QRectF(x, 0, w, h));
  };
  m_whole->setFrame(QRectF(10, 0, kFeedbackSectionButtonW, h));
  fit(m_wholeLabel, m_whole->frame().right() + kFeedbackSectionGap);
  m_section->setFrame(QRectF(m_wholeLabel->frame().right() + 30, 0, kFeedbackSectionButtonW, h));
  fit(m_di, m_section->frame().right() + kFeedbackSectionGap);
  m_field->setFrame(QRectF(m_di->frame().right() + kFeedbackSectionGap, kFeedbackSectionFieldY, kFeedbackSectionFieldW,
                           kFeedbackSectionFieldH));
  fit(m_zhang, m_field->frame().right() + kFeedbackSectionGap);
}

}  // namespace zq
