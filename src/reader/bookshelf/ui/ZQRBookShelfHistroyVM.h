#pragma once
// The view model of the shelf's recent-reading strip: the five newest reading-history
// entries, the switch between the shelf's two views, the pending removal and the edit
// mode. Its items open the reading screen at the saved place.
#include <QList>
#include <memory>

#include "reader/bookshelf/ZQRBookHistoryInfo.h"
#include "reader/framework/ui/base/ZQRViewModel.h"

namespace zq {

class ZQRBookShelfHistoryItemVM : public ZQRViewModel {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRBookShelfHistoryItemVM";
  using ZQRViewModel::ZQRViewModel;
  QString className() const override { return QString::fromLatin1(kClassName); }

  const ZQRBookHistoryInfo::Ptr& historyBookInfo() const { return m_historyBookInfo; }
  void setHistoryBookInfo(ZQRBookHistoryInfo::Ptr info) { m_historyBookInfo = std::move(info); }
  // Opens the reading screen at the entry's chapter and page.
  const std::shared_ptr<ZQRCommand>& tapCommand() const { return m_tapCommand; }

 protected:
  void initialize() override;

 private:
  ZQRBookHistoryInfo::Ptr m_historyBookInfo;
  std::shared_ptr<ZQRCommand> m_tapCommand;
};

using ZQRBookShelfHistoryItemVMPtr = std::shared_ptr<ZQRBookShelfHistoryItemVM>;

class ZQRBookShelfHistroyVM : public ZQRViewModel {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRBookShelfHistroyVM";
  static constexpr qint64 kShownEntries = 5;
  using ZQRViewModel::ZQRViewModel;
  QString className() const override { return QString::fromLatin1(kClassName); }

  // The first read loads the list without telling observers; arrays are replaced whole.
  Observable<QList<ZQRBookShelfHistoryItemVMPtr>>& itemVMs();
  Observable<quint64>& bookShelfType() { return m_bookShelfType; }
  Observable<quint64>& deleteOrder() { return m_deleteOrder; }
  Observable<bool>& editMode() { return m_editMode; }
  bool isEditMode() const { return m_editMode.get(); }

  // Reads the newest entries again and replaces itemVMs (an observer that must hear an
  // empty list replacing an empty one observes every assignment).
  void reloadHistoryBooksFromDataBase();
  // Deletes the book's history entry (which uploads the rest), then reloads.
  void removeItemVMWithBookId(qint64 bookId);

 private:
  QList<ZQRBookShelfHistoryItemVMPtr> loadItems();

  bool m_loaded = false;
  Observable<QList<ZQRBookShelfHistoryItemVMPtr>> m_itemVMs;
  Observable<quint64> m_bookShelfType{0};
  Observable<quint64> m_deleteOrder{0};
  Observable<bool> m_editMode{false};
};

}  // namespace zq
