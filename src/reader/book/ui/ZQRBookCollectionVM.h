#pragma once
// The cover-and-name grid that reader screens embed as one row of their lists: covers with
// titles three to a line (or author avatars four to a line), at most eight items, in one
// section. The owner hands it models of any kind it can show (`books`) and its command
// (`didClickCommand`), sizes its row from `heightAsSubView` (0: nothing to show) and gets
// the tapped item view model. Sizes follow the screen's width.
//
// Every `setBooks` first sets the row count and item metrics for the kind of the first
// model, then rebuilds the items, then tells the grid's screen (`dataSourcesChanged`).
#include <QSizeF>
#include <memory>

#include "reader/framework/ui/base/ZQRCollectionViewModel.h"
#include "reader/store/ZQRStoreBook.h"

namespace zq {

// The grid's measures at a screen width.
struct ZQRBookCollectionMetrics {
  double inset = 0;       // m: the side insets
  double gap = 0;         // g: between two covers
  double itemWidth = 0;   // w
  double coverHeight = 0; // c = w × 226 / 160
  double title = 0;       // one line of the 13-point system font
  double author = 0;      // one line of the 12-point system font
  static ZQRBookCollectionMetrics forWidth(double screenWidth);
  // Cover, two title lines, with or without the author line.
  double bookHeight(bool withAuthor) const;
};

class ZQRBookCollectionVM : public ZQRCollectionViewModel {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRBookCollectionVM";
  static constexpr int kMaxItems = 8;
  using ZQRCollectionViewModel::ZQRCollectionViewModel;
  QString className() const override { return QString::fromLatin1(kClassName); }

  const std::shared_ptr<ZQRCommand>& didClickCommand() const { return m_didClickCommand; }
  void setDidClickCommand(std::shared_ptr<ZQRCommand> command) { m_didClickCommand = std::move(command); }
  const ZQRStoreBooks& books() const { return m_books; }
  void setBooks(const ZQRStoreBooks& books);
  // An owner's tag for telling its grids apart; the grid never reads it.
  qint64 type() const { return m_type; }
  void setType(qint64 type) { m_type = type; }
  qint64 collectionItemsPerline() const { return m_collectionItemsPerline; }
  void setCollectionItemsPerline(qint64 n) { m_collectionItemsPerline = n; }

  // Row count 1 (2 from six models), and for a first model that is a book-list book or a
  // ranking item the shorter item (no author line), for an author 65 × 100 four to a
  // line; any other first model, or none, leaves the item metrics as they were.
  void refreshUI();
  // None for no models; otherwise one section of the first eight models' items. Ranking
  // items (when the first model is one) are numbered from 1 in place: they are the
  // owner's records.
  QList<ZQRCollectionSection> dataSourceWithBooks(const ZQRStoreBooks& books) const;
  // Two rows from six models, else the count over the items per line rounded up; 0 for
  // none. Rows × item height + (rowCount − 1) × line spacing.
  double heightAsSubView() const override;

 Q_SIGNALS:
  void dataSourcesChanged();

 protected:
  void initialize() override;

 private:
  std::shared_ptr<ZQRCommand> m_didClickCommand;
  ZQRStoreBooks m_books;
  qint64 m_type = 0;
  qint64 m_collectionItemsPerline = 3;
};

}  // namespace zq
