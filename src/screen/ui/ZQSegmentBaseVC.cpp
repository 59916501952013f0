/*
 * Keeps one table inside a page and tells the subclass, by setMyTableViewEnable(false), that the
 * user pulls down. While the table does not scroll, the swipe recognizer reports this; once a
 * subclass lets it scroll, the two scroll callbacks do, sharing m_needScroll.
 */
#include "screen/ui/ZQSegmentBaseVC.h"

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TableViewCell.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
const QString kSegmentBaseVCCellId = QStringLiteral("cell");
}

ZQSegmentBaseVC::ZQSegmentBaseVC(QObject* parent) : ZQBaseVC(parent) {
  m_needScroll = false;
  m_needUpdateDataSource = true;
  m_loadingMoreDataType = 0;
}

void ZQSegmentBaseVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  view()->addSubview(myTableView());
  addSwipeGesture();
}

ui::TableView* ZQSegmentBaseVC::myTableView() {
  if (m_table) return m_table;
  auto* table = new ui::TableView(ui::TableView::Style::Plain);
  table->setFrame(view()->bounds());
  table->setBackgroundColor(style::kPageBackground);
  table->setDataSource(this, this);
  table->setDelegate(this, this);
  table->setScrollEnabled(false);
  table->setShowsVerticalScrollIndicator(false);
  table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  m_table = table;
  return table;
}

void ZQSegmentBaseVC::addSwipeGesture() {
  auto* swipe = new ui::SwipeGestureRecognizer;
  swipe->direction = ui::SwipeGestureRecognizer::Down;
  QPointer<ZQSegmentBaseVC> self(this);
  swipe->addTarget([self](ui::GestureRecognizer* recognizer) {
    if (self) self->swipSelfView(recognizer);
  });
  view()->addGestureRecognizer(swipe);
}

void ZQSegmentBaseVC::swipSelfView(ui::GestureRecognizer* recognizer) {
  auto* swipe = qobject_cast<ui::SwipeGestureRecognizer*>(recognizer);
  if (swipe && swipe->direction == ui::SwipeGestureRecognizer::Down) setMyTableViewEnable(false);
}

void ZQSegmentBaseVC::refreshViewFrame(const QRectF& frame) {
  view()->setFrame(frame);
  // The table takes the view's new bounds, so the view's frame has to be set first; the hook then
  // finds the table at its final size.
  myTableView()->setFrame(view()->bounds());
  setMyTableViewRefreshTailView();
}

ui::TableViewCell* ZQSegmentBaseVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath&) {
  if (ui::TableViewCell* cell = table->dequeueReusableCell(kSegmentBaseVCCellId)) return cell;
  return new ui::TableViewCell(ui::TableViewCell::Style::Default, kSegmentBaseVCCellId);
}

void ZQSegmentBaseVC::scrollViewWillBeginDragging(ui::ScrollView* scrollView) {
  // Only a drag that begins at the top counts. One that begins at offset 120 and is pulled past 0
  // leaves the flag false, so scrollViewDidScroll sends no signal; one that begins at 0 does so at
  // -1.
  m_needScroll = scrollView->contentOffset().y() <= 0;
}

void ZQSegmentBaseVC::scrollViewDidScroll(ui::ScrollView* scrollView) {
  if (m_needScroll && scrollView->contentOffset().y() < 0) setMyTableViewEnable(false);
}

}  // namespace zq
