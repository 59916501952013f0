#pragma once
// "选择问题": the reasons a listener may give when reporting a problem with a book (type 1)
// or a programme (type 2), the current one checked. A tap hands the reason back with its
// code (from "feedback.plist") and closes the list.
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>

#include "mine/ZQQuestion.h"
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"

namespace zq {

class ZQSelectCell;

class ZQQuestionListVC : public ZQBaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
  Q_OBJECT
 public:
  using SelectBlock = std::function<void(const std::shared_ptr<ZQQuestion>&)>;

  explicit ZQQuestionListVC(QObject* parent = nullptr);

  // The reason texts of a kind, in display order (none for other kinds).
  static QStringList questionContentsForType(quint64 type);
  // Reason text → code, read from the property list at `path`; empty when it is missing or
  // is not a dictionary. Values that are not integers (or texts of one) are left out.
  static QVariantMap loadQuestionCodes(const QString& path);

  ui::TableView* tableView() const { return m_table; }
  // Loaded from the resource "feedback.plist" on first use.
  const QVariantMap& questionList();
  const QStringList& questionContentList() const { return m_questionContentList; }
  ZQSelectCell* curSelectCell() const { return m_curSelectCell; }
  quint64 type() const { return m_type; }
  void setType(quint64 type) { m_type = type; }
  void setSelectBlock(SelectBlock block) { m_selectBlock = std::move(block); }
  const std::shared_ptr<ZQQuestion>& curSelectQuestion() const { return m_curSelectQuestion; }
  void setCurSelectQuestion(std::shared_ptr<ZQQuestion> question) { m_curSelectQuestion = std::move(question); }
  // The code of a reason text (0 when the resource has none).
  qint64 codeOf(const QString& text);

  void viewDidLoad() override;

  int numberOfRowsInSection(ui::TableView*, int) override { return int(m_questionContentList.size()); }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;

 private:
  void initData();
  void initNavbar();
  void initTableView();

  ui::TableView* m_table = nullptr;
  QVariantMap m_questionList;
  bool m_questionListLoaded = false;
  QStringList m_questionContentList;
  ZQSelectCell* m_curSelectCell = nullptr;
  quint64 m_type = 0;
  SelectBlock m_selectBlock;
  std::shared_ptr<ZQQuestion> m_curSelectQuestion;
};

}  // namespace zq
