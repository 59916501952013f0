#pragma once
// The part of an info-and-comments table that the book's, the programme's and the reader
// book's detail pages share: the comment title section and the comment section, which the
// comment helper answers (rows, heights, headers, cells and taps), and the "还听过" rows of
// the audio detail pages: a separator, the title with its "刷新" button, up to two entity
// rows and a blank row at the end. A page answers its own sections and asks this part for
// these.
#include <QString>
#include <QtGlobal>

#include "platform/ui/TableView.h"

#include <functional>
#include <memory>

namespace zq {

class ZQBaseModel;
class ZQCommentHelper;

namespace ui {
class TableViewCell;
}  // namespace ui

class ZQInfoCommentTablePart {
 public:
  ZQInfoCommentTablePart(int titleSection, int commentsSection)
      : m_titleSection(titleSection), m_commentsSection(commentsSection) {}

  void setCommentHelper(ZQCommentHelper* helper) { m_helper = helper; }
  ZQCommentHelper* commentHelper() const { return m_helper; }

  // ---- the comment sections ----
  bool isCommentSection(int section) const { return section == m_titleSection || section == m_commentsSection; }
  // Rows of a comment section; 0 before the helper is made.
  int numberOfRows(int section) const;
  // A comment's height; the comment section's rows only.
  double commentHeight(const ui::IndexPath& p) const;
  double headerHeight(int section) const;
  ui::View* headerView(int section) const;
  // The helper's row of a comment section.
  ui::TableViewCell* cell(const ui::IndexPath& p) const;
  // A tap in the comment section goes to the helper; true when it was one.
  bool didSelect(const ui::IndexPath& p) const;

  // ---- the recommendations ----
  // Rows of the recommendation section for `count` records shown from `firstIndex`: none
  // without records, else the separator, the title, up to two records and the blank row.
  static int recommendRowCount(qsizetype count, qint64 firstIndex);
  // The title row: `title` (placed as a bottom title with `bottomTitle`), the "刷新" button
  // calling `refresh`.
  static ui::TableViewCell* recommendTitleCell(ui::TableView* table, const ui::IndexPath& p, const QString& cellId,
                                               const QString& title, bool bottomTitle, std::function<void()> refresh);
  // A record's row; the last record's row has no bottom line.
  static ui::TableViewCell* recommendEntityCell(ui::TableView* table, const ui::IndexPath& p, const QString& cellId,
                                                const std::shared_ptr<ZQBaseModel>& record, bool last);
  // The blank row that ends the section.
  static ui::TableViewCell* blankCell(ui::TableView* table, const ui::IndexPath& p, const QString& cellId);

 private:
  int m_titleSection;
  int m_commentsSection;
  ZQCommentHelper* m_helper = nullptr;
};

// The table data source and delegate of a page with these comment sections: the comment
// sections' rows and cells and every section header are the part's; the page answers its
// own sections (infoRowsInSection, infoCellForRow) and the rest, and gives its part.
class ZQInfoCommentTable : public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  int numberOfRowsInSection(ui::TableView*, int section) override {
    return commentPart().isCommentSection(section) ? commentPart().numberOfRows(section) : infoRowsInSection(section);
  }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& p) override {
    return commentPart().isCommentSection(p.section) ? commentPart().cell(p) : infoCellForRow(table, p);
  }
  double heightForHeaderInSection(ui::TableView*, int section) override { return commentPart().headerHeight(section); }
  ui::View* viewForHeaderInSection(ui::TableView*, int section) override { return commentPart().headerView(section); }

 protected:
  virtual const ZQInfoCommentTablePart& commentPart() const = 0;
  virtual int infoRowsInSection(int section) = 0;
  virtual ui::TableViewCell* infoCellForRow(ui::TableView* table, const ui::IndexPath& p) = 0;
};

}  // namespace zq
