#pragma once
// A page indicator for pagers with many pages: the text "<current page from 1>/<count>"
// over a short orange bar, both sliding along the control's width (the first page at
// 5 %, the last at 95 %). The label is the state as shown: each setter rewrites only its
// side of the "/".
#include "platform/ui/View.h"

namespace zq::ui {
class Label;
}

namespace zq {

class ZQNewPageControl : public ui::View {
 public:
  explicit ZQNewPageControl(const QRectF& frame, QObject* parent = nullptr);

  qint64 currentPage() const { return m_currentPage; }
  void setCurrentPage(qint64 page);
  qint64 numberOfPages() const { return m_numberOfPages; }
  void setNumberOfPages(qint64 pages);

  ui::View* contentView() const { return m_contentView; }
  ui::View* rectView() const { return m_rectView; }
  ui::Label* pageNumLabel() const { return m_pageNumLabel; }

 private:
  void moveStrip();

  qint64 m_numberOfPages = 0;
  qint64 m_currentPage = 0;
  ui::View* m_contentView = nullptr;
  ui::View* m_rectView = nullptr;
  ui::Label* m_pageNumLabel = nullptr;
};

}  // namespace zq
