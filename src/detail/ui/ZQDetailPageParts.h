#pragma once
// What the two detail pages (a book's, a programme's) do alike: the pager under the title bar
// that switches between the info page and the list, and in the info page's table the rows
// both show (separator, description, announcers, the tools row), the notices the info page
// follows and its release. The screens keep their own delegate methods and call these; the
// comment sections are ZQInfoCommentTablePart's.
#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

class QObject;

namespace zq {

class ZQBaseModel;
class ZQBookShareTabCell;

namespace ui {
struct IndexPath;
class ScrollView;
class TableView;
class TableViewCell;
class View;
class ViewController;
}  // namespace ui

// The page a horizontal pager whose pages are `pageWidth` wide has come to rest on; -1 while
// the width is not known yet.
int restingPagerPage(const ui::ScrollView* pager, double pageWidth);

// Scrolls the pager, without animation, to page `index` (`pageWidth` wide, `height` high).
void scrollPagerToPage(ui::ScrollView* pager, int index, double pageWidth, double height);

// A grey separator row.
ui::TableViewCell* detailSeparatorCell(ui::TableView* table, const ui::IndexPath& p, const QString& cellId);

// The description row showing `record`; a tap on its spread-out button calls `toggle`.
ui::TableViewCell* detailDescCell(ui::TableView* table, const ui::IndexPath& p, const QString& cellId,
                                  const std::shared_ptr<ZQBaseModel>& record, std::function<void()> toggle);

// Folds the description row in or out: flips `spreadOut` inside an update of `table`, so the
// row takes its new height.
void toggleDetailDescSpread(ui::TableView* table, bool& spreadOut);

// The announcers row: opens announcers from `jumpVC`, and takes `announcerIds` the first time
// it shows.
ui::TableViewCell* detailAnnouncerCell(ui::TableView* table, const ui::IndexPath& p, const QString& cellId,
                                       ui::ViewController* jumpVC, const QList<qint64>* announcerIds);

// The tools row: not selectable, its collect mark `marked`, its tip item shown when
// `rewardable`; while `screen` lives, an item's tap goes to `onItem` with its tag, the
// collect mark's to `onMark`, each with the row (null once the row is gone).
void setupDetailToolsCell(ZQBookShareTabCell* cell, QObject* screen, bool marked, bool rewardable,
                          std::function<void(int tag, ZQBookShareTabCell* row)> onItem,
                          std::function<void(ZQBookShareTabCell* row)> onMark);

// An item of the tools row tapped for `item` (of `entityType`, id `entityId`): the tip
// screen from `host` for the tip item, `feedback` for the report item, else the share
// menu springing from the row's share button.
void detailToolsItemTapped(int tag, ZQBookShareTabCell* cell, ui::ViewController* host, qint64 entityType,
                           qint64 entityId, const std::shared_ptr<ZQBaseModel>& item,
                           const std::function<void()>& feedback);

// The tools row's collect mark tapped for `item`, stored or not (`marked`): the collect flow
// from `host`, asking `removalMessage` (empty: the book's question) before taking it out;
// the row's mark follows the flow's answer and `presented` runs when it opens a screen.
void detailToolsMarkTapped(ZQBookShareTabCell* cell, ui::ViewController* host, const std::shared_ptr<ZQBaseModel>& item,
                           bool marked, const QString& removalMessage, std::function<void()> presented);

// A leaving info page: `owner` observes no more notices and `table` no longer calls it.
void releaseDetailInfoPage(QObject* owner, ui::TableView* table);

// The notices an info page follows while `owner` lives: a change of user calls
// `userChanged`, the user's collections read from the service `collectionsRead`.
void observeDetailInfoNotices(QObject* owner, std::function<void()> userChanged,
                              std::function<void()> collectionsRead);

}  // namespace zq
