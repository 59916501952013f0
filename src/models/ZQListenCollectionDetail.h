#pragma once
// A listen collection with its author's name, picture and marks, as its detail and comment
// pages show it.
#include <QJsonValue>

#include "models/ZQListenCollection.h"

namespace zq {

class ZQUser;

class ZQListenCollectionDetail : public ZQListenCollection {
 public:
  static constexpr qint64 kFlagVerified = 0x8000;
  static constexpr qint64 kFlagMember = 0x4000;

  qint64 isV = 0;       // non-zero shows the verified mark
  qint64 isMember = 0;  // non-zero shows the member mark
  QString authorName;
  QString authorCover;
  qint64 flag = 0;  // the author's flag bits

  bool isTrueOfState(qint64 mask) const { return (flag & mask) != 0; }

  // One detail from the reply's "data" (every field 0 or empty without it); nothing for a
  // reply that is not an object. The reply carries no id: folderId stays 0.
  static ZQOptionalList<ZQListenCollectionDetail> convertWithResponseObject(const QJsonValue& reply);
  // The detail of one of `owner`'s own collections, with the owner's profile as its author.
  // The member mark is that of a VIP member, as a fetched detail would say.
  static std::shared_ptr<ZQListenCollectionDetail> constructWithListenCollection(const ZQListenCollection& collection,
                                                                                 const ZQUser& owner);
};

}  // namespace zq
