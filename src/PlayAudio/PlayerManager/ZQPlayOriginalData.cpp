#include "PlayAudio/PlayerManager/ZQPlayOriginalData.h"

#include <mutex>

#include "PlayAudio/PlayerManager/ZQBookOriginalData.h"
#include "PlayAudio/PlayerManager/ZQProgrammeOriginalData.h"
#include "models/ZQBookDetail.h"
#include "models/ZQProgramme.h"
#include "models/ZQSection.h"

namespace zq {

namespace {
std::mutex g_requestMutex;
ZQPlayOriginalData::BookRequest& bookRequestSlot() {
  static ZQPlayOriginalData::BookRequest request;
  return request;
}
ZQPlayOriginalData::ProgrammeRequest& programmeRequestSlot() {
  static ZQPlayOriginalData::ProgrammeRequest request;
  return request;
}

template <class T>
QList<std::shared_ptr<ZQBaseModel>> baseList(const ZQList<T>& list) {
  QList<std::shared_ptr<ZQBaseModel>> records;
  records.reserve(list.size());
  for (const auto& record : list) records.append(record);
  return records;
}

// The loaders behind the entry unless a test installed others: a new loader per request.
void loadBook(qint64 bookId, qint64 section, qint64 direction, qint64 listType, ZQPlayListSuccess success,
              ZQPlayListFailure failure) {
  ZQBookOriginalData().requestPlayOriginalDataWithBookId(
      bookId, section, direction, listType,
      [success](const std::shared_ptr<ZQBookDetail>& detail, const ZQList<ZQSection>& list) {
        success(detail, baseList(list));
      },
      std::move(failure));
}

void loadProgramme(qint64 programmeId, qint64 listType, ZQPlayListSuccess success, ZQPlayListFailure failure) {
  ZQProgrammeOriginalData().requestPlayOriginalDataWithProgrammeId(
      programmeId, listType,
      [success](const std::shared_ptr<ZQProgramme>& programme, const ZQList<ZQProgrammeAudio>& list) {
        success(programme, baseList(list));
      },
      std::move(failure));
}
}  // namespace

void ZQPlayOriginalData::setBookRequest(BookRequest request) {
  std::lock_guard lock(g_requestMutex);
  bookRequestSlot() = std::move(request);
}

void ZQPlayOriginalData::setProgrammeRequest(ProgrammeRequest request) {
  std::lock_guard lock(g_requestMutex);
  programmeRequestSlot() = std::move(request);
}

std::shared_ptr<ZQPlayOriginalData> ZQPlayOriginalData::create() {
  return std::shared_ptr<ZQPlayOriginalData>(new ZQPlayOriginalData());
}

ZQPlayListSuccess ZQPlayOriginalData::forwardSuccess() {
  std::weak_ptr<ZQPlayOriginalData> weak = weak_from_this();
  const quint64 generation = m_generation;
  return [weak, generation](const std::shared_ptr<ZQBaseModel>& detail,
                            const QList<std::shared_ptr<ZQBaseModel>>& list) {
    auto self = weak.lock();
    if (!self || self->m_generation != generation || !self->m_loadSuccess) return;
    // The caller may start a new load from its callback; keep this one alive meanwhile.
    auto success = self->m_loadSuccess;
    success(detail, list);
  };
}

ZQPlayListFailure ZQPlayOriginalData::forwardFailure() {
  std::weak_ptr<ZQPlayOriginalData> weak = weak_from_this();
  const quint64 generation = m_generation;
  return [weak, generation](const ZQErrorPtr& error) {
    auto self = weak.lock();
    if (!self || self->m_generation != generation || !self->m_loadFailure) return;
    auto failure = self->m_loadFailure;
    failure(error);
  };
}

void ZQPlayOriginalData::requestPlayOriginalDataWithBookId(qint64 bookId, qint64 playSection,
                                                           qint64 reqeustDirection, qint64 enterListType,
                                                           ZQPlayListSuccess originalData,
                                                           ZQPlayListFailure errorInfo) {
  cancelRequestPlayOriginalData();
  m_loadSuccess = std::move(originalData);
  m_loadFailure = std::move(errorInfo);
  BookRequest request;
  {
    std::lock_guard lock(g_requestMutex);
    request = bookRequestSlot();
  }
  if (!request) request = loadBook;
  request(bookId, playSection, reqeustDirection, enterListType, forwardSuccess(), forwardFailure());
}

void ZQPlayOriginalData::requestPlayOriginalDataWithProgrammeId(qint64 programmeId, qint64 enterListType,
                                                                ZQPlayListSuccess originalData,
                                                                ZQPlayListFailure errorInfo) {
  cancelRequestPlayOriginalData();
  m_loadSuccess = std::move(originalData);
  m_loadFailure = std::move(errorInfo);
  ProgrammeRequest request;
  {
    std::lock_guard lock(g_requestMutex);
    request = programmeRequestSlot();
  }
  if (!request) request = loadProgramme;
  request(programmeId, enterListType, forwardSuccess(), forwardFailure());
}

void ZQPlayOriginalData::cancelRequestPlayOriginalData() {
  m_loadSuccess = nullptr;
  m_loadFailure = nullptr;
  ++m_generation;
}

}  // namespace zq
