/*
 * Builds a column of tappable rows and places it near the bottom of the screen. A row's index
 * travels in its button's tag, so a touch-up gets it back by subtraction and hands it to the
 * completion. If the sheet sits in an overlay, it then slides down and takes the overlay away.
 */
#include "widgets/ui/dialogs/ZQActionSheet.h"

#include "platform/foundation/Device.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQWidgetStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

#include <QPointer>

namespace zq {

namespace {
constexpr double kRowHeight = 44;
constexpr double kCancelGap = 6;
constexpr double kSideInset = 8;
constexpr double kBottomInset = 15;
constexpr double kHairline = 0.5;
constexpr double kCloseDuration = 0.3;

double sheetWidth() { return Device::profile().width - 2 * kSideInset; }
}  // namespace

ZQActionSheet::ZQActionSheet(const QString& title, const QStringList& items, const QStringList& itemTypes,
                             Complete complete, QObject* parent)
    : View(parent), m_title(title), m_items(items), m_itemTypes(itemTypes), m_complete(std::move(complete)) {
  setBackgroundColor(style::kClear);
  if (!title.isNull()) {
    m_titleLabel = new ui::Label(title);
    m_titleLabel->setFrame(QRectF(0, 0, sheetWidth(), kRowHeight));
    m_titleLabel->setBackgroundColor(style::kWhite);
    m_titleLabel->setTextAlignment(ui::TextAlignment::Center);
    m_titleLabel->setFont(ui::TextMetrics::shared().font(style::kCaptionFontSize));
    m_titleLabel->setTextColor(style::kTextGrey);
    addSubview(m_titleLabel);
  }
  setupButtons();
  layout();
}

QList<ui::Button*> ZQActionSheet::buttons() const {
  QList<ui::Button*> out;
  // The title label and the hairlines are subviews too; the cast and the tag test leave them out.
  for (ui::View* sub : subviews())
    if (auto* b = qobject_cast<ui::Button*>(sub); b && b->tag() >= kButtonTagBase) out.append(b);
  return out;
}

double ZQActionSheet::heightForTitle() const { return m_title.isEmpty() ? 0 : kRowHeight; }

double ZQActionSheet::heightForItems() const { return kRowHeight * double(m_items.size()); }

void ZQActionSheet::layout() {
  // With a title, three items and a 667-high screen, the height is 44 + 132 + 6 = 182 and the
  // sheet starts at y = 470.
  const double height = heightForTitle() + heightForItems() + kCancelGap;
  setFrame(QRectF(kSideInset, Device::profile().height - height - kBottomInset, sheetWidth(), height));
}

void ZQActionSheet::setupButtons() {
  const double w = sheetWidth();
  const double top = heightForTitle();
  const qsizetype count = m_items.size();
  for (int i = 0; i < count; ++i) {
    // A title and three items put the rows at 44, 88 and 138, so the last one ends at 182, the
    // height that layout computes. A single row counts as the last and gets the gap as well.
    const double y = top + kRowHeight * i + (i == count - 1 ? kCancelGap : 0);
    auto* button = new ui::Button(ui::Button::Type::Custom);
    button->setFrame(QRectF(0, y, w, kRowHeight));
    button->setBackgroundColor(style::kWhite);
    button->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kTitleFontSize));
    button->setTag(kButtonTagBase + i);
    button->setTitle(m_items[i]);
    // The handlers hold a guarded pointer, so one that runs after its button is gone does nothing.
    QPointer<ui::Button> b(button);
    button->addTarget(this, ui::TouchUpInside, [this, b](ui::Control*) { if (b) onButtonTouchUp(b); });
    button->addTarget(this, ui::TouchDown, [this, b](ui::Control*) { if (b) onButtonTouchDown(b); });
    button->addTarget(this, ui::TouchDragExit, [this, b](ui::Control*) { if (b) onButtonTouchExist(b); });
    configureButton(button, i < m_itemTypes.size() ? m_itemTypes[i] : ZQActionSheetItemNormal);
    addSubview(button);
    // Over the row's top edge; for the last row it lies at the top of the gap.
    auto* line = new ui::View(QRectF(0, top + kRowHeight * i, w, kHairline));
    line->setBackgroundColor(style::kPlatformLightGrey);
    addSubview(line);
  }
}

void ZQActionSheet::configureButton(ui::Button* button, const QString& type) {
  button->setTitleColor(type == ZQActionSheetItemNormal ? style::widgets::kButtonBlue : style::widgets::kDestructive);
}

void ZQActionSheet::onButtonTouchDown(ui::Button* button) { button->setBackgroundColor(style::kLine); }

void ZQActionSheet::onButtonTouchExist(ui::Button* button) { button->setBackgroundColor(style::kWhite); }

void ZQActionSheet::onButtonTouchUp(ui::Button* button) {
  // The completion may delete the sheet, so self is tested before any member is used again.
  QPointer<ZQActionSheet> self(this);
  if (m_complete) {
    // Running a copy lets the completion call setComplete without destroying the function being
    // executed.
    const Complete complete = m_complete;
    complete(button->tag() - kButtonTagBase);
  }
  if (self && qobject_cast<ZQTranslucenceView*>(superview())) dismiss();
}

void ZQActionSheet::dismiss() {
  const QRectF f = frame();
  QPointer<ZQActionSheet> self(this);
  ui::Animator::animate(kCloseDuration, [this, f] { setFrame(f.translated(0, f.height())); }, [self](bool finished) {
    if (!finished || !self) return;
    // Removing the overlay takes the sheet with it. Only a ZQTranslucenceView is deleted as well,
    // and deleteLater puts that off until control is back in the event loop.
    if (ui::View* overlay = self->superview()) {
      overlay->removeFromSuperview();
      if (qobject_cast<ZQTranslucenceView*>(overlay)) overlay->deleteLater();
    }
  });
}

}  // namespace zq
