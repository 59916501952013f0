#pragma once
// The full results of a search: a bar of six kind titles over a paging area with one
// result page per kind (all, books, programmes, e-books, announcers, collections). Only
// the page on show fetches, and only when it has nothing for the keyword yet or failed.
#include <QPointer>
#include <QStringList>

#include "platform/ui/ScrollView.h"
#include "screen/ui/ZQBaseVC.h"
#include "widgets/ui/segments/ZQScrollSegmentView.h"

namespace zq {

class ZQScrollView;
class ZQSearchResultBaseVC;

class ZQMainSearchResultVC : public ZQBaseVC, public ZQScrollSegmentViewDelegate, public ui::ScrollViewDelegate {
  Q_OBJECT
 public:
  static constexpr double kSegmentHeight = 40;

  explicit ZQMainSearchResultVC(QObject* parent = nullptr);

  void viewDidLoad() override;

  ZQScrollSegmentView* searchResultSegment();
  ZQScrollView* searchResultContainerView();
  int selectedIndex() const { return m_selectedIndex; }
  const QStringList& titles() const { return m_titles; }
  QString keyWord() const { return m_keyWord; }
  // The page at an index of the title bar; null outside.
  ZQSearchResultBaseVC* pageAt(int index) const;

  void setSelfFrame(const QRectF& frame);
  void refreshSearchResultWithKeyWord(const QString& keyWord, bool needReset);
  void switchSegmentToIndex(int index);

  void scrollSegement(ZQScrollSegmentView* view, int index) override;
  void scrollViewDidEndDecelerating(ui::ScrollView* scrollView) override;

 private:
  void requestFirstPage(ZQSearchResultBaseVC* page);

  QPointer<ZQScrollSegmentView> m_segment;
  QPointer<ZQScrollView> m_container;
  QList<QPointer<ZQSearchResultBaseVC>> m_pages;
  int m_selectedIndex = 0;
  QStringList m_titles;
  QString m_keyWord;
};

}  // namespace zq
