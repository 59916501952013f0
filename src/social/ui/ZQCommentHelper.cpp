#include "social/ui/ZQCommentHelper.h"

#include <algorithm>

#include "API/ZQCommentListApi.h"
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
const QColor kGrey(135, 135, 135);
constexpr qint64 kPageSize = 20;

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
                                 qint64 entityId, QObject* parent)
    : QObject(parent), m_controller(controller), m_table(tableView), m_entityType(entityType), m_entityId(entityId) {
  if (m_table) m_table->registerCellClass<ui::TableViewCell>(kCommentCellId);
  loadComments();
}

void ZQCommentHelper::loadComments() {
  auto api = std::make_shared<ZQCommentListApi>(QVariantMap{{QStringLiteral("entityType"), m_entityType},
                                                            {QStringLiteral("entityId"), m_entityId},
                                                            {QStringLiteral("opType"), QStringLiteral("H")},
                                                            {QStringLiteral("referId"), 0},
                                                            {QStringLiteral("size"), kPageSize}});
  QPointer<ZQCommentHelper> self(this);
  api->startWithProcessedCompletionBlockWithSuccess(
      [self](ZQRequest& request) {
        if (!self) return;
        const auto list = ZQComment::getCommentListWithDatasource(request.responseJSONObject().value_or(QJsonValue()));
        self->m_comments = list.value_or(ZQList<ZQComment>());
        if (self->m_table) self->m_table->reloadData();
      },
      nullptr);
}

void ZQCommentHelper::setTotalCommentCount(qint64 count) { m_total = count; }

QString ZQCommentHelper::writeBarText() const {
  return QStringLiteral("我来发表第%1条评论").arg(std::max<qint64>(1, m_total + 1));
}

int ZQCommentHelper::numbersOfRowsInCommentSection(int section) {
  m_commentSection = section;
  return int(m_comments.size());
}

ui::TableViewCell* ZQCommentHelper::cellForIndexPath(const ui::IndexPath& indexPath) {
  if (!m_table || indexPath.section != m_commentSection) return nullptr;
  ui::TableViewCell* cell = m_table->dequeueReusableCell(kCommentCellId, indexPath);
  ui::View* content = cell->contentView();
  for (ui::View* old : content->subviews()) {
    old->removeFromSuperview();
    old->deleteLater();
  }
  content->setBackgroundColor(Qt::white);
  cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
  const double w = m_table->bounds().width();
  const auto comment = m_comments.value(indexPath.row);
  if (!comment) return cell;
  labelIn(content, QRectF(12, 10, w - 24, 20), 13, kGrey)->setText(comment->cNickName);
  ui::Label* text = labelIn(content, QRectF(12, 32, w - 24, 40), 14, QColor(51, 51, 51));
  text->setNumberOfLines(2);
  text->setText(comment->cContent);
  ui::Label* date = labelIn(content, QRectF(w - 132, 10, 120, 20), 11, kGrey);
  date->setTextAlignment(ui::TextAlignment::Right);
  date->setText(autoBeforeTimeStringFormatFromSeconds(comment->cLastModify));
  return cell;
}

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
  ui::Label* text = labelIn(bar, QRectF(12, 10, w - 24, 30), 14, kGrey);
  text->setBackgroundColor(QColor(245, 245, 245));
  text->setText(writeBarText());
  return bar;
}

void ZQCommentHelper::didSelectCellForIndexPath(const ui::IndexPath& indexPath) {
  if (m_table) m_table->deselectRowAtIndexPath(indexPath, true);
}

}  // namespace zq
