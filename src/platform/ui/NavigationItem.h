#pragma once
// What a navigation bar shows for one controller: a title or title view and the bar
// button items on each side. Bar button items are a custom view, a fixed space (which
// may be negative), or a title or image with an action.
#include "platform/ui/Image.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

namespace zq::ui {

class View;

class BarButtonItem : public QObject {
  Q_OBJECT
 public:
  using Action = std::function<void(BarButtonItem*)>;
  BarButtonItem(const QString& title, Action action, QObject* parent = nullptr);
  BarButtonItem(const Image& image, Action action, QObject* parent = nullptr);
  // Takes ownership of `view`.
  explicit BarButtonItem(View* customView, QObject* parent = nullptr);
  static BarButtonItem* fixedSpace(double width, QObject* parent = nullptr);

  QString title() const { return m_title; }
  Image image() const { return m_image; }
  View* customView() const { return m_customView; }
  bool isFixedSpace() const { return m_fixedSpace; }
  double width() const { return m_width; }
  void setWidth(double w);
  bool isEnabled() const { return m_enabled; }
  void setEnabled(bool on);
  void trigger();

 Q_SIGNALS:
  void changed();

 private:
  BarButtonItem(QObject* parent) : QObject(parent) {}
  QString m_title;
  Image m_image;
  QPointer<View> m_customView;
  Action m_action;
  bool m_fixedSpace = false;
  bool m_enabled = true;
  double m_width = 0;
};

class NavigationItem : public QObject {
  Q_OBJECT
 public:
  explicit NavigationItem(const QString& title = QString(), QObject* parent = nullptr);
  QString title() const { return m_title; }
  void setTitle(const QString& title);
  // Owned by the item.
  View* titleView() const { return m_titleView; }
  void setTitleView(View* view);
  // Items are owned by the navigation item.
  QList<BarButtonItem*> leftBarButtonItems() const { return m_left; }
  void setLeftBarButtonItems(const QList<BarButtonItem*>& items);
  void setLeftBarButtonItem(BarButtonItem* item) { setLeftBarButtonItems(item ? QList<BarButtonItem*>{item} : QList<BarButtonItem*>{}); }
  QList<BarButtonItem*> rightBarButtonItems() const { return m_right; }
  void setRightBarButtonItems(const QList<BarButtonItem*>& items);
  void setRightBarButtonItem(BarButtonItem* item) { setRightBarButtonItems(item ? QList<BarButtonItem*>{item} : QList<BarButtonItem*>{}); }
  bool hidesBackButton() const { return m_hidesBack; }
  void setHidesBackButton(bool on);

 Q_SIGNALS:
  void changed();

 private:
  void adopt(const QList<BarButtonItem*>& items);
  QString m_title;
  QPointer<View> m_titleView;
  QList<BarButtonItem*> m_left, m_right;
  bool m_hidesBack = false;
};

}  // namespace zq::ui
