#pragma once
// "免费求书": four one-line fields (book name, required; author, announcer and the user's QQ,
// optional) and "提交" in the bar. The lengths are checked here, the request goes to the
// service, and on success the user is thanked and the form closes.
#include <QStringList>

#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"

namespace zq {

class ZQTextFieldCell;

class ZQGetBookforFreeVC : public ZQBaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
  Q_OBJECT
 public:
  static constexpr int kBookNameMax = 32;
  static constexpr int kFieldMax = 20;

  explicit ZQGetBookforFreeVC(QObject* parent = nullptr);

  ui::TableView* tableView();
  const QStringList& titlesArray() const { return m_titlesArray; }
  // The field of row `row` (0 book name, 1 author, 2 announcer, 3 QQ), once shown.
  ZQTextFieldCell* fieldCell(int row) const;

  void viewDidLoad() override;
  void setupNaviBar();
  // Checks the fields in order (the first failure is shown and nothing is sent), then
  // sends the request.
  void onRightButtonItemClicked();
  // The message of the first failing check of these texts, or an empty text.
  static QString checkFields(const QString& bookName, const QString& author, const QString& announcer,
                             const QString& qq);

  int numberOfRowsInSection(ui::TableView*, int) override { return int(m_titlesArray.size()); }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return 44; }
  void willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& indexPath) override;

 private:
  QString fieldText(int row) const;

  ui::TableView* m_table = nullptr;
  QStringList m_titlesArray;
};

}  // namespace zq
