#pragma once
// The model behind a book's chapter list: the book, the chapter to play once the list has
// chapters, and the chapters the list shows. The chapter array and the download fields of
// its records are touched by the table on the main thread and by download callbacks on
// worker threads, so every access goes through withSections(), which holds the
// recursive lock for the call.
#include "API/ZQError.h"
#include "models/ZQBaseModel.h"

#include <functional>
#include <memory>
#include <mutex>

namespace zq {

class ZQBookDetail;
class ZQSection;

class ZQBookSectionListVM : public ZQBaseModel {
 public:
  static constexpr const char* kLockName = "com.zzharu.bookdetail.lock";
  using Finish = std::function<void(const ZQList<ZQSection>& sections)>;
  using Failure = std::function<void(const ZQErrorPtr& error)>;

  ZQBookSectionListVM();

  std::shared_ptr<ZQBookDetail> bookDetail() const { return m_bookDetail; }
  void setBookDetail(std::shared_ptr<ZQBookDetail> detail) { m_bookDetail = std::move(detail); }
  std::shared_ptr<ZQSection> autoPlaySection() const { return m_autoPlaySection; }
  void setAutoPlaySection(std::shared_ptr<ZQSection> section) { m_autoPlaySection = std::move(section); }

  // Runs `fn` with the chapter array locked; the lock is recursive, so `fn` may call back
  // into the model. The array is empty until the list first shows chapters.
  template <typename Fn>
  decltype(auto) withSections(Fn&& fn) {
    std::lock_guard<std::recursive_mutex> guard(*m_lock);
    return std::forward<Fn>(fn)(m_bookSections);
  }
  // A copy of the array and its size, each read under the lock.
  ZQList<ZQSection> bookSections();
  qsizetype sectionCount();
  void setBookSections(ZQList<ZQSection> sections);

  // The lock itself, for rows that read and write a record's download fields.
  const std::shared_ptr<std::recursive_mutex>& recursiveLock() const { return m_lock; }
  QString lockName() const { return QString::fromLatin1(kLockName); }

  // Chapters for the list. List type 0: the online page of 50 around chapter `section`
  // (direction 0 the page before, 1 that page, 2 the page after), cache first, answered
  // later or before the call returns. Any other list type: the book's downloaded
  // chapters, answered before the call returns (there is no failure). The result is not
  // merged into the array; the caller does that under the lock.
  void loadSectionListDataWithSection(qint64 section, qint64 direction, qint64 sectionListType, Finish finish,
                                      Failure failure) const;

 private:
  std::shared_ptr<ZQBookDetail> m_bookDetail;
  std::shared_ptr<ZQSection> m_autoPlaySection;
  ZQList<ZQSection> m_bookSections;
  std::shared_ptr<std::recursive_mutex> m_lock;
};

}  // namespace zq
