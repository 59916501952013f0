/*
 * Hosts a ZQCommentHelper on a plain table and forwards the table's row, cell, height and
 * selection calls to it. viewDidLoad builds the table first, since the helper is given it, then
 * creates the helper and starts it: a preset comment is handed over directly, otherwise
 * loadCommentsData asks for the first page. Entity, reply id, player flag and comment are read
 * during viewDidLoad, so they must be set before the view loads.
 */
#include "social/ui/comments/ZQCommentDialogueVC.h"

#include "models/ZQComment.h"
#include "platform/ui/TableViewCell.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/LoadingView.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "social/ui/comments/ZQCommentHelper.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/status/ErrorView.h"

namespace zq {

namespace {
ui::EdgeInsets commentDialogueStateInsets() { return ui::EdgeInsets{ZQCommentDialogueVC::kListTop, 0, 0, 0}; }
}  // namespace

ZQCommentDialogueVC::ZQCommentDialogueVC(QObject* parent) : ZQBaseVC(parent) {}

ZQCommentDialogueVC::~ZQCommentDialogueVC() = default;

void ZQCommentDialogueVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("查看对话"));
  addLeftBackBarItem(this);
  view()->setBackgroundColor(style::kWhite);

  const QRectF bounds = view()->bounds();
  m_tableView = new ui::TableView;
  m_tableView->setFrame(QRectF(0, kListTop, bounds.width(), bounds.height() - kListTop));
  m_tableView->setBackgroundColor(view()->backgroundColor());
  m_tableView->setDelegate(this, this);
  m_tableView->setDataSource(this, this);
  m_tableView->setTableFooterView(new ui::View);
  m_tableView->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  view()->addSubview(m_tableView);
  // The table was added after the bar and lies above it until this call.
  bringNavigationBarToFront(this);

  initCommentHelper();
  startCommentHelper();
}

// The player flag is copied here once; changing it on the controller afterwards does not reach the
// helper.
void ZQCommentDialogueVC::setCommentHelper(ZQCommentHelper* helper) {
  m_commentHelper = helper;
  if (helper) helper->setIsPlayerComment(m_isPlayerComment);
}

void ZQCommentDialogueVC::initCommentHelper() {
  setCommentHelper(
      new ZQCommentHelper(this, m_tableView, m_entityType, m_entityId, ZQCommentHelper::ReplyId{m_replyId}, this));
}

void ZQCommentDialogueVC::startCommentHelper() {
  if (!m_commentHelper) return;
  if (m_comment) {
    m_commentHelper->setComment(m_comment);
    return;
  }
  loadCommentsData();
}

void ZQCommentDialogueVC::loadCommentsData() {
  if (!m_commentHelper) return;
  // A reload starts from the error view, so that goes first.
  zqr_hideErrorView(view());
  // The blocks can outlive the screen, so they hold it weakly and do nothing once it is gone.
  QPointer<ZQCommentDialogueVC> self(this);
  const auto reload = [self] {
    if (self) self->loadCommentsData();
  };
  // These blocks serve only loads started here. Pages pulled by the table's footer pass none, so
  // an empty later page does not cover the list with the no-data state.
  m_commentHelper->loadCommentsSuccess(
      [self, reload](const ZQList<ZQComment>& page) {
        if (!self) return;
        zqr_hideLoadingView(self);
        if (page.isEmpty())
          zqr_showErrorViewWithInsetsForNoDataWithRefreshBlock(self->view(), commentDialogueStateInsets(), reload);
      },
      [self, reload](const ZQErrorPtr&) {
        if (!self) return;
        ZQTranslucenceView::showTipsWithTitle(QStringLiteral("评论加载失败,请稍候重试"), QString());
        zqr_hideLoadingView(self);
        zqr_showErrorViewWithInsetsRefreshBlock(self->view(), commentDialogueStateInsets(), reload);
      });
  zqr_onlyShowLoadingView(this);
}

int ZQCommentDialogueVC::numberOfRowsInSection(ui::TableView*, int section) {
  return m_commentHelper ? m_commentHelper->numbersOfRowsInCommentSection(section) : 0;
}

ui::TableViewCell* ZQCommentDialogueVC::cellForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) {
  ui::TableViewCell* cell = m_commentHelper ? m_commentHelper->cellForIndexPath(indexPath) : nullptr;
  // The table always gets a cell, even when the helper is gone or returns null.
  if (!cell) return new ui::TableViewCell;
  cell->contentView()->setBackgroundColor(style::kWhite);
  return cell;
}

double ZQCommentDialogueVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) {
  return m_commentHelper ? m_commentHelper->cellHeightForIndexPath(indexPath) : 0;
}

void ZQCommentDialogueVC::didSelectRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) {
  if (m_commentHelper) m_commentHelper->didSelectCellForIndexPath(indexPath);
}

QList<ui::View*> ZQCommentDialogueVC::zqr_needHiddenViews() { return {m_tableView}; }

}  // namespace zq
