#pragma once
// The tickets screen's data: the user's three ticket lists in one serial gateway call
// (list 1, list 2, then the first page of list 3), further pages of list 3, and the
// user's ticket balance, which lives in the active user's record and row.
#include "models/ZQUserTicket.h"
#include "screen/ui/ZQBaseVCModel.h"

#include <QList>
#include <functional>
#include <memory>

namespace zq {

class ZQBatchOperationApi;
class ZQError;
class ZQTicketListApi;

class ZQTicketVCModel : public ZQBaseVCModel {
 public:
  using DoneBlock = std::function<void(ZQTicketVCModel*)>;
  using FailBlock = std::function<void(const std::shared_ptr<const ZQError>&, ZQTicketVCModel*)>;

  static constexpr qint64 kPageSize = 20;
  static constexpr qint64 kFixedListSize = 100;

  explicit ZQTicketVCModel(QObject* parent = nullptr) : ZQBaseVCModel(parent) {}

  // The full load. Success needs a gateway reply with items; a list whose own call
  // failed keeps the tickets of the previous load while the others refresh.
  void loadDataWithSuccessBlock(DoneBlock success, FailBlock failure);
  // The next page of list 3; the balance is left alone. A failed page is asked again next.
  void loadMoreDataWithSuccessListBlock(DoneBlock success, FailBlock failure);
  void refreshDataSource();
  // Sum of `balance` over the tickets of status 1 and 2, stored as the ticket balance.
  void calculateTicketBalance();

  // The active user's ticket balance (0 without a user); setting it stores the user's row.
  qint64 ticketBalance() const;
  void setTicketBalance(qint64 balance);

  // Made on first use and reused by every full load: (1, 1, 100), (2, 1, 100), (3, 1, 20).
  const QList<std::shared_ptr<ZQTicketListApi>>& apiArray();

  bool hasMoreData() const { return m_hasMoreData; }
  // Null before the first successful full load.
  const std::optional<ZQList<ZQUserTicket>>& tickets() const { return m_tickets; }
  void setTickets(ZQList<ZQUserTicket> tickets) { m_tickets = std::move(tickets); }
  qint64 page() const { return m_page; }

 private:
  std::shared_ptr<ZQBatchOperationApi> gateway();

  bool m_hasMoreData = false;
  std::optional<ZQList<ZQUserTicket>> m_tickets;
  QList<std::shared_ptr<ZQTicketListApi>> m_apiArray;
  std::shared_ptr<ZQBatchOperationApi> m_gateway;
  qint64 m_page = 0;
};

}  // namespace zq
