/*
 * Loads the comments of one entity page by page and builds the cells and headers a host's table
 * shows for them. The host forwards its table calls here and must ask for the row count before the
 * cells, because that call records which section holds the comments. m_comments feeds the rows and
 * also supplies the position for the next page. A full load replaces the list, loading more
 * appends to it, and a generation counter drops list replies that a newer full load has overtaken.
 */
#include "social/ui/ZQCommentHelper.h"

#include <algorithm>

#include "API/ZQCommentListApi.h"
#include "account/CheckAccountLogin.h"
#include "social/ui/ZQBookWriteCommentCell.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"
#include "base/Date.h"
#include "models/ZQComment.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/ViewController.h"

namespace zq {

namespace {
const QString kCommentCellId = QStringLiteral("ZQCommentHelperCommentCell");
const QString kWriteCellId = QStringLiteral("ZQCommentHelperWriteCell");
const QColor kCommentHelperGrey(135, 135, 135);
// Also serves as the end test: a page with fewer entries than this is taken as the last.
constexpr qint64 kPageSize = 20;

// Adds the label to the parent, which must not be null, and returns it so that the caller can set
// the text.
ui::Label* labelIn(ui::View* parent, const QRectF& frame, double size, const QColor& color) {
  auto* label = new ui::Label;
  label->setFrame(frame);
  label->setFont(ui::TextMetrics::shared().font(size));
  label->setTextColor(color);
  parent->addSubview(label);
  return label;
}
}  // namespace

ZQCommentHelper::ZQCommentHelper(ui::ViewController* controller, ui::TableView* tableView, qint64 entityType,
                                 qint64 entityId, bool requestImmediately, QObject* parent)
    : QObject(parent), m_controller(controller), m_table(tableView), m_entityType(entityType), m_entityId(entityId) {
  // A null table is allowed: loading still works and reports through the callbacks, but nothing is
  // registered or reloaded.
  if (m_table) {
    m_table->registerCellClass<ui::TableViewCell>(kCommentCellId);
    m_table->registerCellClass<ZQBookWriteCommentCell>(kWriteCellId);
    QPointer<ZQCommentHelper> self(this);
    zq_addGifFooterWithRefreshingBlock(m_table, [self] {
      if (self) self->loadMoreComments();
    });
  }
  if (requestImmediately) loadCommentsSuccess(nullptr, nullptr);
}

namespace {
// A referId of 0 asks for the first page; later pages pass the id of the last comment held.
std::shared_ptr<ZQCommentListApi> commentPageApi(qint64 entityType, qint64 entityId, qint64 referId) {
  return std::make_shared<ZQCommentListApi>(QVariantMap{{QStringLiteral("entityType"), entityType},
                                                        {QStringLiteral("entityId"), entityId},
                                                        {QStringLiteral("opType"), QStringLiteral("H")},
                                                        {QStringLiteral("referId"), referId},
                                                        {QStringLiteral("size"), kPageSize}});
}
}  // namespace

void ZQCommentHelper::loadCommentsSuccess(CommentsSuccess success, CommentsFailure fail) {
  // If a second load starts before the first is answered, the counter goes from 1 to 2; the first
  // reply still carries 1, so it is ignored and neither of its callbacks runs.
  const quint64 generation = ++m_loadGeneration;
  auto api = commentPageApi(m_entityType, m_entityId, 0);
  QPointer<ZQCommentHelper> self(this);
  api->startWithProcessedCompletionBlockWithSuccess(
      [self, generation, success, fail](ZQRequest& request) {
        if (!self || generation != self->m_loadGeneration) return;
        const auto list = ZQComment::getCommentListWithDatasource(request.responseJSONObject().value_or(QJsonValue()));
        // No list means the reply could not be read: the old comments stay and the caller gets an
        // error. An empty list is a valid result and replaces them.
        if (!list) {
          if (fail) fail(ZQError::errorWithMessage(QStringLiteral("评论数据有误")));
          return;
        }
        self->m_comments = *list;
        if (self->m_table) {
          if (ZQRefreshFooter* more = footer(self->m_table)) {
            more->setHidden(self->m_clearStyle || self->m_comments.isEmpty());
            // Seven comments end paging at once. Exactly 20 leave it open, and if there are no
            // more, the next request brings an empty page that closes it.
            if (self->m_comments.size() < kPageSize) more->endRefreshingWithNoMoreData();
            else more->resetNoMoreData();
          }
          // Reloaded before the success callback, so that the callback finds the table already
          // working from the new list.
          self->m_table->reloadData();
        }
        if (success) success(self->m_comments);
      },
      [self, generation, fail](ZQRequest& request) {
        if (!self || generation != self->m_loadGeneration) return;
        if (fail) fail(request.error() ? request.error() : ZQError::defaultNetworkError());
      });
}

void ZQCommentHelper::loadMoreComments() {
  // Reads the counter without raising it: several requests for more do not cancel each other, but
  // a full load started meanwhile makes this page stale, and it must not be appended to the new
  // list.
  const quint64 generation = m_loadGeneration;
  const qint64 referId = m_comments.isEmpty() || !m_comments.last() ? 0 : m_comments.last()->cId;
  auto api = commentPageApi(m_entityType, m_entityId, referId);
  QPointer<ZQCommentHelper> self(this);
  auto finish = [self](bool more) {
    if (!self || !self->m_table) return;
    if (ZQRefreshFooter* f = footer(self->m_table)) {
      if (more) f->endRefreshing();
      else f->endRefreshingWithNoMoreData();
    }
  };
  api->startWithProcessedCompletionBlockWithSuccess(
      [self, generation, finish](ZQRequest& request) {
        if (!self || generation != self->m_loadGeneration) return;
        const auto list = ZQComment::getCommentListWithDatasource(request.responseJSONObject().value_or(QJsonValue()));
        // An unreadable reply counts as an empty page, so nothing is appended and paging ends.
        const ZQList<ZQComment> page = list.value_or(ZQList<ZQComment>());
        self->m_comments.append(page);
        if (self->m_table) self->m_table->reloadData();
        finish(page.size() >= kPageSize);
      },
      [self, finish](ZQRequest&) { finish(true); });
}

// Only the footer changes at once; cells take the new style when they are next built, so a table
// already on screen needs a reload.
void ZQCommentHelper::setClearStyle(bool clear) {
  m_clearStyle = clear;
  if (m_table)
    if (ZQRefreshFooter* more = footer(m_table)) more->setHidden(clear || m_comments.isEmpty());
}

ZQBookWriteCommentCell* ZQCommentHelper::writeCommentCellWithIndexPath(ui::TableView* tableView,
                                                                      const ui::IndexPath& indexPath) {
  if (!tableView) return nullptr;
  // The table passed in may differ from the one registered in the constructor, so the class is
  // registered here as well.
  tableView->registerCellClass<ZQBookWriteCommentCell>(kWriteCellId);
  auto* cell = qobject_cast<ZQBookWriteCommentCell*>(tableView->dequeueReusableCell(kWriteCellId, indexPath));
  if (!cell) return nullptr;
  cell->setClearStyle(m_clearStyle);
  cell->setTotal(totalCommentCount());
  return cell;
}

void ZQCommentHelper::didselectWriteComment() { checkloginWithVC(m_controller.data()); }

QString ZQCommentHelper::writeBarText() const { return ZQBookWriteCommentCell::promptForTotal(totalCommentCount()); }

int ZQCommentHelper::numbersOfRowsInCommentSection(int section) {
  // cellForIndexPath compares against this value and returns null for every other section.
  m_commentSection = section;
  return int(m_comments.size());
}

ui::TableViewCell* ZQCommentHelper::cellForIndexPath(const ui::IndexPath& indexPath) {
  if (!m_table || indexPath.section != m_commentSection) return nullptr;
  ui::TableViewCell* cell = m_table->dequeueReusableCell(kCommentCellId, indexPath);
  ui::View* content = cell->contentView();
  // A reused cell still holds the labels of its earlier comment; without this step the new ones
  // would be drawn over them.
  for (ui::View* old : content->subviews()) {
    old->removeFromSuperview();
    old->deleteLater();
  }
  cell->setBackgroundColor(m_clearStyle ? QColor(Qt::transparent) : QColor(Qt::white));
  content->setBackgroundColor(m_clearStyle ? QColor(Qt::transparent) : QColor(Qt::white));
  cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
  const double w = m_table->bounds().width();
  const auto comment = m_comments.value(indexPath.row);
  // A null record yields an empty cell, already cleared and coloured.
  if (!comment) return cell;
  const QColor grey = m_clearStyle ? QColor(255, 255, 255, 150) : kCommentHelperGrey;
  labelIn(content, QRectF(12, 10, w - 24, 20), 13, grey)->setText(comment->cNickName);
  ui::Label* text = labelIn(content, QRectF(12, 32, w - 24, 40), 14, m_clearStyle ? QColor(Qt::white) : QColor(51, 51, 51));
  text->setNumberOfLines(2);
  text->setText(comment->cContent);
  // At width 320 the date spans 188 to 308, right-aligned with the same margin of 12 as the other
  // labels.
  ui::Label* date = labelIn(content, QRectF(w - 132, 10, 120, 20), 11, grey);
  date->setTextAlignment(ui::TextAlignment::Right);
  date->setText(autoBeforeTimeStringFormatFromSeconds(comment->cLastModify));
  return cell;
}

// Makes a new title view on each call; its width is read from the table at that moment and is 0
// without one.
ui::View* ZQCommentHelper::viewForFirstHeaderInSection(int) {
  const double w = m_table ? m_table->bounds().width() : 0;
  auto* header = new ui::View(QRectF(0, 0, w, kTitleHeight));
  header->setBackgroundColor(Qt::white);
  labelIn(header, QRectF(12, 12, 100, 20), 14, Qt::black)->setText(QStringLiteral("评论"));
  return header;
}

ui::View* ZQCommentHelper::viewForHeaderInSection(int) {
  const double w = m_table ? m_table->bounds().width() : 0;
  auto* bar = new ui::View(QRectF(0, 0, w, kWriteBarHeight));
  bar->setBackgroundColor(Qt::white);
  ui::Label* text = labelIn(bar, QRectF(12, 10, w - 24, 30), 14, kCommentHelperGrey);
  text->setBackgroundColor(QColor(245, 245, 245));
  // The count is fixed when the bar is built; a changed total appears only after the table asks
  // for the header again.
  text->setText(writeBarText());
  return bar;
}

// Selecting a comment has no effect beyond clearing the highlight.
void ZQCommentHelper::didSelectCellForIndexPath(const ui::IndexPath& indexPath) {
  if (m_table) m_table->deselectRowAtIndexPath(indexPath, true);
}

}  // namespace zq
