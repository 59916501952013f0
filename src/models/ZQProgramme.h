#pragma once
// A programme: an album of audios that an announcer or another user uploads.
#include "models/ZQBaseModel.h"
#include "models/ZQPlayable.h"

#include <QJsonValue>
#include <QString>

namespace zq {

class ZQEntity;

class ZQProgramme : public ZQBaseModel, public ZQAlbumable {
 public:
  qint64 pId = 0;  // the equality key
  QString name;
  QString desc;
  QString author;
  QList<qint64> announcerIds;
  QString announcer;
  qint64 sourceType = 0;
  qint64 playCount = 0;
  QString cover;
  qint64 sections = 0;
  qint64 totalLength = 0;
  double updateTime = 0;  // milliseconds since 1970
  QString category;
  QString commentMean;
  qint64 commentCount = 0;
  double insertDBTime = 0;
  QString nickName;
  qint64 insertType = 0;
  qint64 userOrder = 0;
  qint64 like = 0;
  qint64 pType = 0;
  qint64 pFlag = 0;
  qint64 downloadedAudioCount = 0;
  QString programmeVersion;
  quint64 proReward = 0;  // non-zero: tipping is offered

  // A text, or "" for an absent value.
  void setName(const QString& value);
  void setAuthor(const QString& value);
  void setAnnouncer(const QString& value);
  void setCover(const QString& value);

  bool isEqual(const ZQBaseModel* other) const;
  // Takes the other programme's details; keeps its own id, order, like state and local fields.
  void combineProgramme(const ZQProgramme& other);
  std::shared_ptr<ZQPlayAlbum> convertToAlbum() const override;

  static std::shared_ptr<ZQProgramme> getProgrammeDetailWithDataSource(const QJsonValue& value);
  static std::shared_ptr<ZQProgramme> getProgrammeSummaryWithDataSource(const QJsonValue& value);
  static ZQOptionalList<ZQProgramme> getProgramsListWithData(const QJsonValue& reply);
  static ZQOptionalList<ZQProgramme> getSearchProgramListWithData(const QJsonValue& array);
  static ZQList<ZQProgramme> parseRecommendProgramWithDataSource(const QJsonValue& reply);
  static std::shared_ptr<ZQProgramme> convertToProgramFromEntity(const ZQEntity& entity);
};

class ZQProgrammeAudio : public ZQBaseModel, public ZQPlayable, public ZQDownloadable {
 public:
  qint64 aId = 0;  // the equality key
  QString name;
  QString url;
  qint64 length = 0;  // seconds
  qint64 size = 0;    // bytes
  qint64 section = 0;
  double insertDBTime = 0;
  double downloadProgress = 0;
  qint64 downloadStatus = 0;
  double playTime = 0;
  QString cover;

  bool isEqual(const ZQBaseModel* other) const;
  std::shared_ptr<ZQPlayItem> convertToPlayItem() const override;
  std::shared_ptr<ZQDownloadItem> convertToDownloadItem() const override;
  static std::shared_ptr<ZQProgrammeAudio> convertToBaseModel(const ZQPlayItem& item);
  static ZQOptionalList<ZQProgrammeAudio> getProgrammeAudioListWithDataSource(const QJsonValue& reply);
};

}  // namespace zq
