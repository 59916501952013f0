#pragma once
// What a user has published, as a list screen: with publish type 0 the user's books, with
// any other type the user's uploaded programmes, a page of 20 at a time, with its own
// empty and error views. Embedded as a child page it shows no bar of its own.
#include <QJsonObject>
#include <QList>

#include "app/ui/ZQBaseVC.h"
#include "platform/ui/TableView.h"

namespace zq {

class ZQErrorView;
class ZQRefreshFooter;
namespace ui {
class Label;
}

class ZQPersonalCenterMyProgramVC : public ZQBaseVC,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate {
  Q_OBJECT
 public:
  static constexpr int kPageSize = 20;

  ZQPersonalCenterMyProgramVC(qint64 publishUser, qint64 publishType, QObject* parent = nullptr);
  static ZQPersonalCenterMyProgramVC* initWithPublishUser(qint64 user, qint64 publishType) {
    return new ZQPersonalCenterMyProgramVC(user, publishType);
  }

  qint64 publishUser() const { return m_publishUser; }
  qint64 publishType() const { return m_publishType; }
  ui::TableView* tableView() const { return m_tableView; }
  const QList<QJsonObject>& items() const { return m_items; }
  ZQErrorView* errorView() const { return m_errorView; }
  ui::Label* emptyLabel() const { return m_emptyLabel; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void loadPage(int page);

  int numberOfRowsInSection(ui::TableView*, int) override { return int(m_items.size()); }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return 64; }

 private:
  void showState(int state);  // 0 loading, 1 content, 2 error, 3 empty
  qint64 m_publishUser;
  qint64 m_publishType;
  int m_page = 0;
  bool m_loading = false;
  QList<QJsonObject> m_items;
  ui::TableView* m_tableView = nullptr;
  ZQErrorView* m_errorView = nullptr;
  ui::Label* m_emptyLabel = nullptr;
  ZQRefreshFooter* m_footer = nullptr;
};

}  // namespace zq
