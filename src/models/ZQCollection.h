#pragma once
// A book or programme the user collected into one of their listen collections.
#include "models/ZQAudioEntity.h"

#include <QJsonValue>

namespace zq {

class ZQCollection : public ZQAudioEntity {
 public:
  qint64 collectId = 0;
  qint64 hot = 0;
  qint64 entityState = 0;
  qint64 updateState = 0;
  qint64 belongListenCollectionId = 0;  // the listen collection holding the item
  QString entityTitle;
  QString entityDesc;
  QString c_version;
  double updateTime = 0;  // seconds since 1970
  qint64 payType = 0;     // 0 free
  qint64 strategy = 0;    // raw membership bits

  // Base64(title) "#" Base64(description); an absent text counts as empty.
  static QString unionTitleWithEntityTitle(const QString& title, const QString& desc);
  // The two decoded parts of such a union title ("" for a missing part).
  static QString getEntityTitleWithUnionTitle(const QString& unionTitle);
  static QString getEntityDesWithUnionTittle(const QString& unionTitle);
  // No result for a reply that is not an object; an empty list when it has no items.
  static ZQOptionalList<ZQCollection> getCollectionListWithData(const QJsonValue& reply);
};

}  // namespace zq
