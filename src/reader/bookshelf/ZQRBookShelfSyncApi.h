#pragma once
// The shelf's upload to the service's collection of reader books: additions and deletions
// in one "list" text, and the parser of its reply with the shelf's status texts.
#include <QList>
#include <QString>

#include "reader/bookshelf/ZQRShelfBookInfo.h"
#include "reader/framework/network/ZQRBaseParser.h"
#include "reader/framework/network/ZQRRequest.h"

namespace zq {

// Shelf statuses of the uploads, the pulls and the deletions.
enum ZQRShelfSyncStatus : quint32 {
  ZQRShelfSyncSuccess = 0,
  ZQRShelfSyncNoReply = 100,       // no usable reply
  ZQRShelfSyncSignedElsewhere = 101, // HTTP 481 or 482
};

class ZQRBookShelfSyncApi : public ZQRRequest {
 public:
  QList<ZQRShelfBookInfoPtr> addBooks;
  QList<ZQRShelfBookInfoPtr> deleteBooks;
  qint64 srcType = 10;
  qint64 folerId = -1;

  QString roughUrl() const override { return QStringLiteral("/zzharu/bookclient/ClientAddConllection.action"); }
  int requestMethod() const override { return ZQRequestMethodPost; }
  std::optional<QVariantMap> roughArgument() const override;
  // The compact JSON text {"list":[…]}: the additions (opType 0), then the deletions (1).
  QString listText() const;
};

// What the shelf's parsers share: a status and its text, set by the reply or, for a
// failed request handed over, by the error's code (481 and 482: 101, else 100). A status
// read from a reply is never replaced by the error the request base adds afterwards.
class ZQRShelfStatusParser : public ZQRBaseParser {
 public:
  ZQRShelfStatusParser() { setNeedErrorParser(true); }
  quint64 status() const { return m_status; }
  virtual QString errorMessage() const = 0;
  void setError(const std::optional<ZQRError>& error) override;

 protected:
  void setStatus(quint64 status) {
    m_status = status;
    m_statusRead = true;
  }
  // True (status 101) for HTTP 481 and 482.
  bool signedElsewhere(const ZQRRequest& api);

 private:
  quint64 m_status = 0;
  bool m_statusRead = false;
};

class ZQRBookShelfSyncParser : public ZQRShelfStatusParser {
 public:
  bool parseWithAPI(const ZQRRequest& api) override;
  bool parseWithJSONObject(const QJsonValue& reply) override;
  QString errorMessage() const override;
};

}  // namespace zq
