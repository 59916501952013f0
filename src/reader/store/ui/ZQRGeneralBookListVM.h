#pragma once
// The generic paged book list that a host view model owns: it shows `books` one per
// row in the cover cell, and makes no request of its own. The host fills `books`, says
// when everything is loaded (`isLoadAll`), and gives it the commands that refresh, load
// the next page and open a book.
#include "platform/foundation/Observable.h"
#include "reader/framework/ui/base/ZQRTableViewModel.h"
#include "reader/store/ZQRStoreBook.h"

namespace zq {

// What a list's view model may offer its screen besides the table base: whether no
// further page exists, and whether rows show the book's category. The screen reads each
// only from a view model that offers it.
class ZQRLoadAllOffering {
 public:
  virtual ~ZQRLoadAllOffering() = default;
  virtual Observable<bool>& isLoadAll() = 0;
};

class ZQRCategoryLabelOffering {
 public:
  virtual ~ZQRCategoryLabelOffering() = default;
  virtual bool isShowCategoryLabel() const = 0;
};

class ZQRGeneralBookListVM;

// A view model that hosts the list: it loads the books and hands the list its commands.
class ZQRBookListHosting {
 public:
  virtual ~ZQRBookListHosting() = default;
  virtual const std::shared_ptr<ZQRGeneralBookListVM>& bookListVM() const = 0;
};

class ZQRGeneralBookListVM : public ZQRTableViewModel, public ZQRLoadAllOffering, public ZQRCategoryLabelOffering {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRGeneralBookListVM";
  using ZQRTableViewModel::ZQRTableViewModel;
  QString className() const override { return QString::fromLatin1(kClassName); }

  // Setting rebuilds the data source at once.
  Observable<ZQRStoreBooks>& books() { return m_books; }
  void setBooks(const ZQRStoreBooks& books) { m_books.set(books); }
  Observable<bool>& isLoadAll() override { return m_isLoadAll; }
  void setIsLoadAll(bool all) { m_isLoadAll.set(all); }
  bool isShowCategoryLabel() const override { return m_showCategoryLabel; }
  void setShowCategoryLabel(bool show) { m_showCategoryLabel = show; }

  // None for no books; otherwise one section of cover rows, the last marked as such.
  static ZQRTableDataSource dataSourceWithBooks(const ZQRStoreBooks& books);
  bool isDataEmpty() const override { return m_books.get().isEmpty(); }

  // The select command a host hands the list: a tapped cover row opens its book's detail
  // page ("dataId" the row's "entityId") through `services`; any other item is ignored.
  static std::shared_ptr<ZQRCommand> openBookDetailCommand(ZQRViewModelServiceProtocol* services);

 protected:
  void initialize() override;

 private:
  Observable<ZQRStoreBooks> m_books;
  Observable<bool> m_isLoadAll{false};
  bool m_showCategoryLabel = true;
};

}  // namespace zq
