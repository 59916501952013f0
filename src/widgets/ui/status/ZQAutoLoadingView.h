#pragma once
// A pull-style loading strip at the top of a scroll view (its lowest subview): a spinner,
// a status line and a last-update line. Loading pushes the content down by the strip's
// height (a top inset); ending it sets the top inset to 0, whatever it was before.
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

#include <QPointer>

namespace zq::ui {
class ActivityIndicatorView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQAutoLoadingView : public ui::View {
 public:
  ZQAutoLoadingView(const QRectF& frame, ui::ScrollView* scrollView);

  ui::ActivityIndicatorView* loadingView() const { return m_spinner; }
  ui::Label* statusLabel() const { return m_status; }
  ui::Label* updateTimeLabel() const { return m_updateTime; }
  QString loadingText() const { return m_loadingText; }
  void setLoadingText(const QString& text) { m_loadingText = text; }
  ui::ScrollView* scrollView() const { return m_scrollView; }
  double insertHeight() const { return m_insertHeight; }
  void setInsertHeight(double height) { m_insertHeight = height; }
  double lastUpdateTime() const { return m_lastUpdateTime; }
  // Stores the time and shows "最后更新:" with its relative text.
  void setLastUpdateTime(double secondsSince1970);

  bool isLoading() const { return m_loading; }
  void setLoading(bool loading);
  void show() { setLoading(true); }
  void dismiss() { setLoading(false); }

  static ui::Label* labelWithFontSize(double size);

 private:
  ui::ActivityIndicatorView* m_spinner = nullptr;
  ui::Label* m_status = nullptr;
  ui::Label* m_updateTime = nullptr;
  QString m_loadingText;
  QPointer<ui::ScrollView> m_scrollView;
  double m_insertHeight = 0;
  double m_lastUpdateTime = 0;
  bool m_loading = false;
};

}  // namespace zq
