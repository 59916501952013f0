#pragma once
// Paging over a server id list. A page request (page mode) asks for a page number and
// gets back that page's items and the list's ids; the ids past the first page are then
// fetched a page size at a time by id (id mode), sending them as "[id,id,...]" with the
// same page number. When no id is left, the next load asks for the next page number, and
// a page reply without ids ends the list. A failed load leaves the helper as it was before
// it (page number and held ids), so its retry asks for the same page or ids again.
//
// Requests the helper drives have the fields of ZQRPagingDataApiProtocol: reader requests
// (ZQRRequest subclasses, with a parser that has the reply's ids) and main-app requests
// (ZQRequest subclasses such as ZQVIPRecommandBookApi and ZQRRecommendVipBookListApi,
// whose own parse fills `idsData`).
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include "API/ZQError.h"
#include "API/ZQRequest.h"
#include "reader/framework/network/ZQRRequest.h"

namespace zq {

// The fields of a request the helper drives.
struct ZQRPagingDataApiProtocol {
  virtual ~ZQRPagingDataApiProtocol() = default;
  // The ids to fetch, "[a,b,c]"; none in page mode.
  std::optional<QString> ids;
  qint64 page = 1;
  qint64 size = 20;
  // The reply's id list and items.
  QJsonValue idsData;
  QVariantList listData;
};

// The field of a reader reply parser the helper reads: the reply's id list.
struct ZQRPagingDataParserProtocol {
  virtual ~ZQRPagingDataParserProtocol() = default;
  QJsonValue ids;
};

class ZQRCommonPageHelper {
 public:
  ZQRCommonPageHelper() = default;
  ZQRCommonPageHelper(const ZQRCommonPageHelper&) = delete;
  ZQRCommonPageHelper& operator=(const ZQRCommonPageHelper&) = delete;

  qint64 page() const { return m_page; }
  qint64 size() const { return m_size; }
  // Ids still to be fetched in id mode, in list order.
  const QList<qint64>& totalIds() const { return m_totalIds; }

  // Main-app request: (no more, error or none, the request).
  template <class Api>
  using Completion = std::function<void(bool noMore, const ZQErrorPtr& error, const std::shared_ptr<Api>& api)>;
  // Reader request: (no more, error or none, the request, its parser).
  template <class Api, class Parser>
  using ReaderCompletion = std::function<void(bool noMore, const std::optional<ZQRError>& error,
                                              const std::shared_ptr<Api>& api, const std::shared_ptr<Parser>& parser)>;

  // Prepares `api` for the right mode, starts it and reports through `completion`.
  // `forceRefresh` starts over at page 1 in page mode.
  template <class Api>
  void requestDataWithApi(const std::shared_ptr<Api>& api, bool forceRefresh, Completion<Api> completion);
  template <class Api, class Parser>
  void requestDataWithApi(const std::shared_ptr<Api>& api, const std::shared_ptr<Parser>& parser, bool forceRefresh,
                          ReaderCompletion<Api, Parser> completion);

  // Keeps `ids` and the ids still to be fetched (all of them).
  void setIds(const QList<qint64>& ids);
  const QList<qint64>& ids() const { return m_ids; }
  // After a first page shown from a cache: the ids after the first 20 remain to be fetched
  // (none when there are 20 or fewer).
  void excludeCacheDataIdsWithTotalIds(const QJsonValue& ids);

  // The numbers of an id list (numbers or numeric texts); other entries are passed over.
  static QList<qint64> idsFromJson(const QJsonValue& ids);
  // "[a,b,,c]" → {a, b, c}.
  static QList<qint64> idsFromString(const QString& text);
  // The first `size` held ids as "[a,b,...]".
  QString createRequestIds() const;

 private:
  // A load under way: its mode, the state before it was prepared, and the helper's life.
  struct Pending {
    bool isFirst = true;
    qint64 beforePage = 1;
    QList<qint64> beforeIds;
    qint64 preparedPage = 1;
    std::weak_ptr<int> alive;
  };
  // Prepares the request's fields for its mode (see prepare) and notes what to restore.
  Pending begin(qint64 size, bool forceRefresh, qint64& page, std::optional<QString>& ids);
  // Returns whether the request is a page-mode one.
  bool prepare(qint64 requestSize, bool forceRefresh, qint64& page, std::optional<QString>& ids);
  // Updates the held ids from a reply; returns the no-more flag.
  bool handleReply(bool isFirst, const QJsonValue& replyIds, const std::optional<QString>& sentIds);
  // A failed load puts back what its preparation changed, unless a later load moved on.
  void restore(const Pending& pending);

  qint64 m_page = 1;
  qint64 m_size = 20;
  QList<qint64> m_totalIds;
  QList<qint64> m_ids;
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

template <class Api>
void ZQRCommonPageHelper::requestDataWithApi(const std::shared_ptr<Api>& api, bool forceRefresh,
                                              Completion<Api> completion) {
  if (!api) return;
  const Pending pending = begin(api->size, forceRefresh, api->page, api->ids);
  // The helper lives as long as its list view model, which owns the callbacks' target; a
  // weak hold keeps a late reply from touching a helper that is gone.
  api->startWithProcessedCompletionBlockWithSuccess(
      [this, pending, api, completion](ZQRequest&) {
        if (pending.alive.expired()) return;
        const bool noMore = handleReply(pending.isFirst, api->idsData, api->ids);
        if (completion) completion(noMore, nullptr, api);
      },
      [this, pending, api, completion](ZQRequest& request) {
        if (pending.alive.expired()) return;
        restore(pending);
        if (completion) completion(false, request.error() ? request.error() : ZQError::defaultNetworkError(), api);
      });
}

template <class Api, class Parser>
void ZQRCommonPageHelper::requestDataWithApi(const std::shared_ptr<Api>& api, const std::shared_ptr<Parser>& parser,
                                              bool forceRefresh, ReaderCompletion<Api, Parser> completion) {
  static_assert(std::is_base_of_v<ZQRRequest, Api> && std::is_base_of_v<ZQRPagingDataApiProtocol, Api>,
                "a reader request with the paging fields");
  static_assert(std::is_base_of_v<ZQRParseProtocol, Parser> && std::is_base_of_v<ZQRPagingDataParserProtocol, Parser>,
                "a reader parser with the reply's ids");
  if (!api) return;
  const Pending pending = begin(api->size, forceRefresh, api->page, api->ids);
  api->startWithParse(
      parser,
      [this, pending, api, parser, completion](ZQRRequest&) {
        if (pending.alive.expired()) return;
        const bool noMore = handleReply(pending.isFirst, parser ? parser->ids : QJsonValue(), api->ids);
        if (completion) completion(noMore, std::nullopt, api, parser);
      },
      [this, pending, api, parser, completion](ZQRRequest& request) {
        if (pending.alive.expired()) return;
        restore(pending);
        if (completion) completion(false, request.error(), api, parser);
      });
}

}  // namespace zq
