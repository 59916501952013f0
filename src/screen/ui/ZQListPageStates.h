#pragma once
// What a paged list page does around a load: the loading state on an empty list,
// the states and refresh controls after it, the tip of a failure (the error's message, or
// the no-network tip with its icon), and its empty view "获取数据失败".
#include "API/ZQError.h"

#include <functional>

namespace zq {

namespace ui {
class TableView;
}
class ZQBaseEntityListVC;
class ZQErrorView;

// Empty state or table; both refresh controls end; the footer shows whether more follow.
void listPageLoadSucceeded(ZQBaseEntityListVC* page, ui::TableView* table, bool empty, bool hasMoreData);
// The tip; the error state only on an empty list (rows already shown stay); both refresh
// controls end.
void listPageLoadFailed(ZQBaseEntityListVC* page, ui::TableView* table, const ZQErrorPtr& error, bool empty);
// Pull-up `more` and pull-down `refresh` on the table.
void addListPageRefresh(ui::TableView* table, std::function<void()> more, std::function<void()> refresh);
// Gives `empty` the list's texts, its reload button with `retry`, and its place.
void setupListPageEmptyView(ZQErrorView* empty, double viewHeight, std::function<void()> retry);

}  // namespace zq
