#include "social/ui/groups/ZQLGBaseVC.h"

#include <algorithm>
#include <limits>

#include "models/ZQLGDynamicFrame.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "social/ui/groups/ZQLGDynamicCell.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"
#include "widgets/ui/status/ZQRefreshTailView.h"

namespace zq {

ZQLGBaseVC::ZQLGBaseVC(QObject* parent) : ui::ViewController(parent) {}

ZQLGBaseVC::~ZQLGBaseVC() = default;

void ZQLGBaseVC::loadView() {
  const DeviceProfile& d = Device::profile();
  auto* table = new ui::TableView;
  table->setFrame(QRectF(0, 0, d.width, d.height));
  // The rows draw their own lines.
  table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  table->setDataSource(this, this);
  table->setDelegate(this, this);
  setView(table);
  m_tableView = table;
}

ui::TableView* ZQLGBaseVC::tableView() {
  view();
  return m_tableView;
}

void ZQLGBaseVC::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  setViewType(kViewContent);
}

void ZQLGBaseVC::viewDidAppear(bool animated) {
  ui::ViewController::viewDidAppear(animated);
  QRectF frame = view()->frame();
  frame.setWidth(Device::profile().width);
  view()->setFrame(frame);
  addFootRefresh();
}

void ZQLGBaseVC::setViewType(quint64 viewType) {
  m_viewType = viewType;
  // The page's footer: the one it keeps, or the one attached to its table.
  auto showFooter = [this](bool on) {
    if (m_refreshFooterView)
      m_refreshFooterView->setEnable(on);
    else if (ZQRefreshFooter* f = m_tableView ? footer(m_tableView) : nullptr)
      f->setHidden(!on);
  };
  if (viewType == kViewContent) {
    showFooter(true);
  } else if (viewType <= kViewEmpty) {
    showFooter(false);
    if (m_waitingView) m_waitingView->setHidden(viewType != kViewLoading);
  }
  if (m_tableView) m_tableView->reloadData();
}

void ZQLGBaseVC::refreshLikeStatusWithTopicId(qint64 contentId, bool addOne) {
  if (!m_tableView) return;
  for (ui::TableViewCell* c : m_tableView->visibleCells()) {
    auto* cell = qobject_cast<ZQLGDynamicCell*>(c);
    if (!cell || !cell->dynamicFrame()) continue;
    const auto frame = cell->dynamicFrame();
    const auto post = frame->dynamic();
    if (!post || post->contentId != contentId) continue;
    auto& entity = *post->entity;
    cell->actionCell()->likeButton()->setSelected(addOne);
    // The like mark is a bit: set or cleared, never counted twice.
    if (addOne) {
      entity.entityFlag = entity.entityFlag.get() | ZQLGDynamicEntity::kLikedFlag;
      if (entity.likeCount.get() < std::numeric_limits<qint64>::max()) entity.likeCount = entity.likeCount.get() + 1;
    } else {
      entity.entityFlag = entity.entityFlag.get() & ~ZQLGDynamicEntity::kLikedFlag;
      entity.likeCount = std::max<qint64>(0, entity.likeCount.get() - 1);
    }
    frame->setDynamic(post);
    cell->setDynamicFrame(frame);
    return;
  }
}

}  // namespace zq
