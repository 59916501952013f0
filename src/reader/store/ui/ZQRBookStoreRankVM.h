#pragma once
// The store's ranking list ("排行榜"): the book rankings (type 2) and author rankings
// (type 3), each with its first three entries, from one request; pull down to refresh,
// nothing more to load. The reply is cached for a day.
#include <QList>

#include "platform/foundation/Observable.h"
#include "reader/framework/ui/base/ZQRTableViewModel.h"
#include "reader/store/ZQRRank.h"

namespace zq {

class ZQRBookStoreRankVM : public ZQRTableViewModel {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRBookStoreRankVM";
  using ZQRTableViewModel::ZQRTableViewModel;
  QString className() const override { return QString::fromLatin1(kClassName); }

  // One ranking a row, in reply order (the list's rows are these, not sections).
  Observable<QList<ZQRRankPtr>>& rankings() { return m_rankings; }
  const QList<ZQRRankPtr>& rankingsValue() const { return m_rankings.get(); }
  bool isDataEmpty() const override { return m_rankings.get().isEmpty(); }

  // The cached rankings, whatever their age.
  void fetchLocalData(const QVariant& input, ZQRCommand::Completion completion) override;
  // The rankings of types "2,3" with 3 entries each, unless the cache is fresh and the
  // fetch not forced (then it completes at once with nothing). A failure carries the
  // reply's HTTP status.
  void fetchRemoteData(const QVariant& input, ZQRCommand::Completion completion) override;

 protected:
  // Pairs the class with ZQRBookStoreRankVC in the reader's router; pull-to-refresh on.
  void initialize() override;

 private:
  Observable<QList<ZQRRankPtr>> m_rankings;
};

}  // namespace zq
