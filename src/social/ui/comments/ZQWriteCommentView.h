#pragma once
// The comment composer that floats over a screen: a dimmed overlay with a light panel at
// its bottom holding a bordered text box with a placeholder and, in the star variant, a
// five-star score ("评分："). It focuses its box as soon as it is shown, rides on top of
// the keyboard, grows with its text, keeps the text within its limits and hands text and
// score to its owner's send block on the keyboard's Send key (the keyboard stays; the
// owner closes the composer). A touch outside the panel, or the app leaving the
// foreground, runs the cancel block. The owner adds it and removes it in its blocks.
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"
#include "widgets/ui/ZQAppStyle.h"

#include <QColor>
#include <QList>
#include <functional>

namespace zq::ui {
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

struct Notification;

// The composer's panel: a touch that begins on it (not on its text box) becomes a star
// count, ceil((x − 60) / 40), and goes no further.
class ZQWriteCommentViewBG : public ui::View {
 public:
  using ui::View::View;
  std::function<void(qint64 count)> starCountChanged;
  static qint64 starCountForX(double x);
  void touchesBegan(const ui::TouchSet& touches, ui::TouchEvent* event) override;
  void touchesMoved(const ui::TouchSet& touches, ui::TouchEvent* event) override;
};

class ZQWriteCommentView : public ui::View, public ui::TextViewDelegate {
  Q_OBJECT
 public:
  using SendBlock = std::function<void(const QString& text, qint64 starCount)>;
  using CancelBlock = std::function<void()>;

  // The star variant: a 105-high panel, five stars at 5.
  explicit ZQWriteCommentView(const QRectF& frame, QObject* parent = nullptr);
  // The variant without a score: a 63-high panel, star count 0.
  static ZQWriteCommentView* initNoStarsWithFrame(const QRectF& frame, QObject* parent = nullptr);
  ~ZQWriteCommentView() override;

  ZQWriteCommentViewBG* bgView() const { return m_bgView; }
  ui::Label* placeHolderL() const { return m_placeHolderL; }
  ui::TextView* commentTextView() const { return m_commentTextView; }
  ui::Label* scoreLabel() const { return m_scoreLabel; }
  bool isEmpty() const { return m_isEmpty; }
  QColor commentTextColor() const { return m_commentTextColor; }
  const QList<ui::ImageView*>& stars() const { return m_stars; }
  QString placeHolder() const { return m_placeHolder; }
  void setPlaceHolder(const QString& placeHolder);
  qint64 minCharaterLimit() const { return m_minCharaterLimit; }
  void setMinCharaterLimit(qint64 limit) { m_minCharaterLimit = limit; }
  qint64 maxCharaterLimit() const { return m_maxCharaterLimit; }
  void setMaxCharaterLimit(qint64 limit);
  qint64 starCount() const { return m_starCount; }
  // Clamped to 1…5; the first `count` stars light up.
  void setStarCount(qint64 count);
  // Puts `text` in the box as an edit would (a draft its owner kept): the placeholder hides,
  // the text takes the typing colour and the box grows with it.
  void setText(const QString& text);
  void setSendBlock(SendBlock block) { m_sendBlock = std::move(block); }
  void setCancelBlock(CancelBlock block) { m_cancelBlock = std::move(block); }

  bool textViewShouldBeginEditing(ui::TextView* textView) override;
  void textViewDidEndEditing(ui::TextView* textView) override;
  bool textViewShouldChangeText(ui::TextView* textView, int start, int length, const QString& replacement) override;
  void textViewDidChange(ui::TextView* textView) override;
  void textViewDidReachMaxLength(ui::TextView* textView) override;
  void touchesBegan(const ui::TouchSet& touches, ui::TouchEvent* event) override;
  void didMoveToWindow() override;

 private:
  ZQWriteCommentView(const QRectF& frame, bool withStars, QObject* parent);
  void keyboardWillChangeFrame(const Notification& notification);
  void sendText();
  // Cuts the text to the upper limit at a character boundary.
  void cutToLimit();
  void cancel();

  ZQWriteCommentViewBG* m_bgView = nullptr;
  ui::Label* m_scoreLabel = nullptr;
  ui::Label* m_placeHolderL = nullptr;
  ui::TextView* m_commentTextView = nullptr;
  bool m_isEmpty = true;
  QColor m_commentTextColor = style::kPlaceholderGrey;
  QList<ui::ImageView*> m_stars;
  QString m_placeHolder;
  qint64 m_minCharaterLimit = 2;
  qint64 m_maxCharaterLimit = 168;
  qint64 m_starCount = 5;
  SendBlock m_sendBlock;
  CancelBlock m_cancelBlock;
  bool m_focusedOnce = false;
};

}  // namespace zq
