/*
 * Pairs each request with the group type its caller gave it and reads the batched reply back
 * through that pairing. add fills the request list and the name map together. makeBatch passes on
 * the list, while the parser uses just the map, so a request has to be added before its answer can
 * be recognised.
 */
#include "social/ui/groups/ZQListenerGroupBatch.h"

#include "API/ZQBatchOperationApi.h"
#include "models/ZQListenerGroupDetail.h"

#include <QJsonArray>
#include <QJsonObject>

namespace zq {

void ZQListenerGroupBatch::add(const std::shared_ptr<ZQRequest>& request, int groupType) {
  if (!request) return;
  m_requests.append(request);
  // Adding one operation text twice keeps both requests but one map entry: types 1 then 2 leave 2,
  // and both answers are read as 2.
  m_types.insert(ZQBatchOperationApi::operationText(*request), groupType);
}

std::shared_ptr<ZQBatchOperationApi> ZQListenerGroupBatch::makeBatch() const {
  return ZQBatchOperationApi::batchOperationApiWithRequestAPIs(m_requests);
}

QList<ZQListenerGroupBatch::Answer> ZQListenerGroupBatch::parseBatchRequestJsonData(
    const std::optional<QJsonValue>& reply) const {
  QList<Answer> answers;
  if (!reply || !reply->isObject()) return answers;
  const QJsonArray items = reply->toObject().value(QLatin1String("list")).toArray();
  for (const QJsonValue& item : items) {
    const QJsonValue name = item.toObject().value(QLatin1String("name"));
    if (!name.isString()) continue;
    const auto type = m_types.constFind(name.toString());
    if (type == m_types.constEnd()) continue;
    const auto result = ZQBatchOperationApi::decodedResultOfItem(item);
    if (!result || !result->isObject()) continue;
    const QJsonValue list = result->toObject().value(QLatin1String("list"));
    if (!list.isArray()) continue;
    Answer answer;
    answer.groupType = *type;
    for (const QJsonValue& entry : list.toArray()) {
      if (auto group = ZQListenerGroupDetail::listenerGroupDetailWithDict(entry)) answer.groups.append(group);
    }
    answers.append(std::move(answer));
  }
  return answers;
}

}  // namespace zq
