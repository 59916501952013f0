/*
 * Keeps its own copy of the book list and draws it as a table, while paging stays with the parent.
 * A pull on the footer calls the parent's loadMoreData; the parent answers with a start note, a
 * finish note and then reloadWithData, in that order, so both note handlers see m_books as it was
 * before the new page. Books that arrive while the view is hidden are only stored, and the parent
 * reloads the table when it switches to this mode.
 */
#include "store/ui/boutique/ZQBoutiqueNormalVC.h"

#include "detail/ui/ZQBBookDetailVC.h"
#include "models/ZQBookDetail.h"
#include "models/ZQBoutiqueBook.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "screen/ui/LoadingView.h"
#include "store/ui/boutique/ZQBigCoverTableViewCell.h"
#include "widgets/ui/status/ErrorView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

namespace zq {

namespace {
constexpr double kBarHeight = 64;
}

ZQBoutiqueNormalVC::ZQBoutiqueNormalVC(QObject* parent) : ZQBaseEntityListVC(parent) {}

ZQBoutiqueNormalVC::~ZQBoutiqueNormalVC() {
  // Observers are added in viewDidLoad, so there is nothing to remove if the view never loaded.
  // m_template never joins a view tree, so it has to be deleted here.
  if (isViewLoaded()) NotificationCenter::defaultCenter().removeObserver(this);
  delete m_template;
}

ZQBoutiqueViewController* ZQBoutiqueNormalVC::boutique() const {
  return qobject_cast<ZQBoutiqueViewController*>(parentViewController());
}

// The notification names are shared by every instance of the screen, so the sender is compared
// with the own parent. The separate null test keeps a note without a screen from matching a child
// without a parent.
bool ZQBoutiqueNormalVC::fromMyParent(const Notification& note) const {
  const auto* load = qobject_cast<const ZQBoutiqueLoadNote*>(note.object);
  return load && load->screen && load->screen == boutique();
}

void ZQBoutiqueNormalVC::viewDidLoad() {
  ZQBaseEntityListVC::viewDidLoad();
  ui::TableView* table = tableView();
  table->registerCellClass<ZQBigCoverTableViewCell>(kBoutiqueNormalCellId);
  QRectF frame = table->frame();
  // setTop keeps the bottom edge, so the table gets shorter instead of sliding down: a frame 667
  // high from 0 becomes 603 high from 64.
  frame.setTop(frame.top() + kBarHeight);
  table->setFrame(frame);
  table->setShowsVerticalScrollIndicator(true);
  QPointer<ZQBoutiqueNormalVC> self(this);
  m_footer = zq_addGifFooterWithRefreshingBlock(table, [self] {
    if (self) self->loadMoreData();
  });
  auto& center = NotificationCenter::defaultCenter();
  center.addObserver(this, kBoutiqueWillStartLoadMoreData, nullptr,
                     [this](const Notification& note) { handleWillStartToLoadMoreData(note); });
  center.addObserver(this, kBoutiqueDidFinishLoadModeData, nullptr,
                     [this](const Notification& note) { handleDidEndToLoadMoreData(note); });
}

void ZQBoutiqueNormalVC::reloadWithData(const std::optional<ZQBoutiqueBookList>& books) {
  if (!books || books->isEmpty()) return;
  m_books.append(*books);
  if (isViewLoaded() && !view()->isHidden()) tableView()->reloadData();
}

void ZQBoutiqueNormalVC::loadMoreData() {
  if (!isViewLoaded() || view()->isHidden()) return;
  if (ZQBoutiqueViewController* parent = boutique()) parent->loadMoreData();
}

void ZQBoutiqueNormalVC::handleWillStartToLoadMoreData(const Notification& note) {
  if (!fromMyParent(note) || !m_books.isEmpty()) return;
  zqr_hideErrorView(view());
  zqr_onlyShowLoadingView(this);
}

void ZQBoutiqueNormalVC::handleDidEndToLoadMoreData(const Notification& note) {
  if (!fromMyParent(note)) return;
  const auto* load = qobject_cast<const ZQBoutiqueLoadNote*>(note.object);
  const ZQLoadPageResult result = load->result.value_or(ZQLoadPageResult{});
  zqr_hideLoadingView(this);
  zqr_hideErrorView(view());
  // Only a failed first page gets the full error view, since later failures leave rows to look at.
  // Retry goes through loadMoreData and so through the parent's own checks.
  if (result.err && m_books.isEmpty()) {
    QPointer<ZQBoutiqueNormalVC> self(this);
    zqr_showErrorViewWithRefreshBlock(view(), [self] {
      if (self) self->loadMoreData();
    });
  }
  if (m_footer) {
    m_footer->endRefreshing();
    if (result.isFinish) {
      m_footer->endRefreshingWithNoMoreData();
      m_footer->setRefreshEnabled(false);
    }
  }
}

int ZQBoutiqueNormalVC::numberOfRowsInSection(ui::TableView*, int) { return int(m_books.size()); }

ui::TableViewCell* ZQBoutiqueNormalVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  return table->dequeueReusableCell(kBoutiqueNormalCellId, indexPath);
}

void ZQBoutiqueNormalVC::willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& indexPath) {
  auto* row = qobject_cast<ZQBigCoverTableViewCell*>(cell);
  if (!row || indexPath.row < 0 || indexPath.row >= m_books.size()) return;
  row->setDataSource(m_books.at(indexPath.row));
}

// Measures with one off-screen cell that is kept between calls. The frame height of 200 is
// provisional: the result comes from fitting the content to the table's width.
double ZQBoutiqueNormalVC::heightForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  if (!m_template) m_template = new ZQBigCoverTableViewCell(ui::TableViewCell::Style::Default, kBoutiqueNormalCellId);
  m_template->setFrame(QRectF(0, 0, table->bounds().width(), 200));
  if (indexPath.row >= 0 && indexPath.row < m_books.size()) m_template->setDataSource(m_books.at(indexPath.row));
  return m_template->contentView()->systemLayoutSizeFittingSize(QSizeF(table->bounds().width(), -1)).height();
}

void ZQBoutiqueNormalVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  table->deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row < 0 || indexPath.row >= m_books.size()) return;
  auto detail = std::make_shared<ZQBookDetail>();
  detail->bId = m_books.at(indexPath.row)->bookId.value_or(0);
  if (ui::NavigationController* nav = navigationController())
    nav->pushViewController(new ZQBBookDetailVC(detail, 0, nullptr), true);
}

// A drag makes the remembered card stale; clearing it lets the parent's next switch to pictures
// start from the rows on screen.
void ZQBoutiqueNormalVC::scrollViewWillBeginDragging(ui::ScrollView*) {
  if (ZQBoutiqueViewController* parent = boutique()) parent->setCurrentIndexPath(std::nullopt);
}

}  // namespace zq
