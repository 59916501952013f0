#pragma once
// The common base of the items that the listen collections and the listening history keep
// about a book or programme. Its text setters put defaults in place of unusable values.
#include "models/ZQBaseModel.h"

#include <QString>

namespace zq {

class ZQAudioEntity : public ZQBaseModel {
 public:
  qint64 entityId = 0;
  qint64 entityType = 0;  // 4 book, 2 programme
  QString cover;
  QString title;
  QString author;
  QString announcer;
  qint64 audioCount = 0;
  qint64 commentCount = 0;
  qint64 source = 0;
  qint64 stateType = 0;

  // A non-empty text is kept; anything else stores "" (title, cover) or "佚名" (author,
  // announcer). For cover, author and announcer the text "NULL" in any case is unusable too.
  void setTitle(const QString& value);
  void setCover(const QString& value);
  void setAuthor(const QString& value);
  void setAnnouncer(const QString& value);
};

}  // namespace zq
