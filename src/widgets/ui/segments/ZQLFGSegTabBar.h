#pragma once
// A row of equal title buttons over a hairline; the selected button shows a 2-point
// green line under its title. Selecting the selected button does nothing.
#include "platform/ui/Button.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakDelegate.h"

#include <QPointer>
#include <QStringList>

namespace zq {

class ZQLFGSegTabBar;

class ZQLFGSegTabBarDelegate {
 public:
  virtual ~ZQLFGSegTabBarDelegate() = default;
  virtual void LFGSetTabBar(ZQLFGSegTabBar* bar, int index) = 0;
};

class ZQLFGSegTabBarButton : public ui::Button {
 public:
  ZQLFGSegTabBarButton(const QRectF& frame, const QString& title, QObject* parent = nullptr);

  ui::View* bottomLineView() const { return m_bottomLine; }
  ui::View* leftLine() const { return m_leftLine; }
  bool leftLineHidden() const { return m_leftLineHidden; }
  void setLeftLineHidden(bool hidden);
  // The bottom line shows exactly while the button is selected.
  void setSelected(bool selected) override;

 private:
  QPointer<ui::View> m_bottomLine;
  QPointer<ui::View> m_leftLine;
  bool m_leftLineHidden = true;
};

class ZQLFGSegTabBar : public ui::View {
 public:
  ZQLFGSegTabBar(const QRectF& frame, const QStringList& titles, QObject* parent = nullptr);

  // Acts as a tap on button `index` (ignored for the selected one or one that does not exist).
  void setCurSelectedIndex(int index);
  int curSelectedIndex() const { return m_curSelectedIndex; }
  // Puts titles[i] on button i for the normal and selected states; `titles()` keeps the
  // construction titles.
  void setTitles(const QStringList& titles);
  QStringList titles() const { return m_titles; }
  const QList<ZQLFGSegTabBarButton*>& segItems() const { return m_segItems; }
  int numOfSegment() const { return m_numOfSegment; }
  ZQLFGSegTabBarDelegate* delegate() const { return m_delegate.get(); }
  void setDelegate(ZQLFGSegTabBarDelegate* delegate, QObject* owner = nullptr) { m_delegate.set(delegate, owner); }

 private:
  void onButtonTapped(ZQLFGSegTabBarButton* button);

  QStringList m_titles;
  QList<ZQLFGSegTabBarButton*> m_segItems;
  int m_numOfSegment = 0;
  int m_curSelectedIndex = 0;
  ui::WeakDelegate<ZQLFGSegTabBarDelegate> m_delegate;
};

}  // namespace zq
