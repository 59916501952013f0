#pragma once
// The base of the pages a personal centre shows under its segments: one table that does
// not scroll by itself, the page's rows, load flags for the subclass, and a signal when
// the user pulls down at the top of the page (setMyTableViewEnable(false)), which a page
// passes on to its container so that the container takes over the scrolling.
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"

#include <QPointer>
#include <QVariantList>

namespace zq::ui {
class GestureRecognizer;
}

namespace zq {

class ZQSegmentBaseVC : public ZQBaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
  Q_OBJECT
 public:
  explicit ZQSegmentBaseVC(QObject* parent = nullptr);

  void viewDidLoad() override;

  bool needScroll() const { return m_needScroll; }
  void setNeedScroll(bool on) { m_needScroll = on; }
  // Created on first access over the view's bounds.
  ui::TableView* myTableView();
  QVariantList& dataSourceArray() { return m_dataSourceArray; }
  bool needUpdateDataSource() const { return m_needUpdateDataSource; }
  void setNeedUpdateDataSource(bool on) { m_needUpdateDataSource = on; }
  qint64 loadingMoreDataType() const { return m_loadingMoreDataType; }
  void setLoadingMoreDataType(qint64 type) { m_loadingMoreDataType = type; }

  void addSwipeGesture();
  void swipSelfView(ui::GestureRecognizer* recognizer);
  // Sets the frame, fits the table, then lets the page add its load-more footer.
  void refreshViewFrame(const QRectF& frame);

  // Hooks for the pages; they do nothing here.
  virtual void requestDataSource() {}
  virtual void setMyTableViewEnable(bool enable) { Q_UNUSED(enable); }
  virtual void setMyTableViewRefreshTailView() {}

  int numberOfRowsInSection(ui::TableView*, int) override { return 1; }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  void scrollViewWillBeginDragging(ui::ScrollView* scrollView) override;
  void scrollViewDidScroll(ui::ScrollView* scrollView) override;

 private:
  bool m_needScroll = false;
  QPointer<ui::TableView> m_table;
  QVariantList m_dataSourceArray;
  bool m_needUpdateDataSource = true;
  qint64 m_loadingMoreDataType = 0;
};

}  // namespace zq
