/*
 * Groups equal requests so that one transfer serves them all. Registration either opens a group,
 * telling the caller to send, or adds the request to an existing one. At the end of a transfer,
 * unregistering detaches the group and then passes the outcome to the other members. Removal is
 * the other way out, taken by callers and by the owner's destroyed signal. Both paths work on the
 * same list of groups and drop the owner connection of each member they release.
 */
#include "reader/framework/network/ZQRUniqueRequestManager.h"

#include <QObject>

#include "reader/framework/network/ZQRRequest.h"

namespace zq {

// Because the object is never destroyed, an owner that dies during process exit can still reach it
// through its lambda.
ZQRUniqueRequestManager& ZQRUniqueRequestManager::shareManager() {
  static ZQRUniqueRequestManager* manager = new ZQRUniqueRequestManager;  // never released
  return *manager;
}

bool ZQRUniqueRequestManager::registerUniqueRequest(const std::shared_ptr<ZQRRequest>& request, QObject* owner) {
  if (!request) return false;
  Member member{request, {}};
  if (owner) {
    // The lambda holds a strong reference, so the request lives at least until this connection is
    // dropped.
    member.ownerWatch = QObject::connect(owner, &QObject::destroyed,
                                         [request] { shareManager().removeAndCancelRequest(request); });
  }
  for (Group& group : m_requestMaps) {
    if (group.running->isEqual(*request)) {
      group.members.append(std::move(member));
      return false;
    }
  }
  m_requestMaps.push_back(Group{request, {std::move(member)}});
  return true;
}

int ZQRUniqueRequestManager::membersOfGroup(const ZQRRequest& request) const {
  for (const Group& group : m_requestMaps) {
    // Matching is by identity, not equality. The running request is tested separately because its
    // own member entry may already have been removed.
    if (group.running.get() == &request) return int(group.members.size());
    for (const Member& member : group.members)
      if (member.request.get() == &request) return int(group.members.size());
  }
  return 0;
}

QList<std::shared_ptr<ZQRRequest>> ZQRUniqueRequestManager::takeWaiting(const ZQRRequest& finished) {
  QList<std::shared_ptr<ZQRRequest>> waiting;
  for (auto it = m_requestMaps.begin(); it != m_requestMaps.end(); ++it) {
    if (it->running.get() != &finished) continue;
    for (const Member& member : it->members) {
      QObject::disconnect(member.ownerWatch);
      // The finished request is left out of the result, so fanOut answers only those that waited
      // on it.
      if (member.request.get() != &finished) waiting.append(member.request);
    }
    m_requestMaps.erase(it);
    break;
  }
  return waiting;
}

void ZQRUniqueRequestManager::fanOut(const ZQRRequest& finished, const QList<std::shared_ptr<ZQRRequest>>& waiting,
                                     int result) {
  const std::shared_ptr<ZQRParseProtocol>& source = finished.parser();
  for (const auto& request : waiting) {
    // Only the error and the data list travel: the waiting parsers never parse.
    if (const auto& parser = request->parser()) {
      parser->setError(source ? source->error() : finished.error());
      parser->setDatas(source ? source->datas() : QVariantList());
    }
    request->setError(finished.error());
    // The block is copied out before clearing, which would otherwise destroy it before the call.
    const ZQRRequest::ParsedCompletion callback =
        result == 0 ? request->succesParsedCompleteBlock() : request->failureParsedCompleteBlock();
    request->clearParsedCompletionBlocks();
    if (callback) callback(*request);
  }
}

void ZQRUniqueRequestManager::unregisterUniqueRequest(ZQRRequest& request, int result) {
  // The group is gone before any callback runs, so a callback that registers an equal request
  // opens a new group.
  const auto waiting = takeWaiting(request);
  fanOut(request, waiting, result);
}

void ZQRUniqueRequestManager::removeAndCancelRequest(const std::shared_ptr<ZQRRequest>& request) {
  for (auto it = m_requestMaps.begin(); it != m_requestMaps.end(); ++it) {
    const auto member = std::find_if(it->members.begin(), it->members.end(),
                                     [&](const Member& m) { return m.request == request; });
    if (member == it->members.end()) continue;
    QObject::disconnect(member->ownerWatch);
    it->members.erase(member);
    request->clearParsedCompletionBlocks();
    if (it->members.isEmpty()) {
      // This copy keeps the request alive past the erase, and stop() then runs with the group
      // already gone.
      const std::shared_ptr<ZQRRequest> running = it->running;
      m_requestMaps.erase(it);
      running->stop();
    }
    return;
  }
}

}  // namespace zq
