/*
 * Answers table questions for two configured comment sections by passing them to the comment
 * helper, and builds the recommendation rows. The title section and the comments section go to
 * different helper calls, so each method picks by section number. Until setCommentHelper has been
 * called, and for a foreign section, the answers are neutral: 0 or null. The recommendation
 * methods use no state of the object; the page supplies the table, the record and the refresh
 * action.
 */
#include "detail/ui/ZQInfoCommentTablePart.h"

#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "social/ui/comments/ZQCommentHelper.h"
#include "social/ui/collections/ZQEntityCell.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/rows/ZQRecommendSectionHeaderCell.h"

#include <algorithm>

namespace zq {

int ZQInfoCommentTablePart::numberOfRows(int section) const {
  if (!m_helper) return 0;
  if (section == m_titleSection) return m_helper->numbersOfRowsInFirstSection(section);
  if (section == m_commentsSection) return m_helper->numbersOfRowsInCommentSection(section);
  return 0;
}

// Gives 0 for the title section too, although that section can have rows; the page must size those
// itself.
double ZQInfoCommentTablePart::commentHeight(const ui::IndexPath& p) const {
  return m_helper && p.section == m_commentsSection ? m_helper->cellHeightForIndexPath(p) : 0;
}

double ZQInfoCommentTablePart::headerHeight(int section) const {
  if (!m_helper) return 0;
  if (section == m_titleSection) return m_helper->heightForFirstHeaderInSection(section);
  if (section == m_commentsSection) return m_helper->heightForHeaderInSection(section);
  return 0;
}

ui::View* ZQInfoCommentTablePart::headerView(int section) const {
  if (!m_helper) return nullptr;
  if (section == m_titleSection) return m_helper->viewForFirstHeaderInSection(section);
  if (section == m_commentsSection) return m_helper->viewForHeaderInSection(section);
  return nullptr;
}

ui::TableViewCell* ZQInfoCommentTablePart::cell(const ui::IndexPath& p) const {
  return m_helper && isCommentSection(p.section) ? m_helper->cellForIndexPath(p) : nullptr;
}

// The return value says whose tap it was, not whether something happened: a comment tap without a
// helper still returns true, so the page does not treat it as one of its own rows.
bool ZQInfoCommentTablePart::didSelect(const ui::IndexPath& p) const {
  if (p.section != m_commentsSection) return false;
  if (m_helper) m_helper->didSelectCellForIndexPath(p);
  return true;
}

// The 3 stands for the separator, the title and the blank row. With 5 records, firstIndex 0 gives
// 2 + 3 = 5 rows and firstIndex 4 gives 1 + 3 = 4. A firstIndex at or past the end is held at 0
// records left and gives 3, so the title with its refresh button stays.
int ZQInfoCommentTablePart::recommendRowCount(qsizetype count, qint64 firstIndex) {
  if (count == 0) return 0;
  const qsizetype left = std::max<qsizetype>(0, count - firstIndex);
  return int(std::min<qsizetype>(left, 2) + 3);
}

ui::TableViewCell* ZQInfoCommentTablePart::recommendTitleCell(ui::TableView* table, const ui::IndexPath& p,
                                                              const QString& cellId, const QString& title,
                                                              bool bottomTitle, std::function<void()> refresh) {
  auto* cell = table->dequeueReusableCell<ZQRecommendSectionHeaderCell>(cellId, p);
  if (!cell) return nullptr;
  cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
  cell->contentView()->setBackgroundColor(style::kWhite);
  cell->setShowBottomLine(false);
  if (bottomTitle) cell->setBottomTitle(true);
  cell->setTitleText(title);
  cell->rightButton()->setTitle(QStringLiteral("刷新"));
  cell->rightButton()->setHidden(false);
  // The button stays visible without a refresh action; a tap then does nothing.
  cell->setRightBtnTapBlock([refresh = std::move(refresh)](qint64) {
    if (refresh) refresh();
  });
  return cell;
}

ui::TableViewCell* ZQInfoCommentTablePart::recommendEntityCell(ui::TableView* table, const ui::IndexPath& p,
                                                               const QString& cellId,
                                                               const std::shared_ptr<ZQBaseModel>& record, bool last) {
  auto* cell = table->dequeueReusableCell<ZQEntityCell>(cellId, p);
  if (!cell) return nullptr;
  cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
  cell->contentView()->setBackgroundColor(style::kWhite);
  cell->setDataSource(record);
  // The flag is written for each record, so a reused cell does not keep the line state of its
  // former row.
  cell->setBottomLineHidden(last);
  return cell;
}

ui::TableViewCell* ZQInfoCommentTablePart::blankCell(ui::TableView* table, const ui::IndexPath& p,
                                                     const QString& cellId) {
  ui::TableViewCell* blank = table->dequeueReusableCell(cellId, p);
  blank->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
  return blank;
}

}  // namespace zq
