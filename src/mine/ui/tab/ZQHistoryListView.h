#pragma once
// The list of recent listens (the newest 50 of the local history): one row per book or
// programme with when it was last heard and how far. A tap continues the listening; in
// the list of the "最近收听" screen (type 0) a row's delete button removes it after a
// confirmation, in the recommend picker (type 1) its recommend button hands the record to
// the owner. The owner loads it; the view never loads by itself.
#include <functional>
#include <memory>

#include "models/ZQBaseModel.h"
#include "platform/ui/TableView.h"
#include "widgets/ui/rows/ZQBooklistCell.h"

namespace zq::ui {
class ActivityIndicatorView;
}

namespace zq {

class ZQErrorView;
class ZQPlayHistory;

class ZQHistoryListView : public ui::View,
                          public ui::TableViewDataSource,
                          public ui::TableViewDelegate,
                          public ZQBooklistCellDeletionDelegate {
 public:
  static constexpr qint64 kRecordCount = 50;
  static constexpr double kRowHeight = 76;

  explicit ZQHistoryListView(const QRectF& frame, qint64 type = 0, QObject* parent = nullptr);
  // The recommend picker with the owner's empty-state picture (may be empty), message and
  // detail.
  ZQHistoryListView(const QRectF& frame, qint64 type, const QString& emptyImage, const QString& message,
                    const QString& detail, QObject* parent = nullptr);

  qint64 type() const { return m_type; }
  ui::TableView* historyTableView() const { return m_table; }
  ui::ActivityIndicatorView* loadingView() const { return m_loading; }
  ZQErrorView* nothingHintView() const { return m_empty; }
  const ZQList<ZQPlayHistory>& playHistorys() const { return m_records; }

  void setLoaddataCompletion(std::function<void()> completion) { m_loaded = std::move(completion); }
  void setSelectListenRecommend(std::function<void(const std::shared_ptr<ZQPlayHistory>&)> block) {
    m_recommend = std::move(block);
  }

  void loadHistoryData();
  // "听至第N集MM:SS" after the relative time of the record's last listening.
  static QString listenTimeText(const ZQPlayHistory& history);

  void deleteDidFinishWithCell(ZQBooklistCell* cell) override;
  void recommendButtonDidClickWithCell(ZQBooklistCell* cell) override;

  int numberOfRowsInSection(ui::TableView*, int) override { return int(m_records.size()); }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return kRowHeight; }
  void didSelectRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;

 private:
  void showEmptyWhenNoRows();

  qint64 m_type = 0;
  ui::TableView* m_table = nullptr;
  ui::ActivityIndicatorView* m_loading = nullptr;
  ZQErrorView* m_empty = nullptr;
  ZQList<ZQPlayHistory> m_records;
  std::function<void()> m_loaded;
  std::function<void(const std::shared_ptr<ZQPlayHistory>&)> m_recommend;
};

}  // namespace zq
