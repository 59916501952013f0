#pragma once
// The text area both group composers share: a white panel under the bar with the editor,
// the counter of characters left and the hint inside the editor; what a change of the
// text does (count, hint), what an edit past the limit brings, the return key, and the
// readings of a publish request's answer.
#include <QColor>
#include <QJsonObject>
#include <QRectF>
#include <QString>

namespace zq::ui {
class Label;
class TextView;
class TextViewDelegate;
class View;
class ViewController;
}  // namespace zq::ui

namespace zq {

class ZQRequest;
class ZQShareBar;

struct ZQLGComposerEditor {
  ui::View* panel = nullptr;
  ui::TextView* textView = nullptr;
  ui::Label* lengthLabel = nullptr;
  ui::Label* placeholderLabel = nullptr;
  int maxLength = 0;

  // Builds it in `parent` at `top`: the panel (`width` × 160), the editor (× 140, the
  // font 15, the done key, `delegate` of `owner`), the counter at `counterFrame` on
  // `counterBackground` showing "max/max", the hint at (10, 10, 140, 15).
  static ZQLGComposerEditor make(ui::View* parent, ui::TextViewDelegate* delegate, QObject* owner, double top,
                                 double width, const QRectF& counterFrame, const QColor& counterBackground,
                                 const QString& placeholder, int maxLength);

  // "left/max" for the editor's text.
  void showCounter() const;
  // A change of the text: the counter and the hint follow it.
  void textDidChange() const;
  // An edit met the limit (the editor kept what fits, cut at a character boundary, once
  // no composition is open): the keyboard closes and the tip shows.
  void limitReached() const;
  // The return key closes the keyboard and inserts nothing; every other change is taken.
  static bool shouldChangeText(ui::TextView* textView, const QString& replacement);

  // Ends editing in `view`'s window (or of the editor when it shows in none).
  void endEditing(ui::View* view) const;
  // A share toggle of `composer`'s bar: editing ends, then the share manager selects,
  // deselects or first offers to bind the account.
  void toggleShare(ui::ViewController* composer, ZQShareBar* bar, bool sina) const;

  // Puts `bar` in `composer`'s view under the editor, its two toggles going to
  // toggleShare; the composer is the editor's delegate already, so the bar stands in and
  // passes on.
  void attachShareBar(ui::ViewController* composer, ZQShareBar* bar) const;
};

// The answer's object (empty when it is not one) and the failure's text.
QJsonObject lgComposerReplyObject(const ZQRequest& request);
QString lgComposerErrorText(const ZQRequest& request);

}  // namespace zq
