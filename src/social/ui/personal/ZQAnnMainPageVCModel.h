#pragma once
// The home tab's data of one person: in one gateway request, the listen collections the
// person created and collected, the books the person published, the programmes the person
// uploaded and what the person listened to recently, turned into titled sections in the
// reply's order. Empty lists give no section, except the recent listens, which always
// come. Nothing is cached.
#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

#include "API/ZQError.h"
#include "models/ZQBaseModel.h"

namespace zq {

class ZQRequest;

class ZQAnnMainPageVCModel : public QObject {
 public:
  enum Call { CreatedCollections = 0, CollectedCollections = 1, PublishedBooks = 2, UploadedProgrammes = 3, RecentListens = 4 };
  static const QStringList& sectionTitles();  // by call

  explicit ZQAnnMainPageVCModel(QObject* parent = nullptr);

  qint64 announcerId() const { return m_announcerId; }
  void setAnnouncerId(qint64 id) { m_announcerId = id; }
  // One list of items per section, and its title, in section order.
  const QList<ZQList<ZQBaseModel>>& dataSource() const { return m_dataSource; }
  const QStringList& topTitles() const { return m_topTitles; }
  // The canonical request text of each call, to its call.
  const QHash<QString, int>& parseJsonDic() const { return m_parseJsonDic; }

  // Exactly one of the blocks runs, on the main thread, when the gateway request ends.
  void requestDataSuccess(std::function<void()> success, std::function<void(const ZQErrorPtr&)> failure);

  // The steps, public for the tests of the reply's shapes.
  std::shared_ptr<ZQRequest> buildPublishBookRequest();
  std::shared_ptr<ZQRequest> buildPublishProgrammeRequest();
  std::shared_ptr<ZQRequest> buildMyCreateCollectionRequest();
  std::shared_ptr<ZQRequest> buildCollectAnnCollectionReqeust();
  std::shared_ptr<ZQRequest> buildListenHistoryReqeust();
  void parseBatchRequestJsonData(const QJsonValue& reply);

 private:
  template <class Api>
  std::shared_ptr<ZQRequest> build(int call, const QVariantMap& params);
  QVariantMap pageParams() const;
  void parseListWithJson(int call, const QJsonValue& json);
  void parseRecentListenWithJson(const QJsonValue& json);

  qint64 m_announcerId = 0;
  QList<ZQList<ZQBaseModel>> m_dataSource;
  QStringList m_topTitles;
  QHash<QString, int> m_parseJsonDic;
};

}  // namespace zq
