#pragma once
// The reader's book store home ("书城"): the banner's books, the home's sections and the
// commands behind every tap on it, each of which opens a page through the services.
//
// Everything comes in one gateway batch of four calls (recommendation slots, rankings,
// book lists, authors), built once and used for every fetch and every read of the cache.
// The whole reply is kept under the class name for a day: a view load shows it whatever
// its age, the first appearance asks nothing while it is fresh, a pull-down always asks.
// A fetch that asks nothing completes at once with nothing, so the screen settles.
//
// Recommendation slots: 15 the banner, 16 new books, 17 hot books, 18 limited-time free,
// 19 listeners' picks.
#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "models/ZQRRecommendBook.h"
#include "reader/framework/ui/base/ZQRTableViewModel.h"
#include "reader/store/ZQRBookStoreHomeSections.h"

namespace zq {


class ZQRBookStoreViewModel : public ZQRTableViewModel {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRBookStoreViewModel";
  using ZQRTableViewModel::ZQRTableViewModel;
  QString className() const override { return QString::fromLatin1(kClassName); }

  // The banner's books, in reply order; none when the reply had no banner slot.
  Observable<ZQOptionalList<ZQRRecommendBook>>& bannerBooks() { return m_bannerBooks; }
  const ZQOptionalList<ZQRRecommendBook>& bannerBooksValue() const { return m_bannerBooks.get(); }
  void setBannerBooks(const ZQOptionalList<ZQRRecommendBook>& books) { m_bannerBooks.set(books); }

  // Input: the page index (number). Opens the book's detail for an index inside the banner
  // whose book has an id above 0.
  const std::shared_ptr<ZQRCommand>& didClickBannerCommand() const { return m_didClickBannerCommand; }
  // Input: the entry's tag (101 categories, 102 rankings, 103 boys, 104 girls, 105 free).
  const std::shared_ptr<ZQRCommand>& didClickNavBtnCommand() const { return m_didClickNavBtnCommand; }
  // Input: a book row of a section; its "entityId" above 0 opens the book's detail.
  const std::shared_ptr<ZQRCommand>& didClickBookCommand() const { return m_didClickBookCommand; }
  // Input: a section's item view model.
  const std::shared_ptr<ZQRCommand>& didClickMoreCommand() const { return m_didClickMoreCommand; }
  // Input: a ranking or book-list section's item view model.
  const std::shared_ptr<ZQRCommand>& didClickHeadViewCommand() const { return m_didClickHeadViewCommand; }
  // Input: an author of the author column; its "entityId" above 0 opens the author's books.
  const std::shared_ptr<ZQRCommand>& didClickAuthorItemCommand() const { return m_didClickAuthorItemCommand; }
  // Set by the store screen: the author column's "more".
  const std::shared_ptr<ZQRCommand>& didMoreAuthorCommand() const { return m_didMoreAuthorCommand; }
  void setDidMoreAuthorCommand(std::shared_ptr<ZQRCommand> command) { m_didMoreAuthorCommand = std::move(command); }

  // The batch's four calls, each with its parser, made on first use.
  const QList<std::shared_ptr<ZQRRequest>>& roughtApi();
  // What the four calls' parsers hold now, each in its own place (empty when it did not
  // parse).
  ZQRBookStoreHomeResults parsedResults();

  // The cached reply, whatever its age; nothing changes without a readable one. The
  // completion is not called.
  void fetchLocalData(const QVariant& input, ZQRCommand::Completion completion) override;
  // The batch, unless the cache is fresh and the input does not force it; completes with
  // the HTTP status as a number on failure (keeping what shows), and with nothing when no
  // request went out.
  void fetchRemoteData(const QVariant& input, ZQRCommand::Completion completion) override;
  // Sections and banner from the results; an empty home sets dataEmpty.
  void refreshDataSource(const ZQRBookStoreHomeResults& results);
  // One table section per home section, each holding its section view model; none (and
  // dataEmpty set) when the results give no section.
  ZQRTableDataSource dataSourceWithBooks(const ZQRBookStoreHomeResults& results);

  // The first of the slot groups (the recommendation reply sorted into slots 15–19) whose
  // first book is of slot 15; none without one.
  static ZQOptionalList<ZQRRecommendBook> bannerWithBook(const QList<ZQList<ZQRRecommendBook>>& groups);
  // Section title, "more" text and title icon of slots 16–19; empty for any other.
  static QString setTypeNameWithResType(qint64 resType);
  static QString setMoreButtonNameWithResType(qint64 resType);
  static QString setSectionIconNameWithResType(qint64 resType);

  bool isDataEmpty() const override { return dataSourceValue().isEmpty(); }

 protected:
  // The table base's own pull-to-refresh is off (the screen has its own header) and the
  // commands are made.
  void initialize() override;

 private:
  void push(const std::shared_ptr<ZQRViewModel>& viewModel);
  // The section view model of one home section with its books' view model.
  std::shared_ptr<ZQRItemViewModel> sectionItem(const ZQRBookStoreHomeSection& section);
  // Parses a gateway reply with the four calls' parsers, cleared first.
  bool parseReply(const QJsonValue& reply);

  QList<std::shared_ptr<ZQRRequest>> m_roughtApi;

  Observable<ZQOptionalList<ZQRRecommendBook>> m_bannerBooks;
  std::shared_ptr<ZQRCommand> m_didClickBannerCommand;
  std::shared_ptr<ZQRCommand> m_didClickNavBtnCommand;
  std::shared_ptr<ZQRCommand> m_didClickBookCommand;
  std::shared_ptr<ZQRCommand> m_didClickMoreCommand;
  std::shared_ptr<ZQRCommand> m_didClickHeadViewCommand;
  std::shared_ptr<ZQRCommand> m_didClickAuthorItemCommand;
  std::shared_ptr<ZQRCommand> m_didMoreAuthorCommand;
};

}  // namespace zq
