#pragma once
// Where a search result leads: the screens the result pages push for a record.
#include <memory>

namespace zq {

namespace ui {
class NavigationController;
}
class ZQAnnouncer;
class ZQListenCollection;

// The announcer's personal centre (type 1), pushed animated.
void openPersonalCentre(ui::NavigationController* nav, const std::shared_ptr<ZQAnnouncer>& announcer);
// The collection's page: detail type 0 for the signed-in user's own collection, else 1.
void openListenCollection(ui::NavigationController* nav, const std::shared_ptr<ZQListenCollection>& collection);
// Hands `nav` to the reader's navigation stacks and pushes the e-book's reader detail
// ("dataId" the book id) through the reader services, animated.
void openReadBookDetail(ui::NavigationController* nav, qint64 bookId);

}  // namespace zq
