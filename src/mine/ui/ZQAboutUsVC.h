#pragma once
// "关于墨鲸听书": the app's icon and version, the official channels (website, WeChat account,
// Weibo page) and the maker's contact lines. A double tap on the version asks the usage
// tracker to upload now (once per 10 s); five taps on the website row switch the free-data
// service off for the next launch.
#include <QStringList>

#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"

namespace zq::ui {
class Label;
}

namespace zq {

class ZQAboutUsVC : public ZQBaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
  Q_OBJECT
 public:
  static constexpr int kCloseFreeFlowTaps = 5;
  static constexpr qint64 kUploadPauseMs = 10000;

  explicit ZQAboutUsVC(QObject* parent = nullptr);

  ui::TableView* tableView();
  const QStringList& titlesArray() const { return m_titlesArray; }
  const QStringList& subTitlesArray() const { return m_subTitlesArray; }
  const QStringList& openUrls() const { return m_openUrls; }
  qint64 clickCount() const { return m_clickCount; }
  ui::Label* versionLabel() const { return m_versionLabel; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void setupData();
  void doubleTap();
  void closeFreeFlow();

  int numberOfRowsInSection(ui::TableView*, int) override { return int(m_titlesArray.size()); }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;
  void willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;

 private:
  void setupNavBar();
  ui::View* makeHeader();
  ui::View* makeFooter();

  ui::TableView* m_table = nullptr;
  ui::Label* m_versionLabel = nullptr;
  QStringList m_titlesArray;
  QStringList m_subTitlesArray;
  QStringList m_openUrls;
  qint64 m_clickCount = 0;
};

}  // namespace zq
