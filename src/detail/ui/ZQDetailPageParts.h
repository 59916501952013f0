#pragma once
// What the two detail pages (a book's, a programme's) do alike: the pager under the title bar
// that switches between the info page and the list, and in the info page's table the rows
// both show (separator, description, announcers). The screens keep their own delegate
// methods and call these; the comment sections are ZQInfoCommentTablePart's.
#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

namespace zq {

class ZQBaseModel;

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

}  // namespace zq
