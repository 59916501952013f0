/*
 * Shows the topic list and turns user actions into page requests. Opening the page, the retry
 * button, the refresh header and the load-more footer lead to requestDataWithFirstPage(), which
 * hands two callbacks to the model. The callbacks read the model's list and choose between
 * loading, content, empty and error views. The table is fed from that same list, with each topic
 * taking two rows: the picture at the even row and a blank strip at the odd one.
 */
#include "store/ui/rankings/ZQTopicListVC.h"

#include "API/ZQError.h"
#include "API/ZQNetManager.h"
#include "models/ZQTopic.h"
#include "platform/foundation/Device.h"
#include "platform/ui/NavigationController.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQShell.h"
#include "store/ui/rankings/ZQTopicDetailViewController.h"
#include "store/ui/rankings/ZQTopicListCell.h"
#include "store/ui/rankings/ZQTopicListVCModel.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"
#include "widgets/ui/status/ZQRefreshHeader.h"

#include <QPointer>

namespace zq {

namespace {
// The two ids must stay different: cells dequeued under this one are cast to ZQTopicListCell
// without a check.
const QString kTopicCellId = QStringLiteral("BookCityTopicListCell");
const QString kBlankCellId = QStringLiteral("TopicBlankCell");
constexpr double kBlankHeight = 10;
}  // namespace

ZQTopicListVC::ZQTopicListVC(QObject* parent) : ZQBaseEntityListVC(parent), m_vcModel(new ZQTopicListVCModel(this)) {
  setTitle(QStringLiteral("专题"));
}

// The refresh controls are attached before the first request, so its callbacks find a header and a
// footer to settle.
void ZQTopicListVC::viewDidLoad() {
  ZQBaseEntityListVC::viewDidLoad();
  // The table starts below the bar and gives up the same height: on a screen 568 high with system
  // 7.0 or later it begins at 64 and is 504 high.
  const double y = Device::systemVersionAtLeast(QStringLiteral("7.0")) ? 64 : 44;
  const DeviceProfile& screen = Device::profile();
  ui::TableView* table = tableView();
  table->setFrame(QRectF(0, y, screen.width, screen.height - y));
  table->setDataSource(this, this);
  table->setDelegate(this, this);
  table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  table->setShowsVerticalScrollIndicator(false);
  table->setBackgroundColor(style::kPageBackground);
  initNavigationBar();
  addRefresh();
  // The error view keeps the block, so it holds a QPointer, which turns null once the page is
  // destroyed, and not a bare this.
  QPointer<ZQTopicListVC> self(this);
  if (errorView())
    errorView()->setButtonTouchEventBlock([self] {
      if (self) self->requestDataWithFirstPage(true, true);
    });
  requestDataWithFirstPage(true, true);
}

void ZQTopicListVC::initNavigationBar() {
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("专题"));
  QPointer<ZQTopicListVC> self(this);
  setBackBarButtonItemWithTarget(this, this, [self] {
    if (self && self->navigationController()) self->navigationController()->popViewController(true);
  });
  addRightNavigationPlayingBarItem(this);
}

// The footer asks for the next page, where the model goes straight to the server and does not look
// at the cache flag. The header asks for page one with the cache flag off.
void ZQTopicListVC::addRefresh() {
  QPointer<ZQTopicListVC> self(this);
  zq_addGifFooterWithRefreshingBlock(tableView(), [self] {
    if (self) self->requestDataWithFirstPage(false, true);
  });
  zq_addLegendHeaderWithRefreshingBlock(tableView(), [self] {
    if (self) self->requestDataWithFirstPage(true, false);
  });
}

void ZQTopicListVC::viewWillAppear(bool animated) {
  ZQBaseEntityListVC::viewWillAppear(animated);
  ZQShell::shared().hiddenTabBar();
}

// View option 0 is set while loading, 1 with topics, 2 on failure and 3 for an empty result.
// Options 0 and 2 are used only when the model holds no topics, so a refresh or a failed next page
// leaves the rows on screen.
void ZQTopicListVC::requestDataWithFirstPage(bool firstPage, bool cache) {
  if (firstPage && m_vcModel->topicList().isEmpty()) showEntityViewWithOption(0);
  QPointer<ZQTopicListVC> self(this);
  const auto endRefreshing = [](ui::TableView* table) {
    if (ZQRefreshFooter* f = footer(table)) f->endRefreshing();
    if (ZQRefreshHeader* h = header(table)) h->endRefreshing();
  };
  // One call may be answered twice, first from the cache and then from the server, so the success
  // block must stand being run again.
  m_vcModel->loadDataWithFirstPage(
      firstPage, cache,
      [self, endRefreshing](const ZQList<ZQTopic>& topics) {
        if (!self) return;
        if (!topics.isEmpty()) {
          self->showEntityViewWithOption(1);
          self->tableView()->reloadData();
        } else {
          self->showEntityViewWithOption(3);
        }
        endRefreshing(self->tableView());
        // Comes after endRefreshing(), so the end state chosen here is the last one set.
        // resetNoMoreData() also lifts an end state left by an earlier, shorter list.
        if (ZQRefreshFooter* f = footer(self->tableView())) {
          if (self->m_vcModel->hasNextPage()) f->resetNoMoreData();
          else f->endRefreshingWithNoMoreData();
        }
      },
      [self, endRefreshing](const std::shared_ptr<const ZQError>& error) {
        if (!self) return;
        endRefreshing(self->tableView());
        if (ZQNetManager::networkIsAvailable())
          ZQTranslucenceView::showTipsWithTitle(error ? error->errorMessage() : ZQError::defaultNetworkErrorMessage());
        else
          ZQTranslucenceView::showTipsWithTitle(QStringLiteral("无可用网络，请检查您的网络!"), QStringLiteral("wifi_home"));
        if (self->m_vcModel->topicList().isEmpty()) self->showEntityViewWithOption(2);
      });
}

// Fifty topics give 100 rows; the last topic is followed by a strip too.
int ZQTopicListVC::numberOfRowsInSection(ui::TableView*, int) { return int(m_vcModel->topicList().size() * 2); }

double ZQTopicListVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) {
  return path.row % 2 == 0 ? ZQTopicListCell::kHeight : kBlankHeight;
}

ui::TableViewCell* ZQTopicListVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  if (path.row % 2 == 0) {
    // The cast holds because only ZQTopicListCell objects are created under this id.
    auto* cell = static_cast<ZQTopicListCell*>(table->dequeueReusableCell(kTopicCellId));
    if (!cell) {
      cell = new ZQTopicListCell(ui::TableViewCell::Style::Default, kTopicCellId);
      cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    }
    const int k = path.row / 2;
    // The model can replace its list before the table is reloaded, so a row counted earlier may
    // lie past the end. Row 6 shows topic 3.
    if (k < m_vcModel->topicList().size()) cell->configurateWithDataSource(m_vcModel->topicList().at(k));
    return cell;
  }
  ui::TableViewCell* cell = table->dequeueReusableCell(kBlankCellId);
  if (!cell) {
    cell = new ui::TableViewCell(ui::TableViewCell::Style::Default, kBlankCellId);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    cell->contentView()->setBackgroundColor(style::kPageBackground);
  }
  return cell;
}

// Strips can be tapped as well: they are deselected like the others, then ignored.
void ZQTopicListVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  table->deselectRowAtIndexPath(path, false);
  if (path.row % 2 != 0) return;
  const int k = path.row / 2;
  if (k >= m_vcModel->topicList().size() || !m_vcModel->topicList().at(k)) return;
  auto* detail = new ZQTopicDetailViewController(ui::TableView::Style::Plain);
  detail->setTopicDetailInfo(m_vcModel->topicList().at(k));
  // The detail page is created without a parent, so it is deleted here when there is no navigation
  // controller to push it.
  if (ui::NavigationController* nav = navigationController()) nav->pushViewController(detail, true);
  else delete detail;
}

}  // namespace zq
