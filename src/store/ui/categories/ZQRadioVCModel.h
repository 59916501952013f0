#pragma once
// The data of the announcer radio page: programme categories, recommended announcers and
// the hottest and newest programme lists. One gateway batch brings all four; categories,
// announcers and hottest programmes are kept in the key-value table "ytk_table_radio",
// whose category item decides for a day whether the page asks the server again. The
// newest programmes live in memory only. Programme pages after the first are appended.
#include "models/ZQBaseModel.h"

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace zq {

class ZQAnnouncer;
class ZQError;
class ZQProgramme;
class ZQRadioCategory;

class ZQRadioVCModel : public QObject {
 public:
  // (page of programmes or nothing, error or nothing); see the operations for which.
  using Block = std::function<void(const std::optional<ZQList<ZQProgramme>>& data,
                                   const std::shared_ptr<const ZQError>& error)>;

  static constexpr qint64 kHottest = 1;
  static constexpr qint64 kNewest = 2;
  static inline const QString kCategoryItem = QStringLiteral("table_radiocategory_id");
  static inline const QString kAnnouncerItem = QStringLiteral("table_recommendann_id");
  static inline const QString kHotProgrammeItem = QStringLiteral("table_recommendhotpro_id");
  static inline const QString kNewProgrammeItem = QStringLiteral("table_recommendnewpro_id");

  explicit ZQRadioVCModel(QObject* parent = nullptr);

  // Cache first: the block runs at once with the cached data (when any item is stored) and
  // again after a batch, which runs unless the category item is fresh.
  void getRadioDataSource(Block block);
  // The batch, ignoring the cache; the block gets (nothing, error or nothing).
  void refreshRadioDataSource(Block block);
  // The first page of the kind when its list is empty, else the next page.
  void refreshRecommendProgrammeDataSourceWithType(qint64 type, Block block);

  void cacheRadioData(const QJsonObject& reply);
  // Loads every stored item into the fields; false (and nothing changes) when none is stored.
  bool getCacheRadioData();
  // Whether the stored category item is younger than a day and not expired.
  bool isCategoryItemFresh() const;
  void createRadioCacheTable();
  void cleanRadioCacheTable();

  const ZQOptionalList<ZQRadioCategory>& radioCategorys() const { return m_radioCategorys; }
  const ZQOptionalList<ZQAnnouncer>& recommendAnns() const { return m_recommendAnns; }
  const ZQList<ZQProgramme>& hottestRecommendPros() const { return m_hottest; }
  const ZQList<ZQProgramme>& newestRecommendPros() const { return m_newest; }
  // The list of a kind: hottest for 1, newest otherwise.
  const ZQList<ZQProgramme>& programmesOfType(qint64 type) const { return type == kHottest ? m_hottest : m_newest; }
  qint64 recommendProType() const { return m_recommendProType; }
  void setRecommendProType(qint64 type) { m_recommendProType = type; }
  const QHash<QString, QString>& parseJsonDic() const { return m_parseJsonDic; }

 private:
  ZQList<ZQProgramme>& listOfType(qint64 type) { return type == kHottest ? m_hottest : m_newest; }

  ZQOptionalList<ZQRadioCategory> m_radioCategorys;
  ZQOptionalList<ZQAnnouncer> m_recommendAnns;
  ZQList<ZQProgramme> m_hottest;
  ZQList<ZQProgramme> m_newest;
  qint64 m_recommendProType = kHottest;
  QHash<QString, QString> m_parseJsonDic;
};

}  // namespace zq
