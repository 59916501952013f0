#pragma once
// "常见问题": the questions shipped with the app ("new_questions.plist"), each a header that
// opens or closes its answer in a row below it; several may be open at once.
#include <QStringList>
#include <QVariantList>

#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"

namespace zq {

class ZQQFAViewController : public ZQBaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
  Q_OBJECT
 public:
  static constexpr double kHeaderHeight = 44;
  static constexpr double kMaxAnswerHeight = 640;
  static constexpr int kHeaderTagBase = 101;
  static constexpr int kAnswerTagBase = 1001;

  explicit ZQQFAViewController(QObject* parent = nullptr);

  // The questions of the property list at `path`: the dictionaries of its top-level array
  // that hold a "question" and an "answer" text; empty when it cannot be read.
  static QVariantList loadQuestions(const QString& path);

  ui::TableView* tableView() const { return m_tableView; }
  const QVariantList& dataArray() const { return m_dataArray; }
  const QStringList& openOrClose() const { return m_openOrClose; }
  bool isOpen(int section) const { return m_openOrClose.value(section).toInt() != 0; }

  void viewDidLoad() override;
  // Opens or closes the answer of the header's section.
  void openCell(ui::View* header);

  int numberOfSectionsInTableView(ui::TableView*) override { return int(m_dataArray.size()); }
  int numberOfRowsInSection(ui::TableView*, int section) override { return isOpen(section) ? 1 : 0; }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView*, int) override { return kHeaderHeight; }
  ui::View* viewForHeaderInSection(ui::TableView*, int section) override;
  void willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& indexPath) override;
  bool shouldHighlightRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return false; }

 private:
  QString textOf(int section, const char* key) const;
  void setupNaviBar();

  ui::TableView* m_tableView = nullptr;
  QVariantList m_dataArray;
  QStringList m_openOrClose;
};

}  // namespace zq
