/*
 * Loads a user's publications page by page into one list and shows it as table rows. viewDidLoad()
 * builds the views and asks for page 1; the footer asks for the page after the last one loaded,
 * and the error view's button for page 1 again. Each answer updates the rows, then the footer,
 * then which of the table, error view and empty label is visible. The publish type picks the
 * request, the texts and the second line of a row.
 */
#include "social/ui/ZQPersonalCenterMyProgramVC.h"

#include <QJsonArray>

#include "API/ZQUserBooksApi.h"
#include "API/ZQUserProgramsApi.h"
#include "app/ui/CustomNavigationBar.h"
#include "app/ui/ZQNavigationBarItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

namespace zq {

ZQPersonalCenterMyProgramVC::ZQPersonalCenterMyProgramVC(qint64 publishUser, qint64 publishType, QObject* parent)
    : ZQBaseVC(parent), m_publishUser(publishUser), m_publishType(publishType) {
  setTitle(publishType == 0 ? QStringLiteral("发布的书籍") : QStringLiteral("上传的节目"));
}

void ZQPersonalCenterMyProgramVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  view()->setBackgroundColor(QColor(238, 238, 238));
  // Layout asks the same question again, so the bar's presence and the space kept for it must
  // agree.
  const bool ownBar = !hideCustomNaviBar(this);
  if (ownBar) {
    addCustomNavigationBar(this);
    setVCTitle(this, title());
    addLeftBackBarItem(this);
  }
  m_tableView = new ui::TableView;
  m_tableView->setDataSource(this, this);
  m_tableView->setDelegate(this, this);
  view()->addSubview(m_tableView);
  // The blocks hold a guarded pointer, which turns null when the screen is deleted, so a late call
  // does nothing.
  QPointer<ZQPersonalCenterMyProgramVC> self(this);
  m_footer = zq_addGifFooterWithRefreshingBlock(m_tableView, [self] {
    if (self) self->loadPage(self->m_page + 1);
  });

  m_errorView = ZQErrorView::errorViewWithErrorMessage(QStringLiteral("加载失败"), QStringLiteral("请检查网络后重试"));
  m_errorView->setReloadBtnTitle(QStringLiteral("重新加载"), [self] {
    if (self) self->loadPage(1);
  });
  view()->addSubview(m_errorView);
  m_emptyLabel = new ui::Label(m_publishType == 0 ? QStringLiteral("还没有发布的书籍") : QStringLiteral("还没有上传的节目"));
  m_emptyLabel->setFont(ui::TextMetrics::shared().font(14));
  m_emptyLabel->setTextColor(QColor(168, 168, 168));
  m_emptyLabel->setTextAlignment(ui::TextAlignment::Center);
  m_emptyLabel->setBackgroundColor(Qt::transparent);
  view()->addSubview(m_emptyLabel);
  // The table, error view and label were added after the bar and would otherwise lie above it.
  if (ownBar) bringNavigationBarToFront(this);
  loadPage(1);
}

void ZQPersonalCenterMyProgramVC::viewDidLayoutSubviews() {
  ZQBaseVC::viewDidLayoutSubviews();
  const double top = hideCustomNaviBar(this) ? 0 : customBarHeight();
  const QRectF area(0, top, view()->bounds().width(), view()->bounds().height() - top);
  m_tableView->setFrame(area);
  m_errorView->setFrame(area);
  m_emptyLabel->setFrame(QRectF(0, area.top() + 80, area.width(), 20));
}

// State 0 matches none of the three, so it hides them all while the first page loads.
void ZQPersonalCenterMyProgramVC::showState(int state) {
  m_tableView->setHidden(state != 1);
  m_errorView->setHidden(state != 2);
  m_emptyLabel->setHidden(state != 3);
}

void ZQPersonalCenterMyProgramVC::loadPage(int page) {
  // One request at a time: a second could append the same page twice. Both completion blocks must
  // reset the flag, or no further page would load.
  if (m_loading) return;
  m_loading = true;
  // With rows already present, reloading page 1 keeps them on screen until the answer comes.
  if (page == 1 && m_items.isEmpty()) showState(0);
  const QVariantMap params{{QStringLiteral("userId"), m_publishUser},
                           {QStringLiteral("page"), page},
                           {QStringLiteral("size"), kPageSize}};
  std::shared_ptr<ZQRequest> api;
  if (m_publishType == 0) {
    api = std::make_shared<ZQUserBooksApi>(params);
  } else {
    api = std::make_shared<ZQUserProgramsApi>(params);
  }
  QPointer<ZQPersonalCenterMyProgramVC> self(this);
  api->startWithProcessedCompletionBlockWithSuccess(
      [self, page](ZQRequest& request) {
        if (!self) return;
        self->m_loading = false;
        const auto json = request.responseJSONObject();
        // An answer that is no object, or has no "list" array, counts as an empty page; on page 1
        // that leads to the empty label.
        const QJsonArray list = json && json->isObject() ? json->toObject().value(QStringLiteral("list")).toArray()
                                                         : QJsonArray();
        if (page == 1) self->m_items.clear();
        for (const auto& row : list) {
          if (row.isObject()) self->m_items.append(row.toObject());
        }
        // Moves on only after success, so when page 3 fails, m_page stays 2 and the footer asks
        // for 3 again.
        self->m_page = page;
        self->m_tableView->reloadData();
        // Counts the entries received, not those kept. 20 entries leave the footer active, 19 end
        // it; a total of exactly 40 therefore takes a third, empty request to reach the end.
        if (list.size() < kPageSize) {
          self->m_footer->endRefreshingWithNoMoreData();
        } else {
          self->m_footer->endRefreshing();
        }
        self->showState(self->m_items.isEmpty() ? 3 : 1);
      },
      [self](ZQRequest&) {
        if (!self) return;
        self->m_loading = false;
        self->m_footer->endRefreshing();
        // A failure with rows loaded leaves them visible; the error view is for an empty list
        // only.
        if (self->m_items.isEmpty()) self->showState(2);
      });
}

ui::TableViewCell* ZQPersonalCenterMyProgramVC::cellForRowAtIndexPath(ui::TableView* table,
                                                                     const ui::IndexPath& indexPath) {
  const QString id = QStringLiteral("ZQPersonalCenterMyProgramCell");
  auto* cell = table->dequeueReusableCell(id);
  if (!cell) {
    cell = new ui::TableViewCell(ui::TableViewCell::Style::Subtitle, id);
    cell->textLabel()->setFont(ui::TextMetrics::shared().font(16));
    cell->detailTextLabel()->setFont(ui::TextMetrics::shared().font(12));
    cell->detailTextLabel()->setTextColor(QColor(135, 135, 135));
  }
  // value() gives an empty object for a row out of range, so the texts become empty, which also
  // clears what a reused cell showed.
  const QJsonObject item = m_items.value(indexPath.row);
  cell->textLabel()->setText(item.value(QStringLiteral("name")).toString());
  const QString by = item.value(m_publishType == 0 ? QStringLiteral("author") : QStringLiteral("announcer")).toString();
  cell->detailTextLabel()->setText(by);
  return cell;
}

}  // namespace zq
