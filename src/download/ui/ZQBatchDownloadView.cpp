/*
 * The constructor lays out the panel, and control events drive the rest. An edit of the first
 * field refills the second through readNumber and proposedLast; a press reads both fields, calls
 * the block and dismisses. A touch outside the panel or the app entering the background dismisses
 * too, without calling the block. Dismissing ends in deletion, so a holder must not keep a plain
 * pointer. The chapter count starts at 0 and caps the proposal, so setCurBookSections has to run
 * before the first edit.
 */
#include "download/ui/ZQBatchDownloadView.h"

#include "app/ZQTools.h"
#include "base/DeviceAddition.h"
#include "base/InternalNullExtention.h"
#include "download/ZQDownloadCount.h"
#include "download/ui/ZQDownloadArt.h"
#include "download/ui/ZQDownloadStyle.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Window.h"

#include <QPainterPath>
#include <QPointer>
#include <limits>

namespace zq {

namespace {
constexpr double kPanelTop = 142;
constexpr double kPanelTopLarge = 152;
// The distance from the first to the last chapter, both included: from chapter 1 it reaches 50,
// which makes 50 chapters.
constexpr qint64 kMaxSpan = 49;
constexpr double kShowSeconds = 0.4;
constexpr double kDismissSeconds = 0.3;

ui::Label* label(const QRectF& frame, const QString& text, double fontSize) {
  auto* l = new ui::Label(text);
  l->setFrame(frame);
  l->setFont(ui::TextMetrics::shared().font(fontSize));
  return l;
}

ui::View* box(const QRectF& frame) {
  auto* v = new ui::View(frame);
  v->setBackgroundColor(style::kWhite);
  v->layer().setBorderWidth(0.5);
  v->layer().setBorderColor(style::kLine);
  v->setClipsToBounds(true);
  return v;
}

ui::TextField* numberField(const QRectF& frame, qint64 value) {
  auto* f = new ui::TextField;
  f->setFrame(frame);
  f->setTextAlignment(ui::TextAlignment::Center);
  f->setFont(ui::TextMetrics::shared().font(style::download::kRowTitleFontSize));
  f->setKeyboardType(ui::TextField::KeyboardType::NumberPad);
  f->setText(QString::number(value));
  return f;
}
// The free-space hint's margin to the screen's edge and gap after the second box when it
// has to stand on two lines.
constexpr double kHintEdge = 8, kHintGap = 12;
}  // namespace

// The panel's own bounds are not checked before the children are asked, which is what lets an
// overhanging control answer. The reverse walk matters because later subviews lie on top: the
// number fields are added after their boxes and so are asked first.
ui::View* ZQDownloadOptionView::hitTest(const QPointF& point, ui::TouchEvent* event) {
  const auto& children = subviews();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    ui::View* child = *it;
    if (ui::View* hit = child->hitTest(convertPointTo(point, child), event)) return hit;
  }
  return ui::View::hitTest(point, event);
}

ZQBatchDownloadView::ZQBatchDownloadView(const QRectF& frame, qint64 fromSection, qint64 toSection, int editState,
                                         const QString& title, ClickBlock clickComplete, QObject* parent)
    : ui::View(frame, parent) {
  registerDownloadArt();
  setBackgroundColor(style::kClear);
  const double width = frame.width();
  const double top = currentResolution() == ZQDeviceResolutionLarger ? kPanelTopLarge : kPanelTop;
  m_wrapper = new ZQDownloadOptionView(QRectF(0, top, width, kPanelHeight));
  m_wrapper->setBackgroundColor(style::kWhite);
  addSubview(m_wrapper);

  // The second line sits at 149.5 so that its 0.5 thickness ends exactly at the panel height of
  // 150.
  for (double y : {0.0, 149.5}) {
    auto* line = new ui::View(QRectF(0, y, width, 0.5));
    line->setBackgroundColor(style::kLine);
    m_wrapper->addSubview(line);
  }
  m_wrapper->addSubview(label(QRectF(18, 13, 250, 16), QStringLiteral("输入要下载的起始章节"), 15));
  auto* marker = new ui::ImageView(ui::ImageStore::named(QStringLiteral("pitch_on")));
  marker->setFrame(QRectF(0, 0.5, 11, 11.5));
  m_wrapper->addSubview(marker);

  const QRectF firstBox(18, 45, 78, 29);
  const QRectF secondBox(127, 45, 78, 29);
  m_wrapper->addSubview(box(firstBox));
  m_wrapper->addSubview(box(secondBox));
  m_sectionFromTextField = numberField(firstBox, fromSection);
  m_sectionToTextField = numberField(secondBox, toSection);
  m_wrapper->addSubview(m_sectionFromTextField);
  m_wrapper->addSubview(m_sectionToTextField);
  m_sectionFromTextField->addTarget(this, ui::EditingChanged, [this](ui::Control*) { firstFieldChanged(); });
  auto* to = label(QRectF(104, 51, 15, 16), QStringLiteral("至"), 15);
  to->setTextAlignment(ui::TextAlignment::Center);
  m_wrapper->addSubview(to);

  const double hintY = secondBox.y() + (secondBox.height() - 13) / 2;
  auto* freeTitle = label(QRectF(secondBox.right() + 26, hintY, 75, 13), QStringLiteral("手机可用空间"), 12);
  freeTitle->setTextColor(style::download::kHintGrey);
  m_wrapper->addSubview(freeTitle);
  m_freeSpaceLabel = label(QRectF(freeTitle->frame().right() + 5, hintY, 60, 13),
                           QStringLiteral("%1M").arg(ZQTools::freeDiskSpaceInBytes()), 12);
  m_freeSpaceLabel->setTextColor(style::download::kHintGrey);
  m_wrapper->addSubview(m_freeSpaceLabel);
  // Where the line would run off a narrow screen, the title and the value stand one above
  // the other beside the second box, each as wide as the room left there.
  if (m_freeSpaceLabel->frame().left() + m_freeSpaceLabel->sizeThatFits(QSizeF()).width() > width - kHintEdge) {
    // Worked example for a width of 320: the second box ends at 205, so the value would start at
    // 205 + 26 + 75 + 5 = 311, with the limit at 312. The stacked labels start at 217 instead and
    // are 95 wide, meeting at the box's vertical centre.
    const double x = secondBox.right() + kHintGap;
    const double room = std::max(0.0, width - kHintEdge - x);
    const double lineHeight = 15;
    const double stackTop = secondBox.center().y() - lineHeight;
    freeTitle->setFrame(QRectF(x, stackTop, room, lineHeight));
    m_freeSpaceLabel->setFrame(QRectF(x, stackTop + lineHeight, room, lineHeight));
  }

  m_downloadButton = new ui::Button;
  m_downloadButton->setFrame(QRectF(18, 89, width - 36, 36));
  m_downloadButton->setBackgroundColor(style::kGroupedBackground);
  m_downloadButton->layer().setBorderWidth(1);
  m_downloadButton->layer().setBorderColor(style::kSeparator);
  m_downloadButton->setClipsToBounds(true);
  m_downloadButton->titleLabel()->setFont(ui::TextMetrics::shared().font(style::download::kDownloadButtonFontSize));
  m_downloadButton->setTitleColor(blackTextColor());
  m_downloadButton->setTitle(title);
  m_downloadButton->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { downloadPressed(); });
  m_downloadButton->addTarget(this, ui::TouchDown,
                              [this](ui::Control*) { m_downloadButton->setBackgroundColor(style::kSeparator); });
  m_downloadButton->addTarget(this, ui::TouchUpOutside,
                              [this](ui::Control*) { m_downloadButton->setBackgroundColor(style::kGroupedBackground); });
  m_wrapper->addSubview(m_downloadButton);

  m_clickBlk = std::move(clickComplete);
  // Needs the two fields and the button, so it comes after their creation.
  applyEditState(editState);
  // Until a press reads the fields, the final numbers are the ones given at creation.
  m_finalFromSection = fromSection;
  m_finalToSection = toSection;
  // Observations end with this view (the owner).
  NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(kApplicationDidEnterBackgroundNotification),
                                                  nullptr, [this](const Notification&) { dismiss(); });
}

// The value is a sum of EditState bits: 7 enables everything, 6 locks the first field, 0 locks all
// three controls. A value outside 0 to 7 is ignored and leaves the controls as they were.
void ZQBatchDownloadView::applyEditState(int editState) {
  if (editState < 0 || editState > 7) return;
  m_sectionFromTextField->setEnabled(editState & EditFirst);
  m_sectionToTextField->setEnabled(editState & EditLast);
  const bool enabled = editState & DownloadEnabled;
  m_downloadButton->setEnabled(enabled);
  m_downloadButton->setTitleColor(enabled ? blackTextColor() : style::kLine);
  m_downloadButton->setTitleColor(style::kLine, ui::StateDisabled);
}

// The limits are the whole 64-bit range, so extreme numbers can get through to proposedLast, which
// is why it checks its arithmetic.
qint64 ZQBatchDownloadView::readNumber(const QString& text) {
  return leadingInteger(text, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
}

// With first = 10 and 500 sections: 100 left gives span 49 and last 59; 5 left gives span 4 and
// last 14; 0 left gives span -1 and last 9, an empty range. With only 30 sections the first case
// ends at 30. The result may lie below `first`, also when `first` is past the end of the book.
qint64 ZQBatchDownloadView::proposedLast(qint64 first, qint64 left, qint64 sections) {
  qint64 span = kMaxSpan;
  if (left < kMaxSpan + 1) {
    if (__builtin_sub_overflow(left, 1, &span)) span = std::numeric_limits<qint64>::min();
  }
  qint64 last = 0;
  if (__builtin_add_overflow(first, span, &last)) {
    // The sign of the span tells which end was overrun, so the result sticks to that end instead
    // of wrapping round.
    last = span > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
  }
  if (sections < last) last = sections;
  return last;
}

// Runs at each edit, so typing 12 in a long book with ample quota proposes 50 after the "1" and 61
// after the "2". An emptied field counts as 0. Whatever the user typed in the second field is
// overwritten; editing the second field triggers nothing here, so a correction there stays until
// the first field changes again.
void ZQBatchDownloadView::firstFieldChanged() {
  const qint64 first = readNumber(m_sectionFromTextField->text());
  const qint64 last = proposedLast(first, ZQDownloadCount::getLeftDownloadCount(), m_curBookSections);
  m_sectionToTextField->setText(QString::number(last));
}

void ZQBatchDownloadView::downloadPressed() {
  m_sectionFromTextField->resignFirstResponder();
  m_sectionToTextField->resignFirstResponder();
  m_finalFromSection = readNumber(m_sectionFromTextField->text());
  m_finalToSection = readNumber(m_sectionToTextField->text());
  if (!m_clickBlk) return;
  // The block gets the numbers before the fade starts. The button can still be recoloured after
  // dismiss() because the deletion there is deferred through deleteLater.
  m_clickBlk(m_finalFromSection, m_finalToSection);
  dismiss();
  m_downloadButton->setBackgroundColor(style::kGroupedBackground);
}

void ZQBatchDownloadView::show() {
  ui::Window* window = ui::Window::keyWindow();
  if (!window) return;
  window->addSubview(this);
  m_wrapper->layer().setShadowColor(style::kPlatformGrey);
  m_wrapper->layer().setShadowOffset(QSizeF(0, 4));
  m_wrapper->layer().setShadowOpacity(0.3);
  m_wrapper->layer().setShadowRadius(3);
  // The shadow path is taken from the panel's bounds at this moment; a later change of the panel's
  // size would need a new path.
  QPainterPath path;
  path.addRect(m_wrapper->bounds());
  m_wrapper->layer().setShadowPath(path);
  // Set before the animation so that the fade starts from fully transparent.
  setAlpha(0);
  ui::Animator::animate(kShowSeconds, [this] { setAlpha(1); });
}

void ZQBatchDownloadView::dismiss() {
  // The completion can run after the view has gone, for instance when a press and the move to the
  // background both started a dismissal, so it checks a guarded pointer before touching the view.
  QPointer<ZQBatchDownloadView> self(this);
  ui::Animator::animate(kDismissSeconds, [this] { setAlpha(0); }, [self](bool) {
    if (!self) return;
    self->removeFromSuperview();
    self->deleteLater();
  });
}

void ZQBatchDownloadView::touchesEnded(const ui::TouchSet& touches, ui::TouchEvent* event) {
  ui::View::touchesEnded(touches, event);
  if (touches.isEmpty()) return;
  const QPointF inPanel = touches.first()->locationInView(m_wrapper);
  // Uses the panel's own hit test rather than its rectangle, so a touch on a control reaching
  // beyond the panel does not close the chooser.
  if (!m_wrapper->hitTest(inPanel, event)) dismiss();
}

}  // namespace zq
