#pragma once
// The data of the collection square: the six recommended and up to fifty well-rated
// collections, fetched together in one gateway request and kept in the key-value table
// "ytk_table_folder" (one item per list). The cache answers first; it is fresh for a day
// after it was written, unless the cache cleaner has set its time to the epoch.
#include <QHash>
#include <QJsonValue>
#include <QObject>
#include <functional>

#include "API/ZQError.h"
#include "models/ZQBaseModel.h"

namespace zq {

class ZQListenCollection;

class ZQListenFolderVCModel : public QObject {
 public:
  // A null error: the lists are ready.
  using Completion = std::function<void(const ZQErrorPtr& error)>;

  static constexpr const char* kRecommendId = "table_recommendfolder_id";
  static constexpr const char* kGoodId = "table_goodfolder_id";
  static constexpr double kFreshSeconds = 86400;
  static constexpr qint64 kRecommendSize = 6;
  static constexpr qint64 kGoodSize = 50;

  explicit ZQListenFolderVCModel(QObject* parent = nullptr);

  ZQList<ZQListenCollection> recommendFolders;
  ZQList<ZQListenCollection> goodFolders;
  // The operation text of each carried request of the last gateway request, to its cache id.
  QHash<QString, QString> parseJsonDic;

  void getFolderDatas(Completion completion);
  void getFolderDatasFromServer(Completion completion);
  // True when the table held an item (the lists are then filled from it).
  bool getFolderDatasFromLocalCache();
  // Whether the cached recommended list was written less than a day ago (never at time 0).
  bool isCacheFresh();
  void cacheToLocalTableWithData(const QJsonValue& reply);
  void cleanCacheTable();

 private:
  void createCacheTable();
};

}  // namespace zq
