#pragma once
// The app's own alert: a white rounded panel with a bold title, a wrapped message and a
// row (two) or column (one, three or more) of text buttons, centred on the main screen or
// lifted 40 pt above the keyboard. Its whole layout is computed once, at creation, from
// the main screen's bounds. Show it in a ZQTranslucenceView with the pop animation; a tap
// dismisses the alert with its overlay and then reports the button's index.
//
// The canned alerts (the free-data offers, the mobile-data warnings, the long-listening
// and update prompts) are built on it by ZQCannedAlerts, one of the screen bases.
#include "API/ZQFreeFlowOrder.h"
#include "platform/ui/View.h"

#include <QStringList>
#include <functional>

namespace zq::ui {
class Button;
class Label;
}  // namespace zq::ui

namespace zq {

inline constexpr const char* kZQAlertViewDismissNotification = "kZQAlertViewDismissNotification";

class ZQAlertView : public ui::View {
  Q_OBJECT
 public:
  static constexpr int kButtonTagBase = 338;
  using Completion = std::function<void(qint64 index)>;
  using TapHandler = std::function<void(bool order)>;

  // Builds the whole alert (unshown). Empty title or message takes no height.
  ZQAlertView(const QString& title, const QString& message, const QStringList& items, Completion complete,
              QObject* parent = nullptr);
  // The older form: the cancel title is button 0, then the other titles in order (empty
  // ones are skipped). No completion; the delegate is not kept.
  static ZQAlertView* initWithTitleAndDelegate(const QString& title, const QString& message, QObject* delegate,
                                               const QString& cancelButtonTitle,
                                               const QStringList& otherButtonTitles);

  QString title() const { return m_title; }
  void setTitle(const QString& title) { m_title = title; }
  QString message() const { return m_message; }
  void setMessage(const QString& message) { m_message = message; }
  QStringList buttonTitles() const { return m_buttonTitles; }
  void setButtonTitles(const QStringList& titles) { m_buttonTitles = titles; }
  Completion complete() const { return m_complete; }
  void setComplete(Completion complete) { m_complete = std::move(complete); }
  ui::Label* messageLabel() const { return m_messageLabel; }
  ui::Label* titleLabel() const { return m_titleLabel; }
  // The buttons, in index order.
  QList<ui::Button*> buttons() const;
  TapHandler tapHandler() const { return m_tapHandler; }
  void setTapHandler(TapHandler handler) { m_tapHandler = std::move(handler); }

  // The height of the keyboard on screen now (0 when it is hidden). A value written is
  // kept but never read.
  double visibleKeyboardHeight() const;
  void setVisibleKeyboardHeight(double height) { m_storedKeyboardHeight = height; }

  // Hides the alert at once; when the 0.4-s step has finished, posts
  // "kZQAlertViewDismissNotification" and removes the alert's container (its overlay).
  void dismiss();

  double heightForTitle() const;
  double heightForMessage() const;
  double heightForButtons() const;
  // Places the alert: centred, or with its bottom 40 pt above a visible keyboard.
  void layout();
  void setupButtons(const QStringList& titles);
  void onButtonTouchDown(ui::Button* button);
  void onButtonTouchExist(ui::Button* button);
  void onButtonTouchUp(ui::Button* button);

  // The picture-style free-data offer: its order button reports true, its close button
  // false, each after dismissing the alert.
  static ZQAlertView* initFreeFlowAlertViewWithTouchCompletion(TapHandler completion);
  void clickFreeFlowButton();
  void clickCloseButton();

 private:
  ZQAlertView(const QRectF& frame, QObject* parent);  // the free-data alert
  bool isInOverlay() const;

  QString m_title;
  QString m_message;
  QStringList m_buttonTitles;
  Completion m_complete;
  TapHandler m_tapHandler;
  ui::Label* m_titleLabel = nullptr;
  ui::Label* m_messageLabel = nullptr;
  double m_storedKeyboardHeight = 0;
};

}  // namespace zq
