#pragma once
// Identical reader requests issued while one of them is in flight share its round trip.
// The first request of a kind (equality: ZQRRequest::isEqual) is sent; later equal ones
// wait in its group and are completed with copies of its parser's error and datas (and
// its error) when it ends. A request started with an owner leaves its group, unreported,
// when the owner is destroyed; the running request's transfer goes on for the others
// still waiting and stops only when nobody waits. A group ends when its transfer ends or
// stops. One manager for the process, main thread only.
#include <QList>
#include <QMetaObject>
#include <memory>
#include <vector>

class QObject;

namespace zq {

class ZQRRequest;

class ZQRUniqueRequestManager {
 public:
  static ZQRUniqueRequestManager& shareManager();

  // True when `request` is the first of its kind (it is to be sent); false when it joined
  // the group of an equal request in flight.
  bool registerUniqueRequest(const std::shared_ptr<ZQRRequest>& request, QObject* owner);
  // The group of `request` (which has finished: 0 success, 1 failure) is completed and ends.
  void unregisterUniqueRequest(ZQRRequest& request, int result);
  // `request` leaves its group without being reported; the group's transfer stops when
  // nobody is left waiting.
  void removeAndCancelRequest(const std::shared_ptr<ZQRRequest>& request);

  // Groups in flight, and the requests in the group that `request` runs or waits in.
  int groupCount() const { return int(m_requestMaps.size()); }
  int membersOfGroup(const ZQRRequest& request) const;

 private:
  friend class ZQRRequest;
  struct Member {
    std::shared_ptr<ZQRRequest> request;
    QMetaObject::Connection ownerWatch;
  };
  struct Group {
    std::shared_ptr<ZQRRequest> running;
    QList<Member> members;  // the running request first, while its owner lives
  };
  ZQRUniqueRequestManager() = default;
  // Ends the group that `finished` runs and answers the requests waiting in it.
  QList<std::shared_ptr<ZQRRequest>> takeWaiting(const ZQRRequest& finished);
  static void fanOut(const ZQRRequest& finished, const QList<std::shared_ptr<ZQRRequest>>& waiting, int result);

  std::vector<Group> m_requestMaps;
};

}  // namespace zq
