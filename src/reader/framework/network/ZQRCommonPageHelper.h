#pragma once
// Paging over a server id list. A page request (page mode) asks for a page number and
// gets back that page's items and the list's ids; the ids past the first page are then
// fetched 20 at a time by id (id mode), sending them as "[id,id,...]" with the same page
// number. When no id is left, the next load asks for the next page number, and a page
// reply without ids ends the list.
//
// Requests the helper drives have the fields `page`, `size`, `ids` (optional text: none in
// page mode) and `idsData` (the reply's id list): ZQVIPRecommandBookApi and
// ZQRRecommendVipBookListApi among the main-app requests.
#include <QJsonValue>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "API/ZQError.h"
#include "API/ZQRequest.h"

namespace zq {

class ZQRCommonPageHelper {
 public:
  ZQRCommonPageHelper() = default;
  ZQRCommonPageHelper(const ZQRCommonPageHelper&) = delete;
  ZQRCommonPageHelper& operator=(const ZQRCommonPageHelper&) = delete;

  qint64 page() const { return m_page; }
  qint64 size() const { return m_size; }
  // Ids still to be fetched in id mode, in list order.
  const QList<qint64>& totalIds() const { return m_totalIds; }

  // (no more, error or none, the request)
  template <class Api>
  using Completion = std::function<void(bool noMore, const ZQErrorPtr& error, const std::shared_ptr<Api>& api)>;

  // Prepares `api` for the right mode, starts it and reports through `completion`.
  // `forceRefresh` starts over at page 1 in page mode.
  template <class Api>
  void requestDataWithApi(const std::shared_ptr<Api>& api, bool forceRefresh, Completion<Api> completion);

  // After a first page shown from a cache: the ids after the first 20 remain to be fetched
  // (none when there are 20 or fewer).
  void excludeCacheDataIdsWithTotalIds(const QJsonValue& ids);

  // The numbers of an id list (numbers or numeric texts); other entries are passed over.
  static QList<qint64> idsFromJson(const QJsonValue& ids);
  // "[a,b,c]" → {a, b, c}.
  static QList<qint64> idsFromString(const QString& text);
  // The first `size` held ids as "[a,b,...]".
  QString createRequestIds() const;

 private:
  // Returns whether the request is a page-mode one.
  bool prepare(qint64 requestSize, bool forceRefresh, qint64& page, std::optional<QString>& ids);
  // Updates the held ids from a reply; returns the no-more flag.
  bool handleReply(bool isFirst, const QJsonValue& replyIds, const std::optional<QString>& sentIds);

  qint64 m_page = 1;
  qint64 m_size = 20;
  QList<qint64> m_totalIds;
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

template <class Api>
void ZQRCommonPageHelper::requestDataWithApi(const std::shared_ptr<Api>& api, bool forceRefresh,
                                              Completion<Api> completion) {
  if (!api) return;
  const bool isFirst = prepare(api->size, forceRefresh, api->page, api->ids);
  // The helper lives as long as its list view model, which owns the callbacks' target; a
  // weak hold keeps a late reply from touching a helper that is gone.
  std::weak_ptr<int> alive = m_alive;
  api->startWithProcessedCompletionBlockWithSuccess(
      [this, alive, isFirst, api, completion](ZQRequest&) {
        if (alive.expired()) return;
        const bool noMore = handleReply(isFirst, api->idsData, api->ids);
        if (completion) completion(noMore, nullptr, api);
      },
      [alive, api, completion](ZQRequest& request) {
        if (alive.expired()) return;
        ZQErrorPtr error = request.error() ? request.error() : ZQError::defaultNetworkError();
        if (completion) completion(false, error, api);
      });
}

}  // namespace zq
