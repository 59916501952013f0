#pragma once
// The item view of the app's second bar style: a green strip across the screen with a
// centred white title (or a view in its place), a back button and left and right
// buttons. It only holds and adds the views; their frames are their creators'.
// Each of the left, right and back places holds one view: a view set in a place takes
// the one before off the strip (and deletes it) unless that one still fills another
// place or is in a list; a list set replaces the list before in the same way.
#include "platform/ui/View.h"

#include <QList>
#include <QPointer>

namespace zq {

class ZQCustomNavigationItem : public ui::View {
 public:
  explicit ZQCustomNavigationItem(const QRectF& frame, QObject* parent = nullptr);
  // (0, 0, screen width, 64) with `title`.
  static ZQCustomNavigationItem* initWithTitle(const QString& title);

  // The strip's colour (#1BBC9B), one shared value.
  static const QColor& backgroundColour();
  // The width of a title label made by setTitle on this device.
  static double titleWidth();

  QString title() const;
  void setTitle(const QString& title);
  ui::View* titleView() const { return m_titleLabel; }
  void setTitleView(ui::View* view);
  ui::View* titleLabel() const { return m_titleLabel; }
  void setTitleLabel(ui::View* view) { setTitleView(view); }

  bool hidesBackButton() const { return m_hidesBackButton; }
  void setHidesBackButton(bool hides);

  ui::View* leftButtonItem() const { return m_left; }
  void setLeftButtonItem(ui::View* view);
  ui::View* rightButtonItem() const { return m_right; }
  void setRightButtonItem(ui::View* view);
  ui::View* backButtonItem() const { return m_back; }
  void setBackButtonItem(ui::View* view);
  QList<ui::View*> leftButtonItems() const;
  void setLeftButtonItems(const QList<ui::View*>& views);
  QList<ui::View*> rightButtonItems() const;
  void setRightButtonItems(const QList<ui::View*>& views);

 private:
  // Takes `old` off the strip when no place and no list holds it any more.
  void retire(ui::View* old);
  bool holds(const ui::View* view) const;

  QPointer<ui::View> m_titleLabel, m_left, m_right, m_back;
  QList<QPointer<ui::View>> m_leftItems, m_rightItems;
  bool m_hidesBackButton = false;
};

}  // namespace zq
