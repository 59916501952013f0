/*
 * Drives two stacked tables from one controller: a head that does not scroll by touch, and the
 * comment list under it. The row callbacks tell them apart by tag. setPara stores the entity's
 * type and id, and the first loadCommentsData builds the comment helper from them, so setPara has
 * to come before that load. Until the helper exists the list has no rows and the head lacks its
 * write row. Scrolling the list flips m_shouldHideAnnouncer, and hideAnnouncerCell turns that flag
 * into frames for both tables.
 */
#include "player/ui/ZQPlayerCommentVC.h"

#include "API/ZQNetManager.h"
#include "app/ZQTools.h"
#include "data/ZQDBManager.h"
#include "models/ZQBookDetail.h"
#include "models/ZQEntityType.h"
#include "models/ZQProgramme.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/TableViewCell.h"
#include "player/ui/ZQPlayerArt.h"
#include "player/ui/ZQPlayerStyle.h"
#include "screen/ui/LoadingView.h"
#include "social/ui/comments/ZQBookWriteCommentCell.h"
#include "social/ui/comments/ZQCommentHelper.h"
#include "social/ui/announcers/ZQMutiAnnouncerCell.h"
#include "widgets/ui/status/ErrorView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

namespace zq {

namespace {
const QString kAnnouncerCellId = QStringLiteral("identityAnnouncerCell");
const QString kLineCellId = QStringLiteral("lineReuseId");
const ui::EdgeInsets kEmptyInsets{120, 0, 60, 0};
const ui::EdgeInsets kErrorInsets{60, 0, 60, 0};

// The tag has to be set here because both tables share this controller as data source and
// delegate, and the callbacks branch on it. The clear background lets what lies behind the page
// show through.
ui::TableView* makeTable(int tag) {
  auto* table = new ui::TableView(ui::TableView::Style::Plain);
  table->setTag(tag);
  table->setBackgroundColor(style::kClear);
  table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  table->setTableFooterView(new ui::View);
  return table;
}
}  // namespace

ZQPlayerCommentVC::ZQPlayerCommentVC(QObject* parent) : ZQBaseVC(parent) { registerPlayerArt(); }

// The observation is cancelled before the helper it watches is deleted, so no count change can
// reach a page being torn down. The page owns the helper; if that is already gone, the QPointer
// yields null and the delete does nothing.
ZQPlayerCommentVC::~ZQPlayerCommentVC() {
  m_countObservation.cancel();
  delete m_commentHelper.data();
}

void ZQPlayerCommentVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  view()->setBackgroundColor(style::kClear);
  view()->addSubview(headTableView());
  view()->addSubview(tableView());
}

// The frames come from the view's bounds, so they are worked out again on each layout pass,
// keeping the current collapsed or open state.
void ZQPlayerCommentVC::viewDidLayoutSubviews() {
  ZQBaseVC::viewDidLayoutSubviews();
  hideAnnouncerCell(m_shouldHideAnnouncer);
}

ui::TableView* ZQPlayerCommentVC::headTableView() {
  if (!m_headTableView) {
    m_headTableView = makeTable(HeadTableTag);
    // The head's offset is set by hideAnnouncerCell to bring the write row into view, so dragging
    // must not move it.
    m_headTableView->setScrollEnabled(false);
    m_headTableView->setDataSource(this, this);
    m_headTableView->setDelegate(this, this);
  }
  return m_headTableView;
}

ui::TableView* ZQPlayerCommentVC::tableView() {
  if (!m_tableView) {
    m_tableView = makeTable(CommentTableTag);
    m_tableView->setDataSource(this, this);
    m_tableView->setDelegate(this, this);
  }
  return m_tableView;
}

// Both values are compared as integers, so the text "12" and the number 12 count as equal. When
// type and id match, the whole new map is dropped, even if its other keys differ.
void ZQPlayerCommentVC::setPara(const QVariantMap& para) {
  const auto value = [](const QVariantMap& map, const char* key) {
    return map.value(QString::fromLatin1(key)).toLongLong();
  };
  // A missing key reads as 0. Without the isEmpty test, a first map with type 0 and id 0 would
  // look equal to the empty stored one and never be kept.
  if (!m_para.isEmpty() && value(para, "entityType") == value(m_para, "entityType") &&
      value(para, "entityId") == value(m_para, "entityId"))
    return;
  m_para = para;
  m_entityType = value(para, "entityType");
  m_entityId = value(para, "entityId");
}

// Works before or after the helper is made: the value is kept for makeCommentHelper and also
// passed straight to a helper that already exists.
void ZQPlayerCommentVC::setSubEntityId(std::optional<qint64> id) {
  m_subEntityId = id;
  if (m_commentHelper) m_commentHelper->setSubEntityId(id);
}

// Takes the announcers and the starting count from the local database, as a programme for that
// entity type and as a book for any other, then builds and configures the helper.
void ZQPlayerCommentVC::makeCommentHelper() {
  // Without a stored record the driver is still made, from the page's type and id, with
  // no announcers and a count of 0, so that a load always ends.
  qint64 count = 0;
  m_announcerIds.clear();
  if (m_entityType == ZQPlayerEntityProgramme) {
    if (auto programme = ZQDBManager::shareDBManager().queryProgrammeDetailWithId(m_entityId)) {
      m_announcerIds = programme->announcerIds;
      count = programme->commentCount;
    }
  } else if (auto book = ZQDBManager::shareDBManager().getOneBookInfoFromDatabaseByBookId(m_entityId)) {
    m_announcerIds = book->announcerIds;
    count = book->commentCount;
  }
  // The parent controller is read at this moment, so the page should already be inside its parent
  // when the first load starts.
  m_commentHelper = new ZQCommentHelper(parentViewController(), tableView(), m_entityType, m_entityId, false);
  m_commentHelper->setClearStyle(true);
  m_commentHelper->setIsPlayerComment(true);
  m_commentHelper->setTotalCommentCount(count);
  m_commentHelper->setSubEntityId(m_subEntityId);
  QPointer<ZQPlayerCommentVC> self(this);
  // A changed count redraws the head, whose write row shows it. The observer is attached after the
  // starting count is set; the reload at the end of this method draws that first value.
  m_countObservation = m_commentHelper->totalCommentCountProperty().observe(this, [self](const qint64&, const qint64&) {
    if (self) self->headTableView()->reloadData();
  });
  // The loading images are numbered from 1 to 14, not from 0. The second argument allows 0.1 for
  // each image, 1.4 in all.
  if (ZQRefreshFooter* more = footer(tableView())) {
    QList<ui::Image> frames;
    for (int i = 1; i <= kLoadingFrames; ++i)
      frames.append(ui::ImageStore::named(QStringLiteral("player_commend_loading_%1").arg(i)));
    more->setImages(frames, 0.1 * kLoadingFrames);
  }
  // Needed because the row counts depend on the helper: the head goes from two rows to three once
  // it exists.
  headTableView()->reloadData();
  tableView()->reloadData();
}

// Also serves as the retry action of the error view, which is why an earlier error view is removed
// first. The callbacks hold a QPointer and do nothing if the page has gone by the time they run.
void ZQPlayerCommentVC::loadCommentsData() {
  if (!m_commentHelper) makeCommentHelper();
  zqr_hideErrorView(view());
  QPointer<ZQPlayerCommentVC> self(this);
  m_commentHelper->loadCommentsSuccess(
      [self](const ZQList<ZQComment>& comments) {
        if (!self) return;
        zqr_hideLoadingView(self);
        if (comments.isEmpty()) {
          zqr_showErrorViewWithInsetsMessage(self->view(), kEmptyInsets, QStringLiteral("暂无评论"),
                                             QStringLiteral("快来抢沙发"), false, true, nullptr);
          // Scrolling stays off while the empty message is up. numberOfRowsInSection turns it on
          // again as soon as the helper reports a row.
          self->tableView()->setScrollEnabled(false);
        }
      },
      [self](const ZQErrorPtr&) {
        if (!self) return;
        zqr_hideLoadingView(self);
        // The network state is read when the load fails, not when it starts, and picks between the
        // load-failed and the network-error wording.
        const bool online = ZQNetManager::networkIsAvailable();
        zqr_showErrorViewWithInsetsMessage(
            self->view(), kErrorInsets, online ? QStringLiteral("评论加载失败") : QStringLiteral("网络异常"),
            online ? QString() : QStringLiteral("加载评论失败"), false, true, [self] {
              if (self) self->loadCommentsData();
            });
      });
  zqr_onlyShowLoadingViewWithTitle(this, QStringLiteral("正在加载评论"), whiteTextColor_ffffff());
}

// Lists the comment table alone, which leaves the head out of the views to be hidden.
QList<ui::View*> ZQPlayerCommentVC::zqr_needHiddenViews() { return {tableView()}; }

// No announcers give 0, one gives 60, and two or more give 70.
double ZQPlayerCommentVC::announcerRowHeight() const {
  if (m_announcerIds.isEmpty()) return 0;
  return m_announcerIds.size() == 1 ? 60 : 70;
}

// The three heights must add up to headFullHeight, which sizes the open head. Without announcers
// the line goes too, leaving the write row alone.
double ZQPlayerCommentVC::headRowHeight(int row) const {
  switch (row) {
    case 0: return announcerRowHeight();
    case 1: return m_announcerIds.isEmpty() ? 0 : ZQTools::lineWidthBaseDevice();
    case 2: return ZQBookWriteCommentCell::referenceHeight();
    default: return 0;
  }
}

double ZQPlayerCommentVC::headFullHeight() const {
  const double w = ZQBookWriteCommentCell::referenceHeight();
  return m_announcerIds.isEmpty() ? w : announcerRowHeight() + ZQTools::lineWidthBaseDevice() + w;
}

// Collapsing makes the head as tall as the write row and scrolls its content up by the rest. With
// two announcers the content is 70 + line + w high, so the offset is 70 + line and the write row
// fills the frame. Both tables are framed in one animation block, so the list follows the head's
// lower edge.
void ZQPlayerCommentVC::hideAnnouncerCell(bool hide) {
  if (!isViewLoaded()) return;
  const double w = ZQBookWriteCommentCell::referenceHeight();
  const double full = headFullHeight();
  const double width = view()->bounds().width();
  const double height = view()->bounds().height();
  ui::Animator::animate(kCollapseSeconds, [this, hide, w, full, width, height] {
    ui::TableView* head = headTableView();
    head->setFrame(QRectF(0, kHeadTop, width, hide ? w : full));
    head->setContentOffset(hide ? QPointF(0, head->contentSize().height() - w) : QPointF(0, 0));
    const double top = head->frame().bottom();
    // The list gets whatever height is left; max keeps it from going negative when the view is
    // shorter than the head.
    tableView()->setFrame(QRectF(0, top, width, std::max(0.0, height - top)));
  });
}

// Asking for the count has a side effect: once there are rows, scrolling is enabled and the empty
// or error view is removed, so a first comment clears the empty message.
int ZQPlayerCommentVC::numberOfRowsInSection(ui::TableView* table, int section) {
  if (table->tag() == HeadTableTag) return m_commentHelper ? 3 : 2;
  if (!m_commentHelper) return 0;
  const int rows = m_commentHelper->numbersOfRowsInCommentSection(section);
  if (rows > 0) {
    table->setScrollEnabled(true);
    zqr_hideErrorView(view());
  }
  return rows;
}

ui::TableViewCell* ZQPlayerCommentVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  if (table->tag() != HeadTableTag) {
    ui::TableViewCell* cell = m_commentHelper ? m_commentHelper->cellForIndexPath(indexPath) : nullptr;
    // A plain cell stands in when the helper gives none, so the table does not receive a null
    // cell.
    return cell ? cell : new ui::TableViewCell(ui::TableViewCell::Style::Default, QString());
  }
  if (indexPath.row == 0) {
    auto* cell = qobject_cast<ZQMutiAnnouncerCell*>(table->dequeueReusableCell(kAnnouncerCellId));
    if (!cell) {
      cell = new ZQMutiAnnouncerCell(ui::TableViewCell::Style::Default, kAnnouncerCellId);
      cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
      cell->setClearStyle(true);
      cell->setJumpVC(parentViewController());
    }
    // The cell can be made before makeCommentHelper has read the ids, so it is filled on a later
    // reload. A cell that already has ids keeps them.
    if (cell->announcerIds().isEmpty() && !m_announcerIds.isEmpty()) cell->setAnnouncerIds(m_announcerIds);
    return cell;
  }
  if (indexPath.row == 1) {
    ui::TableViewCell* cell = table->dequeueReusableCell(kLineCellId);
    if (!cell) {
      cell = new ui::TableViewCell(ui::TableViewCell::Style::Default, kLineCellId);
      cell->contentView()->setBackgroundColor(style::kClearModeWhite);
      cell->setBackgroundColor(style::kClear);
      cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    }
    return cell;
  }
  // The helper is used without a test here because the head reports a third row only when the
  // helper exists.
  ZQBookWriteCommentCell* write = m_commentHelper->writeCommentCellWithIndexPath(table, indexPath);
  return write ? static_cast<ui::TableViewCell*>(write) : new ui::TableViewCell(ui::TableViewCell::Style::Default, QString());
}

double ZQPlayerCommentVC::heightForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  if (table->tag() == HeadTableTag) return headRowHeight(indexPath.row);
  return m_commentHelper ? m_commentHelper->cellHeightForIndexPath(indexPath) : 0;
}

void ZQPlayerCommentVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  if (table->tag() == HeadTableTag) {
    if (indexPath.row == 2 && m_commentHelper) m_commentHelper->didselectWriteComment();
    table->deselectRowAtIndexPath(indexPath, false);
    return;
  }
  if (m_commentHelper) m_commentHelper->didSelectCellForIndexPath(indexPath);
}

// Collapses the head past an offset of 60 and opens it again at 60 or less, starting an animation
// only when the state changes.
void ZQPlayerCommentVC::scrollViewDidScroll(ui::ScrollView* scrollView) {
  const QPointF offset = scrollView->contentOffset();
  // Positions within 10 of the end are ignored, since changing the head also resizes the list,
  // which could flip the state back and forth there. With content 1000 high and 500 visible,
  // offsets above 490 do nothing. A list shorter than its frame does not collapse the head from
  // its resting position.
  if (offset.y() + scrollView->bounds().height() + 10 > scrollView->contentSize().height()) return;
  const bool hide = offset.y() > kCollapseOffset;
  if (hide == m_shouldHideAnnouncer) return;
  m_shouldHideAnnouncer = hide;
  hideAnnouncerCell(hide);
}

}  // namespace zq
