/*
 * Fetches the periods and tips behind the sectioned list and files the tips by period. The first
 * load stores the periods and then sorts its page into them; later pages continue from
 * m_lastReferId and are sorted the same way. Records are keyed by period name while sections are
 * indexed by m_rewardCountArray, so a lookup goes from section to period to name to records.
 */
#include "pay/ui/ZQAnnouncerRewardRecordVM.h"

#include <QLocale>
#include <QPointer>

#include "API/ZQBatchOperationApi.h"
#include "API/ZQRewardCountApi.h"
#include "API/ZQRewardRecordApi.h"
#include "platform/foundation/Device.h"

namespace zq {

void ZQAnnouncerRewardRecordVM::requestRewardCountAndFirstPageRecordDataSuccess(std::function<void()> success,
                                                                                 Failure failure) {
  auto countApi = std::make_shared<ZQRewardCountApi>();
  // A referId of 0 asks for the start of the list; later pages send the id of the last record
  // received.
  auto recordApi = std::make_shared<ZQRewardRecordApi>(
      QVariantMap{{QStringLiteral("referId"), 0}, {QStringLiteral("pageSize"), kPageSize}});
  auto batch = ZQBatchOperationApi::batchOperationApiWithRequestAPIs({countApi, recordApi});
  QPointer<ZQAnnouncerRewardRecordVM> self(this);
  // The closure holds both API objects because their parsed lists are read only when the reply
  // comes.
  batch->startWithProcessedCompletionBlockWithSuccess(
      [self, countApi, recordApi, success, failure](ZQRequest&) {
        if (!self) return;
        // The parallel gateway does not judge the carried replies: a failed one would
        // read as "no tips yet".
        for (const ZQErrorPtr& carried : {countApi->replyStatusError(), recordApi->replyStatusError()}) {
          if (carried) {
            if (failure) failure(carried);
            return;
          }
        }
        // The periods go in first: updateRewardRecordData files into m_rewardCountArray, and with
        // no periods there it would file nothing.
        self->updateRewardCountData(countApi->rewardCountList);
        if (!recordApi->rewardRecordList.isEmpty()) {
          // Without this, a repeated first load would append the same tips again.
          self->m_rewardRecordDic.clear();
          self->updateRewardRecordData(recordApi->rewardRecordList);
        }
        if (success) success();
      },
      [self, failure](ZQRequest& request) {
        if (!self) return;
        if (failure) failure(request.error() ? request.error() : ZQError::defaultNetworkError());
      });
}

void ZQAnnouncerRewardRecordVM::requestRewardRecordDataSuccess(
    std::function<void(const ZQList<ZQRewardRecord>& page)> success, Failure failure) {
  auto api = std::make_shared<ZQRewardRecordApi>(
      QVariantMap{{QStringLiteral("referId"), m_lastReferId}, {QStringLiteral("pageSize"), kPageSize}});
  QPointer<ZQAnnouncerRewardRecordVM> self(this);
  api->startWithProcessedCompletionBlockWithSuccess(
      [self, success](ZQRequest& request) {
        if (!self) return;
        // Relies on the request handed back being the ZQRewardRecordApi started above.
        const ZQList<ZQRewardRecord> page = static_cast<ZQRewardRecordApi&>(request).rewardRecordList;
        if (!page.isEmpty()) self->updateRewardRecordData(page);
        if (success) success(page);
      },
      [self, failure](ZQRequest& request) {
        if (!self) return;
        if (failure) failure(request.error() ? request.error() : ZQError::defaultNetworkError());
      });
}

void ZQAnnouncerRewardRecordVM::updateRewardCountData(const ZQList<ZQRewardCount>& list) {
  if (list.isEmpty()) return;
  m_allRewardCountDatas = list;
  m_rewardCountArray.clear();
  ZQList<ZQRewardCount> paid;
  for (const auto& count : list) {
    if (count && count->countAmount > 0) paid.append(count);
  }
  // The first paid entry is dropped as the overall total and the rest become periods. Amounts
  // 5000, 0, 2000, 3000 give a total of 5000 and the periods 2000 and 3000.
  if (paid.size() > 1) {
    m_totalRewardAmount = list.first() ? list.first()->countAmount : 0;
    m_rewardCountArray = paid.mid(1);
  }
  // Tests by pointer whether the service's last entry was paid. With 5000, 0, 5000 it is the only
  // paid period, and the flag removes the section headers. With 5000, 2000, 3000 its amount
  // becomes 0, and as the lists share the object, its header shows no sum.
  if (!paid.isEmpty() && list.last() == paid.last()) {
    if (paid.size() == 2) m_isOnlyLastCountValid = true;
    else list.last()->countAmount = 0;
  }
}

void ZQAnnouncerRewardRecordVM::updateRewardRecordData(const ZQList<ZQRewardRecord>& page) {
  for (const auto& count : m_rewardCountArray) {
    ZQList<ZQRewardRecord> inPeriod;
    for (const auto& record : page) {
      // Both ends belong to the period: with a span of 100 to 200, a tip at 200 is in and one at
      // 201 is out.
      if (record && record->rewardTime >= count->startTime && record->rewardTime <= count->endTime) {
        inPeriod.append(record);
      }
    }
    if (!inPeriod.isEmpty()) m_rewardRecordDic[count->countName].append(inPeriod);
  }
  // Taken even if no period holds that record, so the next request moves past the whole page.
  if (!page.isEmpty() && page.last()) m_lastReferId = page.last()->referId;
}

std::shared_ptr<ZQRewardCount> ZQAnnouncerRewardRecordVM::countForSection(int section) const {
  if (section < 0 || section >= m_rewardCountArray.size()) return nullptr;
  return m_rewardCountArray.at(section);
}

int ZQAnnouncerRewardRecordVM::rowCountWithSection(int section) const {
  const std::shared_ptr<ZQRewardCount> count = countForSection(section);
  if (!count) return 0;
  const auto it = m_rewardRecordDic.constFind(count->countName);
  return it == m_rewardRecordDic.constEnd() ? 0 : int(it->size());
}

std::shared_ptr<ZQRewardRecord> ZQAnnouncerRewardRecordVM::recordAt(int section, int row) const {
  const std::shared_ptr<ZQRewardCount> count = countForSection(section);
  if (!count || row < 0) return nullptr;
  const auto it = m_rewardRecordDic.constFind(count->countName);
  if (it == m_rewardRecordDic.constEnd() || row >= it->size()) return nullptr;
  return it->at(row);
}

QString ZQAnnouncerRewardRecordVM::formatTotalRewardAmount(quint64 fen) {
  // Integer division drops the part below one yuan: 1299 fen reads ¥12.
  return QStringLiteral("\u00A5%1").arg(QLocale(Device::profile().locale).toString(fen / 100));
}

}  // namespace zq
