#pragma once
// The bottom action sheet as a plain view: an optional grey title row over full-width
// rows whose title colour tells an ordinary action (blue) from a destructive one (red);
// the last row stands 6 pt apart (the callers' "取消"). Host it in a ZQTranslucenceView
// with the slide animation; a tap on a row reports its index, then closes the sheet with
// its overlay.
#include "platform/ui/View.h"

#include <QStringList>
#include <functional>

namespace zq::ui {
class Button;
class Label;
}  // namespace zq::ui

namespace zq {

// Row types; a row is ordinary only with the normal type.
inline const QString ZQActionSheetItemNormal = QStringLiteral("ZQActionSheetItemNormal");
inline const QString ZQActionSheetItemDestructive = QStringLiteral("ZQActionSheetItemDestructive");

class ZQActionSheet : public ui::View {
  Q_OBJECT
 public:
  static constexpr int kButtonTagBase = 609;
  using Complete = std::function<void(qint64 index)>;

  // A null title means no title row; "" adds the label but no height. A row without a
  // type (fewer types than items) is ordinary.
  ZQActionSheet(const QString& title, const QStringList& items, const QStringList& itemTypes, Complete complete,
                QObject* parent = nullptr);

  QString title() const { return m_title; }
  QStringList items() const { return m_items; }
  QStringList itemTypes() const { return m_itemTypes; }
  Complete complete() const { return m_complete; }
  void setComplete(Complete complete) { m_complete = std::move(complete); }
  ui::Label* titleLabel() const { return m_titleLabel; }
  QList<ui::Button*> buttons() const;

  // Slides the sheet down by its height in 0.3 s, then removes its overlay.
  void dismiss();

  void setupButtons();
  void configureButton(ui::Button* button, const QString& type);
  double heightForTitle() const;
  double heightForItems() const;
  void layout();
  void onButtonTouchUp(ui::Button* button);
  void onButtonTouchDown(ui::Button* button);
  void onButtonTouchExist(ui::Button* button);

 private:
  QString m_title;
  QStringList m_items;
  QStringList m_itemTypes;
  Complete m_complete;
  ui::Label* m_titleLabel = nullptr;
};

}  // namespace zq
