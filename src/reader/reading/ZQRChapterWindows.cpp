#include "reader/reading/ZQRChapterWindows.h"

#include <QPointer>
#include <algorithm>

#include "reader/text/ZQRChapterStore.h"

namespace zq {

ZQRChapterWindows::ZQRChapterWindows(qint64 bookId, std::shared_ptr<ZQRReadDataPrepareQueue> queue, QObject* parent)
    : QObject(parent), m_bookId(bookId), m_queue(std::move(queue)) {}

ZQRChapterWindows::~ZQRChapterWindows() {
  for (const auto& flag : m_jobs) flag->store(true);
}

void ZQRChapterWindows::loadCatalogueFromTables() {
  m_catalogue = ZQRChapterStore::readChaptersFromDBOfBookId(m_bookId, false);
}

qsizetype ZQRChapterWindows::indexOfSection(qint64 section) const {
  if (m_catalogue.isEmpty()) return -1;
  qsizetype best = 0;
  for (qsizetype i = 0; i < m_catalogue.size(); ++i) {
    if (m_catalogue.at(i)->section == section) return i;
    if (std::abs(m_catalogue.at(i)->section - section) < std::abs(m_catalogue.at(best)->section - section)) best = i;
  }
  return best;
}

void ZQRChapterWindows::setLayout(const ZQRParagraphStyle& title, const ZQRParagraphStyle& body, const QSizeF& frame) {
  m_title = title;
  m_body = body;
  m_frame = frame;
}

void ZQRChapterWindows::setPurchaseContext(bool autoBuy, qint64 userId) {
  m_autoBuy = autoBuy;
  m_userId = userId;
}

QList<qsizetype> ZQRChapterWindows::windowIndexes() const {
  QList<qsizetype> out;
  if (m_current < 0) return out;
  for (qsizetype i = m_current - 1; i <= m_current + 1; ++i) {
    if (i >= 0 && i < m_catalogue.size()) out.append(i);
  }
  return out;
}

void ZQRChapterWindows::moveTo(qsizetype index) {
  if (m_catalogue.isEmpty()) return;
  m_current = std::clamp<qsizetype>(index, 0, m_catalogue.size() - 1);
  const QList<qsizetype> wanted = windowIndexes();
  QList<qint64> keep;
  for (qsizetype i : wanted) keep.append(m_catalogue.at(i)->chapterId);
  for (qint64 id : m_holders.keys()) {
    if (!keep.contains(id)) drop(id);
  }
  // Neighbours first, the chapter on screen last: it is the newest job, so it runs first.
  QList<qsizetype> order;
  for (qsizetype i : wanted) {
    if (i != m_current) order.append(i);
  }
  order.append(m_current);
  for (qsizetype i : order) {
    if (!m_holders.contains(m_catalogue.at(i)->chapterId)) prepare(i);
  }
}

std::shared_ptr<ZQRChapterDataHolder> ZQRChapterWindows::holderAt(qsizetype index) const {
  if (index < 0 || index >= m_catalogue.size()) return nullptr;
  return m_holders.value(m_catalogue.at(index)->chapterId);
}

void ZQRChapterWindows::drop(qint64 chapterId) {
  if (auto flag = m_jobs.take(chapterId)) flag->store(true);
  m_holders.remove(chapterId);
}

void ZQRChapterWindows::prepare(qsizetype index) {
  if (index < 0 || index >= m_catalogue.size()) return;
  const auto chapter = m_catalogue.at(index);
  drop(chapter->chapterId);
  auto holder = std::make_shared<ZQRChapterDataHolder>(chapter);
  holder->isChapterLoading = true;
  holder->frameSize = m_frame;
  m_holders.insert(chapter->chapterId, holder);
  ZQRPrepareJob job;
  job.bookId = m_bookId;
  job.chapter = *chapter;
  job.autoBuy = m_autoBuy;
  job.userId = m_userId;
  job.titleStyle = m_title;
  job.bodyStyle = m_body;
  job.frameSize = m_frame;
  m_jobs.insert(chapter->chapterId, job.dropped);
  QPointer<ZQRChapterWindows> self(this);
  const qint64 chapterId = chapter->chapterId;
  m_queue->submit(std::move(job), this, [self, holder, chapterId](const ZQRPrepareOutcome& outcome) {
    if (!self || self->m_holders.value(chapterId) != holder) return;
    self->m_jobs.remove(chapterId);
    holder->isChapterLoading = false;
    holder->text = outcome.text;
    holder->pages = outcome.pages;
    holder->price = outcome.price;
    holder->error = outcome.error;
    holder->payError = outcome.payError;
    if (!outcome.attach.isEmpty()) {
      holder->attachContent = ZQRStyledText::make(holder->chapter()->title, outcome.attach, self->m_title, self->m_body);
    }
    for (qsizetype i = 0; i < self->m_catalogue.size(); ++i) {
      if (self->m_catalogue.at(i)->chapterId == chapterId) {
        Q_EMIT self->chapterPrepared(i);
        break;
      }
    }
  });
}

void ZQRChapterWindows::prepareAgain(qsizetype index) { prepare(index); }

void ZQRChapterWindows::reloadFromTables() {
  const qint64 currentId = m_current >= 0 && m_current < m_catalogue.size() ? m_catalogue.at(m_current)->chapterId : 0;
  loadCatalogueFromTables();
  for (qint64 id : m_holders.keys()) drop(id);
  qsizetype index = 0;
  for (qsizetype i = 0; i < m_catalogue.size(); ++i) {
    if (m_catalogue.at(i)->chapterId == currentId) index = i;
  }
  m_current = -1;
  moveTo(index);
}

void ZQRChapterWindows::relayout() {
  const qsizetype index = m_current;
  for (qint64 id : m_holders.keys()) drop(id);
  m_current = -1;
  moveTo(index);
}

}  // namespace zq
