/*
 * Loads the user's tickets and keeps them as one flat list, along with a balance derived from
 * them. A full load runs through one reusable gateway, then refreshDataSource() joins the tickets
 * held by the list objects and recomputes the balance. A further page uses a request object of its
 * own and is appended to the joined list, so the next full load replaces it. Callbacks do nothing
 * once the model is gone.
 */
#include "pay/ui/ZQTicketVCModel.h"

#include <QPointer>
#include <algorithm>
#include <limits>

#include "API/ZQBatchOperationApi.h"
#include "API/ZQError.h"
#include "API/ZQTicketListApi.h"
#include "account/ZQUserManager.h"
#include "models/ZQUser.h"

namespace zq {

const QList<std::shared_ptr<ZQTicketListApi>>& ZQTicketVCModel::apiArray() {
  if (m_apiArray.isEmpty()) {
    m_apiArray = {ZQTicketListApi::initWithRequestType(1, 1, kFixedListSize),
                  ZQTicketListApi::initWithRequestType(2, 1, kFixedListSize),
                  ZQTicketListApi::initWithRequestType(3, 1, kPageSize)};
  }
  return m_apiArray;
}

// Built around the same list objects that apiArray() keeps, because refreshDataSource() reads
// their tickets after the reply is parsed.
std::shared_ptr<ZQBatchOperationApi> ZQTicketVCModel::gateway() {
  if (!m_gateway) {
    QList<std::shared_ptr<ZQRequest>> carried;
    for (const auto& api : apiArray()) carried.append(api);
    m_gateway = ZQBatchOperationApi::batchOperationApiWithSerialRequestAPIs(carried);
    m_gateway->setIsSpecialBatchApi(true);
    // "serial": a failing list does not stop the others.
    m_gateway->batchOperationSerialType = 1;
  }
  return m_gateway;
}

void ZQTicketVCModel::loadDataWithSuccessBlock(DoneBlock success, FailBlock failure) {
  auto batch = gateway();
  m_page = 1;
  QPointer<ZQTicketVCModel> self(this);
  batch->startWithProcessedCompletionBlockWithSuccess(
      [self, success, failure](ZQRequest& request) {
        if (!self) return;
        const auto reply = request.responseJSONObject();
        if (!reply || !request.parseResponseWithJSONObject(*reply)) {
          if (failure) failure(ZQError::defaultNetworkError(), self);
          return;
        }
        // Set without looking at how full list 3 came back; the next page that loads settles it.
        self->m_hasMoreData = true;
        self->refreshDataSource();
        if (success) success(self);
      },
      [self, failure](ZQRequest& request) {
        if (!self) return;
        if (failure) failure(request.error() ? request.error() : ZQError::defaultNetworkError(), self);
      });
}

void ZQTicketVCModel::loadMoreDataWithSuccessListBlock(DoneBlock success, FailBlock failure) {
  // The counter moves before the request is sent, so a second call made meanwhile asks for the
  // following page.
  const qint64 page = ++m_page;
  auto api = ZQTicketListApi::initWithRequestType(3, page, kPageSize);
  QPointer<ZQTicketVCModel> self(this);
  api->startWithProcessedCompletionBlockWithSuccess(
      [self, success, failure, page](ZQRequest& request) {
        if (!self) return;
        auto& list = static_cast<ZQTicketListApi&>(request);
        const auto reply = request.responseJSONObject();
        if (!reply || !list.parseResponseWithJSONObject(*reply)) {
          // If page 3 fails while the counter is still 3, it drops to 2 and the next call asks for
          // 3 again. If a reload has reset the counter to 1 meanwhile, it is left alone.
          if (self->m_page == page) --self->m_page;
          if (failure) failure(request.error() ? request.error() : ZQError::defaultNetworkError(), self);
          return;
        }
        // A full page of 20 means there may be more, 19 means the end. When the total is an exact
        // multiple of 20, one extra empty page ends the list.
        self->m_hasMoreData = list.tickets.size() >= kPageSize;
        ZQList<ZQUserTicket> all = self->m_tickets.value_or(ZQList<ZQUserTicket>());
        all.append(list.tickets);
        self->m_tickets = all;
        if (success) success(self);
      },
      [self, failure, page](ZQRequest& request) {
        if (!self) return;
        // The same page is asked for next time.
        if (self->m_page == page) --self->m_page;
        if (failure) failure(request.error() ? request.error() : ZQError::defaultNetworkError(), self);
      });
}

void ZQTicketVCModel::refreshDataSource() {
  ZQList<ZQUserTicket> all;
  for (const auto& api : apiArray()) all.append(api->tickets);
  m_tickets = all;
  calculateTicketBalance();
}

void ZQTicketVCModel::calculateTicketBalance() {
  qint64 sum = 0;
  for (const auto& ticket : m_tickets.value_or(ZQList<ZQUserTicket>())) {
    // Leaving out balances of zero or less keeps the sum non-negative, so the subtraction in the
    // overflow test below cannot itself overflow.
    if (!ticket || (ticket->status != 1 && ticket->status != 2) || ticket->balance <= 0) continue;
    // A hostile amount cannot wrap the sum around.
    sum = ticket->balance > std::numeric_limits<qint64>::max() - sum ? std::numeric_limits<qint64>::max()
                                                                      : sum + ticket->balance;
  }
  setTicketBalance(sum);
}

qint64 ZQTicketVCModel::ticketBalance() const {
  const auto user = ZQUserManager::shareUserManager().activeUser();
  if (!user) return 0;
  // The limit is applied while the value is unsigned; a larger one would turn negative in the
  // cast.
  return qint64(std::min<quint64>(user->ticketBalance, quint64(std::numeric_limits<qint64>::max())));
}

void ZQTicketVCModel::setTicketBalance(qint64 balance) {
  // Kept with the user's row and announced, so that every screen shows the new balance.
  ZQUserManager::shareUserManager().updateUserTickets(std::max<qint64>(0, balance));
}

}  // namespace zq
