#pragma once
// The model of a book's information and comments page: the book shown (observable, so
// that the book detail screen follows every new detail), its announcers, the
// purchase-activity configuration of the online parameters with the rule that decides
// whether this book shows the entry, and the collections holding the book and the related
// books, both fetched in one gateway request.
//
// Made with std::make_shared: request callbacks hold it weakly, so a reply that arrives
// after the page is gone changes nothing.
#include "API/ZQError.h"
#include "models/ZQBaseModel.h"
#include "platform/foundation/Observable.h"

#include <QJsonObject>
#include <functional>
#include <memory>
#include <optional>

namespace zq {

class ZQAnnouncer;
class ZQBook;
class ZQBookDetail;
class ZQListenCollection;

class ZQBookInfoAndCommentVM : public ZQBaseModel {
 public:
  static constexpr const char* kPurchaseEnterParam = "multi_purchasebook_enter";

  Observable<std::shared_ptr<ZQBookDetail>>& bookDetail() { return m_bookDetail; }
  const std::shared_ptr<ZQBookDetail>& detail() const { return m_bookDetail.get(); }

  bool needShowPurchaseEnter() const { return m_needShowPurchaseEnter; }
  const ZQList<ZQAnnouncer>& announcers() const { return m_announcers; }
  void setAnnouncers(ZQList<ZQAnnouncer> list) { m_announcers = std::move(list); }
  const std::optional<QJsonObject>& attachmentDic() const { return m_attachmentDic; }
  const std::optional<QJsonObject>& curBookPurchaseEnterInfo() const { return m_curBookPurchaseEnterInfo; }
  const ZQList<ZQListenCollection>& includeBookFolders() const { return m_includeBookFolders; }
  const ZQList<ZQBook>& recommendBooks() const { return m_recommendBooks; }

  // Reads the online parameter into attachmentDic; a missing or empty one leaves it as it
  // was, and one that is not a JSON object clears it (no configuration). Then `finish`.
  void requestBookPurchaseDataFinish(const std::function<void()>& finish = nullptr);
  // Applies the purchase-entry rule to the book: "status" 0, an item of "list" for the
  // book, and now strictly between the local midnights that begin "start_time" and
  // "end_time" (device zone, process clock). Malformed values show no entry.
  void checkNeedShowPurchaseEnter();
  // Loads the book again by its id; each delivered detail is stored (with its stored
  // announcers) before `success` runs. A delivery without a detail is ignored.
  void requestBookDetailDataSuccess(std::function<void(const std::shared_ptr<ZQBookDetail>&)> success,
                                    std::function<void(const ZQErrorPtr&)> failure);
  // Up to 6 related books and 3 collections in one gateway call; both lists are replaced
  // and `finish` runs only when the whole reply parsed. Failures change nothing.
  void requestIncludeFolderAndRecommendBookDataFinish(std::function<void()> finish);

 private:
  Observable<std::shared_ptr<ZQBookDetail>> m_bookDetail;
  bool m_needShowPurchaseEnter = false;
  ZQList<ZQAnnouncer> m_announcers;
  std::optional<QJsonObject> m_attachmentDic;
  std::optional<QJsonObject> m_curBookPurchaseEnterInfo;
  ZQList<ZQListenCollection> m_includeBookFolders;
  ZQList<ZQBook> m_recommendBooks;
};

}  // namespace zq
