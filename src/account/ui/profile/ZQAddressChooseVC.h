#pragma once
// "地区": the provinces of the city list (level 0), then the cities of the chosen one
// (level 1, a screen of its own). Tapping a city sends the six-character area code when it
// differs from the stored one; on success the active user takes it and the personal
// information editor on the stack redraws and is shown again, both levels gone.
#include "account/ui/profile/ZQCityList.h"
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"

namespace zq {

class ZQAddressChooseVC : public ZQBaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
  Q_OBJECT
 public:
  explicit ZQAddressChooseVC(QObject* parent = nullptr);

  void viewDidLoad() override;
  ui::TableView* tableView();

  // 0 the provinces, 1 the cities of province `provinecesIndex`; any other value lists nothing.
  qint64 viewType() const { return m_viewType; }
  void setViewType(qint64 type) { m_viewType = type; }
  qint64 provinecesIndex() const { return m_provinecesIndex; }
  void setProvinecesIndex(qint64 index) { m_provinecesIndex = index; }
  // The chosen province's code (padded), at the city level.
  QString pId() const { return m_pId; }
  void setPId(const QString& code) { m_pId = code; }
  const QList<ZQCityListEntry>& dateArray() const { return m_dateArray; }

  void getDatas();
  void didBackBarButonItem();

  int numberOfRowsInSection(ui::TableView*, int) override { return int(m_dateArray.size()); }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return 44; }
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;

 private:
  void chooseCity(const ZQCityListEntry& city);

  qint64 m_viewType = 0;
  qint64 m_provinecesIndex = 0;
  QString m_pId;
  QList<ZQCityListEntry> m_dateArray;
  ui::TableView* m_tableView = nullptr;
};

}  // namespace zq
