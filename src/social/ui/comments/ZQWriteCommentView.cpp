/*
 * Lays out a comment panel at the bottom of a veil and turns touches, edits and notifications into
 * calls of two blocks set by the owner. A touch on the panel goes through starCountChanged to
 * setStarCount, and the score waits in m_starCount until sendText passes it on. Edits arrive as
 * delegate calls: textViewDidChange resizes box and panel together, and a Return becomes sendText.
 * The keyboard notification shifts the whole view, while a touch on the veil or the app resigning
 * active ends in cancel.
 */
#include "social/ui/comments/ZQWriteCommentView.h"

#include <QPointer>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/foundation/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Touch.h"
#include "social/Comment.h"
#include "social/ui/collections/ZQListenCollectionArt.h"
#include "social/ui/ZQSocialStyle.h"

namespace zq {

namespace {

constexpr double kComposerStarPanel = 105;
constexpr double kComposerPlainPanel = 63;
constexpr double kComposerBoxHeight = 35;
constexpr double kComposerMaxGrowth = 120;
constexpr double kComposerStarLeft = 60;
constexpr double kComposerStarWidth = 40;
constexpr double kComposerStarHeight = 65;
constexpr int kComposerStars = 5;
const QString kComposerTooLong = QStringLiteral("输入的文字数超过限制");

}  // namespace

// ---- panel ----

qint64 ZQWriteCommentViewBG::starCountForX(double x) {
  // x = 61 gives ceil(0.025) = 1, x = 100 still 1 and x = 101 gives 2. Left of the stars the
  // result is 0 or less (x = 10 gives -1) and far right it passes 5; setStarCount brings both back
  // into range.
  return qint64(std::ceil((x - kComposerStarLeft) / kComposerStarWidth));
}

void ZQWriteCommentViewBG::touchesBegan(const ui::TouchSet& touches, ui::TouchEvent*) {
  // Touches on the text box reach the panel through the responder chain; they are the
  // box's, not a score.
  for (ui::Touch* touch : touches) {
    // The star images are subviews as well, so a tap on one scores only while the hit test names
    // the panel itself as the touched view.
    if (touch->view != this) continue;
    if (starCountChanged) starCountChanged(starCountForX(touch->locationInView(this).x()));
    return;
  }
}

// A drag leaves the score at what the start of the touch set.
void ZQWriteCommentViewBG::touchesMoved(const ui::TouchSet&, ui::TouchEvent*) {}

// ---- composer ----

ZQWriteCommentView::ZQWriteCommentView(const QRectF& frame, QObject* parent) : ZQWriteCommentView(frame, true, parent) {}

ZQWriteCommentView* ZQWriteCommentView::initNoStarsWithFrame(const QRectF& frame, QObject* parent) {
  return new ZQWriteCommentView(frame, false, parent);
}

ZQWriteCommentView::ZQWriteCommentView(const QRectF& frame, bool withStars, QObject* parent)
    : ui::View(frame, parent), m_starCount(withStars ? 5 : 0) {
  registerListenCollectionArt();
  setBackgroundColor(style::social::kComposerVeil);
  const double w = frame.width();
  const double h = frame.height();
  const double panel = withStars ? kComposerStarPanel : kComposerPlainPanel;
  // In a frame 600 high the star panel starts at 495 and the plain one at 537.
  m_bgView = new ZQWriteCommentViewBG(QRectF(0, h - panel, w, panel));
  m_bgView->setBackgroundColor(style::kSoftBackground);
  addSubview(m_bgView);

  if (withStars) {
    m_scoreLabel = new ui::Label;
    m_scoreLabel->setFrame(QRectF(10, 0, 60, kComposerStarHeight));
    m_scoreLabel->setText(QStringLiteral("评分："));
    m_scoreLabel->setFont(ui::TextMetrics::shared().font(style::kCalloutFontSize));
    m_scoreLabel->setTextColor(style::kTextGrey);
    m_scoreLabel->setBackgroundColor(style::kClear);
    m_bgView->addSubview(m_scoreLabel);
    for (int i = 0; i < kComposerStars; ++i) {
      auto* star = new ui::ImageView;
      // The stars cover x from 60 to 260 in steps of 40, the same constants starCountForX divides
      // by; position and score must change together.
      star->setFrame(QRectF(kComposerStarLeft + kComposerStarWidth * i, 0, kComposerStarWidth, kComposerStarHeight));
      star->setContentMode(ui::ContentMode::Center);
      m_bgView->addSubview(star);
      m_stars.append(star);
    }
    QPointer<ZQWriteCommentView> self(this);
    m_bgView->starCountChanged = [self](qint64 count) {
      if (self) self->setStarCount(count);
    };
  } else {
    // setStarCount must not run in this variant: its lower bound of 1 would replace the count of 0
    // that goes out with the text.
    m_bgView->starCountChanged = [](qint64) {};
  }

  m_commentTextView = new ui::TextView;
  // The box leaves 10 points below it in the star panel (105 - 60 - 35) and 16 in the plain one
  // (63 - 12 - 35); growing keeps these margins.
  m_commentTextView->setFrame(QRectF(10, withStars ? 60 : 12, std::max(0.0, w - 20), kComposerBoxHeight));
  m_commentTextView->layer().setBorderWidth(1);
  m_commentTextView->layer().setBorderColor(style::kLine);
  m_commentTextView->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  m_commentTextView->setTextColor(m_commentTextColor);
  m_commentTextView->setReturnKeyType(ui::TextView::ReturnKey::Send);
  m_commentTextView->setScrollEnabled(true);
  m_commentTextView->setEditable(true);
  m_commentTextView->setBackgroundColor(style::kWhite);
  // Text starts a little inside the border, under the placeholder's first character.
  m_commentTextView->setTextContainerInset(ui::EdgeInsets{8, 5, 8, 5});
  m_commentTextView->setDelegate(this, this);
  // Hands the default limit to the box, which had to exist first; the setter otherwise only stores
  // the number.
  setMaxCharaterLimit(m_maxCharaterLimit);
  m_bgView->addSubview(m_commentTextView);

  m_placeHolderL = new ui::Label;
  m_placeHolderL->setFrame(QRectF(8, 5, 80, 25));
  m_placeHolderL->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  m_placeHolderL->setTextColor(style::social::kComposerPlaceholder);
  m_placeHolderL->setBackgroundColor(style::kClear);
  m_commentTextView->addSubview(m_placeHolderL);
  setPlaceHolder(QStringLiteral("我来说几句"));
  // The count is already 5, but this call also gives the star views their images, so it has to
  // follow the loop that fills m_stars.
  if (withStars) setStarCount(5);

  auto& center = NotificationCenter::defaultCenter();
  QPointer<ZQWriteCommentView> self(this);
  center.addObserver(this, QString::fromLatin1(ui::kKeyboardWillChangeFrameNotification), nullptr,
                     [self](const Notification& n) {
                       if (self) self->keyboardWillChangeFrame(n);
                     });
  // The keyboard going away leaves the composer where it is.
  center.addObserver(this, QString::fromLatin1(ui::kKeyboardWillHideNotification), nullptr, [](const Notification&) {});
  center.addObserver(this, QString::fromLatin1(kApplicationWillResignActiveNotification), nullptr,
                     [self](const Notification&) {
                       if (self) self->cancel();
                     });
}

// The observers were registered under this object as their key, so one call drops them all.
ZQWriteCommentView::~ZQWriteCommentView() { NotificationCenter::defaultCenter().removeObserver(this); }

// The box takes the focus as soon as the composer stands in a window (a view outside one
// cannot be first responder), so the keyboard opens while the owner shows it.
void ZQWriteCommentView::didMoveToWindow() {
  ui::View::didMoveToWindow();
  // The flag makes this a one-time step: moving the composer to a window again does not reopen the
  // keyboard.
  if (m_focusedOnce || !window()) return;
  m_focusedOnce = true;
  m_commentTextView->becomeFirstResponder();
}

void ZQWriteCommentView::setPlaceHolder(const QString& placeHolder) {
  m_placeHolder = placeHolder;
  m_placeHolderL->setText(placeHolder);
}

void ZQWriteCommentView::setStarCount(qint64 count) {
  m_starCount = std::clamp<qint64>(count, 1, kComposerStars);
  for (int i = 0; i < m_stars.size(); ++i) {
    m_stars.at(i)->setImage(ui::ImageStore::named(i < m_starCount ? QStringLiteral("star_comment")
                                                                  : QStringLiteral("star_comment_gray")));
  }
}

// ---- editing ----

bool ZQWriteCommentView::textViewShouldBeginEditing(ui::TextView* textView) {
  // m_isEmpty records that the placeholder colour is in force, not whether the box holds text at
  // this moment; it turns false on focus, before a character is typed.
  if (m_isEmpty) {
    textView->setTextColor(style::kTextBlack);
    m_isEmpty = false;
  }
  if (!textView->text().isEmpty()) m_placeHolderL->setHidden(true);
  return true;
}

void ZQWriteCommentView::textViewDidEndEditing(ui::TextView* textView) {
  if (!textView->text().isEmpty()) return;
  textView->setTextColor(m_commentTextColor);
  m_isEmpty = true;
}

bool ZQWriteCommentView::textViewShouldChangeText(ui::TextView*, int, int, const QString& replacement) {
  // The Send key arrives as an edit whose replacement is exactly one line break. It is refused so
  // that the break never enters the text; a pasted text with breaks among other characters passes
  // as a normal edit.
  if (replacement != QLatin1String("\n")) return true;
  sendText();
  return false;
}

void ZQWriteCommentView::setMaxCharaterLimit(qint64 limit) {
  m_maxCharaterLimit = limit;
  // The box keeps what fits of a longer edit and calls for the notice.
  if (m_commentTextView)
    m_commentTextView->setMaxLength(int(std::clamp<qint64>(limit, 0, std::numeric_limits<int>::max())));
}

void ZQWriteCommentView::textViewDidReachMaxLength(ui::TextView*) { ui::ProgressHud::showError(kComposerTooLong); }

void ZQWriteCommentView::textViewDidChange(ui::TextView* textView) {
  m_placeHolderL->setHidden(!textView->text().isEmpty());
  // The box follows its content up to the first step that reaches the limit, then
  // scrolls; it shrinks whenever the content is lower than the box.
  const double h = textView->frame().height();
  const double c = textView->contentSize().height();
  // The limit is tested against the height before the change, so one step may end above it: a box
  // of 110 with content of 127 becomes 127 and grows no further.
  if ((h < kComposerMaxGrowth && c > h) || c < h) {
    const double d = c - h;
    QRectF box = textView->frame();
    box.setHeight(h + d);
    textView->setFrame(box);
    QRectF panel = m_bgView->frame();
    // setTop moves the top edge alone and keeps the bottom, so the panel grows by d: a box going
    // from 35 to 52 lifts a panel top of 495 to 478.
    panel.setTop(panel.top() - d);
    m_bgView->setFrame(panel);
  }
}

void ZQWriteCommentView::setText(const QString& text) {
  m_commentTextView->setText(text);
  cutToLimit();
  if (!m_commentTextView->text().isEmpty()) {
    m_commentTextView->setTextColor(style::kTextBlack);
    m_isEmpty = false;
  }
  // Runs the edit handler directly so that placeholder and box height match the new text, also
  // when that text is empty.
  textViewDidChange(m_commentTextView);
}

void ZQWriteCommentView::cutToLimit() {
  const QString text = m_commentTextView->text();
  m_commentTextView->setText(
      commentTextCutToLimit(text, int(std::clamp<qint64>(m_maxCharaterLimit, 0, std::numeric_limits<int>::max()))));
}

void ZQWriteCommentView::sendText() {
  if (!m_sendBlock) return;
  const QString text = m_commentTextView->text();
  // Counts UTF-16 units, so an emoji stored as a surrogate pair has length 2 and meets the default
  // minimum alone.
  const qint64 length = text.size();
  // With the default limits, length 0 gets the empty notice, 1 the too-short notice, and 2 to 168
  // is sent. A minimum of 0 lets empty text through.
  if (length < m_minCharaterLimit && length == 0) {
    ui::ProgressHud::showError(QStringLiteral("评论不能为空"));
  } else if (length < m_minCharaterLimit) {
    ui::ProgressHud::showError(QStringLiteral("至少输入两个字"));
  } else if (length > m_maxCharaterLimit) {
    ui::ProgressHud::showError(kComposerTooLong);
    // The text is shortened but not sent; it takes another press of Send.
    cutToLimit();
  } else {
    // Called through a copy because the owner may replace the block or destroy the composer inside
    // it, which would destroy the function while it runs. No member is touched after the call.
    const SendBlock send = m_sendBlock;
    send(text, m_starCount);
  }
}

// ---- keyboard and leaving ----

void ZQWriteCommentView::keyboardWillChangeFrame(const Notification& notification) {
  const QVariantMap info = notification.userInfo.value_or(QVariantMap());
  const QRectF end = info.value(QString::fromLatin1(ui::kKeyboardFrameEndUserInfoKey)).toRectF();
  const double duration = info.value(QString::fromLatin1(ui::kKeyboardAnimationDurationUserInfoKey)).toDouble();
  QPointer<ZQWriteCommentView> self(this);
  ui::Animator::animate(duration, [self, end] {
    if (!self) return;
    QRectF f = self->frame();
    // The top is set from the keyboard height, not shifted by it, so repeated frame changes do not
    // add up: a height of 300 gives -300 each time. This takes 0 as the resting top in the parent.
    f.moveTop(-end.height());
    self->setFrame(f);
  });
}

void ZQWriteCommentView::touchesBegan(const ui::TouchSet& touches, ui::TouchEvent* event) {
  ui::View::touchesBegan(touches, event);
  for (ui::Touch* touch : touches) {
    if (touch->view == this) {
      cancel();
      // Leaves at once, since the cancel block may have removed this view.
      return;
    }
  }
}

void ZQWriteCommentView::cancel() {
  if (!m_cancelBlock) return;
  // Copied for the same reason as the send block.
  const CancelBlock cancelBlock = m_cancelBlock;
  cancelBlock();
}

}  // namespace zq
