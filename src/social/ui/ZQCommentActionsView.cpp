/*
 * Shows a bubble of one to three comment actions over the key window and hands the pressed
 * button's tag to a completion block. show() lays a transparent full-screen view under the bubble
 * to catch taps outside it. Such a tap, a button press with a block set and the app's move to the
 * background all lead to dismiss(), which informs the delegate and takes both views off the
 * window. It deletes neither, so the bubble can be shown again.
 */
#include "social/ui/ZQCommentActionsView.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "social/ui/ZQCommentArt.h"

namespace zq {

namespace {
constexpr double kActionsBarGap = 0.5;
// Equals the difference between the 45-high middle button and its 36-high neighbours, the part of
// the bubble taken by the pointer.
constexpr double kActionsBarTitleShift = 9;
constexpr double kActionsBarTitleSize = 15;
}  // namespace

ZQCommentActionsView::ZQCommentActionsView(const QRectF& frame, qint64 showType, qint64 direction, Click clickComplete,
                                           QObject* parent)
    : ui::View(frame, parent), m_showType(showType), m_direction(direction), m_completeClick(std::move(clickComplete)) {
  registerCommentArt();
  setBackgroundColor(Qt::transparent);
  // Direction 1 means the pointer is at the bottom; any other value puts it at the top.
  const bool down = direction == 1;
  // With the pointer on top, the 36-high side buttons move down by 9 and end at 45, level with the
  // middle button; with it at the bottom, all three start at 0.
  const double d = down ? 0 : kActionsBarTitleShift;
  const auto pick = [down](const char* below, const char* above) {
    return QString::fromLatin1(down ? below : above);
  };
  // Type 0 places three buttons at x 0, 81.5 and 163, ending at 244; type 1 places two of width
  // 122 at 0 and 122.5.
  if (showType == 0) {
    m_replyButton = addActionButton(QStringLiteral("回复"), kReplyTag, QRectF(0, d, 81, 36),
                                    QStringLiteral("comment_reply"), QStringLiteral("comment_reply_highlighted"), false);
    const double informX = m_replyButton->frame().width() + kActionsBarGap;
    m_informButton = addActionButton(QStringLiteral("拉黑"), kInformTag, QRectF(informX, 0, 81, 45),
                                     pick("comment_inform", "comment_inform_up"),
                                     pick("comment_inform_highlighted", "comment_inform_highted_up"), true);
    const double deleteX = m_informButton->frame().x() + m_informButton->frame().width() + kActionsBarGap;
    m_deleteButton = addActionButton(QStringLiteral("删除"), kDeleteTag, QRectF(deleteX, d, 81, 36),
                                     QStringLiteral("comment_delete"), QStringLiteral("comment_delete_highlighted"), false);
  } else if (showType == 1) {
    m_replyButton = addActionButton(QStringLiteral("回复"), kReplyTag, QRectF(0, 0, 122, 45),
                                    pick("comment_reply_2", "comment_reply_2_up"),
                                    pick("comment_reply_2_highlighted", "comment_reply_2_up_highlighted"), true);
    const double informX = m_replyButton->frame().width() + kActionsBarGap;
    // Carries the same tag as the button titled "拉黑" in type 0, so a block that must tell the two
    // apart needs to know the show type.
    m_informButton = addActionButton(QStringLiteral("举报"), kInformTag, QRectF(informX, 0, 122, 45),
                                     pick("comment_inform_2", "comment_inform_2_up"),
                                     pick("comment_inform_2_highlighted", "commment_inform_2_up_highlighted"), true);
  } else {
    // Every show type other than 0 and 1 gets this single button.
    m_deleteButton = addActionButton(QStringLiteral("删除"), kDeleteTag, QRectF(0, 0, 150, 49),
                                     pick("comment", "comment_up"), pick("comment_hover", "comment_up_hover"), true);
  }
  QPointer<ZQCommentActionsView> self(this);
  // Registered under this object, which is the key the destructor uses to remove it.
  NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(kApplicationDidEnterBackgroundNotification),
                                                  nullptr, [self](const Notification& n) {
                                                    if (self) self->didEnterBackground(n);
                                                  });
}

ZQCommentActionsView::~ZQCommentActionsView() {
  NotificationCenter::defaultCenter().removeObserver(this);
  // The backing view is put in the window beside the bubble, not inside it, so it has to be
  // deleted separately.
  if (m_backView) m_backView->deleteLater();
}

ui::Button* ZQCommentActionsView::addActionButton(const QString& title, qint64 tag, const QRectF& frame,
                                                  const QString& normal, const QString& highlighted, bool insetTitle) {
  auto* button = new ui::Button(ui::Button::Type::Custom);
  button->setFrame(frame);
  button->setTag(int(tag));
  button->setTitle(title);
  button->setTitleColor(Qt::white);
  // Changes a copy of the label's current font, so that only the size differs.
  QFont font = button->titleLabel()->font();
  font.setPointSizeF(kActionsBarTitleSize);
  button->titleLabel()->setFont(font);
  button->setBackgroundImage(ui::ImageStore::named(normal));
  button->setBackgroundImage(ui::ImageStore::named(highlighted), ui::StateHighlighted);
  if (insetTitle) {
    // The title keeps to the bubble's body, away from the pointer.
    ui::EdgeInsets insets = button->titleEdgeInsets();
    // Direction 1 lowers the top inset by 9 and moves the title up; otherwise it grows by 9 and
    // the title moves down.
    insets.top += m_direction == 1 ? -kActionsBarTitleShift : kActionsBarTitleShift;
    button->setTitleEdgeInsets(insets);
  }
  QPointer<ZQCommentActionsView> self(this);
  button->addTarget(this, ui::TouchUpInside, [self](ui::Control* sender) {
    if (self) self->didClickButton(qobject_cast<ui::Button*>(sender));
  });
  addSubview(button);
  return button;
}

void ZQCommentActionsView::show() {
  ui::Window* window = ui::Window::keyWindow();
  if (!window) return;
  // Built on the first show() and reused by later ones, so the tap recognizer is attached only
  // once.
  if (!m_backView) {
    m_backView = new ui::View(QRectF(QPointF(0, 0), Device::profile().screenSize()));
    m_backView->setBackgroundColor(Qt::transparent);
    auto* tap = new ui::TapGestureRecognizer;
    QPointer<ZQCommentActionsView> self(this);
    tap->addTarget([self](ui::GestureRecognizer*) {
      if (self) self->tapView();
    });
    m_backView->addGestureRecognizer(tap);
  }
  // The order matters: the bubble is added last and lies on top, otherwise the backing view would
  // cover its buttons and take their taps.
  window->addSubview(m_backView);
  window->addSubview(this);
}

void ZQCommentActionsView::dismiss() {
  // The delegate is told while both views are still in place. It must not delete this view
  // directly in the callback, because members are used afterwards.
  if (ZQCommentActionsViewDelegate* d = delegate()) d->commentActionViewDidDismiss(this);
  if (m_backView) m_backView->removeFromSuperview();
  removeFromSuperview();
}

void ZQCommentActionsView::didClickButton(ui::Button* button) {
  // Without a completion block a press does nothing and the bubble stays open.
  if (!button || !m_completeClick) return;
  // The block may destroy this view: the copy keeps the callable alive while it runs, and the
  // guarded pointer then skips dismiss().
  const Click click = m_completeClick;
  QPointer<ZQCommentActionsView> self(this);
  click(button->tag());
  if (self) dismiss();
}

void ZQCommentActionsView::tapView() { dismiss(); }

void ZQCommentActionsView::didEnterBackground(const Notification&) { dismiss(); }

}  // namespace zq
