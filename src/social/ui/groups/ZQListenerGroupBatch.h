#pragma once
// One gateway request carrying several group-list requests, and the reading of its reply
// by name: each carried request is known by its operation text (the line the gateway is
// sent, which is also the "name" its answer comes back under) together with the group
// type the caller gave it. An answer whose name no carried request has is ignored.
#include "models/ZQBaseModel.h"

#include <QJsonValue>
#include <QMap>
#include <QString>
#include <memory>
#include <optional>

namespace zq {

class ZQBatchOperationApi;
class ZQListenerGroupDetail;
class ZQRequest;

class ZQListenerGroupBatch {
 public:
  struct Answer {
    int groupType = 0;
    ZQList<ZQListenerGroupDetail> groups;
  };

  // Carries `request` as `groupType`, in the order of the calls.
  void add(const std::shared_ptr<ZQRequest>& request, int groupType);
  // The parallel gateway request of what was added.
  std::shared_ptr<ZQBatchOperationApi> makeBatch() const;
  // Operation text → group type (the map the reply is read with).
  const QMap<QString, int>& paraseJsonDict() const { return m_types; }

  // The readable answers of a reply, in reply order: an item whose name is carried and
  // whose "result" is a JSON object with a "list" array; the list's elements that give no
  // group are skipped (so a list may come back empty). Anything else is passed over.
  QList<Answer> parseBatchRequestJsonData(const std::optional<QJsonValue>& reply) const;

 private:
  QList<std::shared_ptr<ZQRequest>> m_requests;
  QMap<QString, int> m_types;
};

}  // namespace zq
