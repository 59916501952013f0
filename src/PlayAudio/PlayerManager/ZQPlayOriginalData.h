#pragma once
// The play-list loader entry: hands a list load to the book or the programme loader and
// passes its result on to the caller of the current request only. A cancelled request
// still runs to its end in the loader (which stores what it fetched), but nothing of it
// reaches the caller.
#include <QList>
#include <functional>
#include <memory>

#include "API/ZQError.h"

namespace zq {

class ZQBaseModel;

// Detail record (book detail or programme) and the ordered chapters or audios.
using ZQPlayListSuccess =
    std::function<void(const std::shared_ptr<ZQBaseModel>& detail, const QList<std::shared_ptr<ZQBaseModel>>& list)>;
using ZQPlayListFailure = std::function<void(const ZQErrorPtr& error)>;

class ZQPlayOriginalData : public std::enable_shared_from_this<ZQPlayOriginalData> {
 public:
  // A loader request as made of a new loader object each time. By default the book and
  // the programme loaders serve them; tests install others (nullptr restores the loaders).
  using BookRequest = std::function<void(qint64 bookId, qint64 section, qint64 direction, qint64 listType,
                                         ZQPlayListSuccess success, ZQPlayListFailure failure)>;
  using ProgrammeRequest =
      std::function<void(qint64 programmeId, qint64 listType, ZQPlayListSuccess success, ZQPlayListFailure failure)>;
  static void setBookRequest(BookRequest request);
  static void setProgrammeRequest(ProgrammeRequest request);

  static std::shared_ptr<ZQPlayOriginalData> create();

  void requestPlayOriginalDataWithBookId(qint64 bookId, qint64 playSection, qint64 reqeustDirection,
                                         qint64 enterListType, ZQPlayListSuccess originalData,
                                         ZQPlayListFailure errorInfo);
  void requestPlayOriginalDataWithProgrammeId(qint64 programmeId, qint64 enterListType,
                                              ZQPlayListSuccess originalData, ZQPlayListFailure errorInfo);
  void cancelRequestPlayOriginalData();

 private:
  ZQPlayOriginalData() = default;
  // Completions for the loader: hold this object weakly and belong to one request, so a
  // later request or a cancel silences them.
  ZQPlayListSuccess forwardSuccess();
  ZQPlayListFailure forwardFailure();

  ZQPlayListSuccess m_loadSuccess;
  ZQPlayListFailure m_loadFailure;
  quint64 m_generation = 0;
};

}  // namespace zq
