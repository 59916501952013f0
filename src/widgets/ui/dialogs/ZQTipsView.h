#pragma once
// A transient tip: a dark translucent bar with an optional icon and a wrapped white text,
// laid out by constraints. Its height follows from its text at the width its container's
// constraints leave it (at least 32 pt). ZQTranslucenceView's tip calls place it.
#include "platform/ui/View.h"

namespace zq::ui {
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQTipsView : public ui::View {
  Q_OBJECT
 public:
  // A null icon name gives a tip without icon.
  ZQTipsView(const QString& title, const QString& iconName, QObject* parent = nullptr);
  static ZQTipsView* initWithtitle(const QString& title, const QString& iconName) {
    return new ZQTipsView(title, iconName);
  }

  QString title() const { return m_title; }
  QString iconName() const { return m_iconName; }
  ui::View* bgView() const { return m_bgView; }
  ui::View* contentView() const { return m_contentView; }
  ui::ImageView* iconImage() const { return m_iconImage; }
  ui::Label* titleLabel() const { return m_titleLabel; }
  double tipViewHeight() const { return m_tipViewHeight; }
  void setTipViewHeight(double height) { m_tipViewHeight = height; }

  // Removes the tip after `seconds` on the main loop (only this tip, if it still exists).
  void dismissAfterSeconds(double seconds);
  void dismiss() { dismissAfterSeconds(2); }
  void remove() { removeFromSuperview(); }
  // A tip shows once it is added to a view.
  void show() {}
  // The size `text` takes in the 15-pt system font within 1000 × 16 points.
  static QSizeF titleSizeWith(const QString& text);

  QSizeF intrinsicContentSizeForWidth(double width) const override;

 private:
  QString m_title;
  QString m_iconName;
  ui::View* m_bgView = nullptr;
  ui::View* m_contentView = nullptr;
  ui::ImageView* m_iconImage = nullptr;
  ui::Label* m_titleLabel = nullptr;
  double m_tipViewHeight = 0;
};

}  // namespace zq
