/*
 * Turns a list of store models into the sized items of the grid. setBooks keeps the models, lets
 * refreshUI choose row count and item size from the first one, builds one item per shown model
 * through the reformer, and then signals the screen. An owner reads heightAsSubView afterwards,
 * since it depends on the item size, row count and items per line left by those steps.
 */
#include "reader/book/ui/ZQRBookCollectionVM.h"

#include <cmath>

#include "base/LabelMeasure.h"
#include "platform/foundation/Device.h"
#include "reader/book/ZQRAuthor.h"
#include "reader/book/ZQRBookFolderItem.h"
#include "reader/book/ui/ZQRBookCollectionItemVM.h"
#include "reader/book/ui/ZQRBookCoverNameReformer.h"
#include "reader/store/ZQRRank.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kBookCollectionAuthorSide = 65, kBookCollectionAuthorHeight = 100;
constexpr qint64 kBookCollectionAuthorsPerLine = 4, kBookCollectionBooksPerLine = 3;

template <class Record>
std::shared_ptr<const Record> bookCollectionAs(const ZQRStoreBook& book) {
  // Gives null when the variant holds the main app's kind of model, and also when the record is of
  // another class, so callers can test kinds in a plain if chain.
  const auto* reader = std::get_if<std::shared_ptr<const ZQRModel>>(&book);
  return reader ? std::dynamic_pointer_cast<const Record>(*reader) : nullptr;
}
}  // namespace

ZQRBookCollectionMetrics ZQRBookCollectionMetrics::forWidth(double W) {
  ZQRBookCollectionMetrics m;
  m.inset = W <= 375 ? 13 : 17;
  m.gap = W <= 320 ? 27 : (W <= 375 ? 35 : 43);
  // Three covers and two gaps fill the width between the insets. At 375: inset 13, gap 35, item
  // (375 - 26 - 70) / 3 = 93, cover 93 × 226 / 160, about 131.4.
  m.itemWidth = (W - 2 * m.inset - 2 * m.gap) / 3;
  m.coverHeight = m.itemWidth * 226 / 160;
  m.title = referHeightInSystemFontSize(style::kFootnoteFontSize);
  m.author = referHeightInSystemFontSize(style::kCaptionFontSize);
  return m;
}

double ZQRBookCollectionMetrics::bookHeight(bool withAuthor) const {
  // Always reserves both title lines, so the items of a row are equally high whatever their
  // titles. The 5 is the gap the cover view leaves above its author line.
  return coverHeight + 2 * title + 8 + 15 + (withAuthor ? author + 5 : 0);
}

void ZQRBookCollectionVM::initialize() {
  ZQRCollectionViewModel::initialize();
  setDataSources(dataSourceWithBooks(m_books));
  const auto m = ZQRBookCollectionMetrics::forWidth(Device::profile().screenSize().width());
  setRowCount(2);
  setItemSize(QSizeF(m.itemWidth, m.bookHeight(true)));
  setSectionInsets(ui::EdgeInsets{0, m.inset, 0, m.inset});
  setMiniItemSpacing(m.gap - 2);
  m_collectionItemsPerline = kBookCollectionBooksPerLine;
}

void ZQRBookCollectionVM::setBooks(const ZQRStoreBooks& books) {
  m_books = books;
  refreshUI();
  setDataSources(dataSourceWithBooks(m_books));
  // Comes last because the screen reloads on this signal and has to find the new sizes and items
  // in place.
  Q_EMIT dataSourcesChanged();
}

void ZQRBookCollectionVM::refreshUI() {
  setRowCount(m_books.size() >= 6 ? 2 : 1);
  if (m_books.isEmpty()) return;
  const ZQRStoreBook& first = m_books.first();
  const auto m = ZQRBookCollectionMetrics::forWidth(Device::profile().screenSize().width());
  if (bookCollectionAs<ZQRBookFolderItem>(first) || bookCollectionAs<ZQRRankItem>(first)) {
    setItemSize(QSizeF(m.itemWidth, m.bookHeight(false)));
  } else if (bookCollectionAs<ZQRAuthor>(first)) {
    setItemSize(QSizeF(kBookCollectionAuthorSide, kBookCollectionAuthorHeight));
    // Four avatars leave three gaps: at 375 that is (375 - 260 - 26) / 3, about 29.7.
    setMiniItemSpacing((Device::profile().screenSize().width() - 4 * kBookCollectionAuthorSide - 2 * m.inset) / 3);
    m_collectionItemsPerline = kBookCollectionAuthorsPerLine;
  }
}

QList<ZQRCollectionSection> ZQRBookCollectionVM::dataSourceWithBooks(const ZQRStoreBooks& books) const {
  if (books.isEmpty()) return {};
  const ZQRStoreBooks shown = books.mid(0, kMaxItems);
  if (bookCollectionAs<ZQRRankItem>(shown.first())) {
    // The owner's ranking records carry their place in the grid.
    qint64 place = 0;
    // Runs before the reformer, which copies top into the item's dictionary. The place counts
    // every shown model, and the write reaches the shared record itself, so other holders of it
    // see the number too.
    for (const ZQRStoreBook& book : shown) {
      ++place;
      if (const auto ranked = bookCollectionAs<ZQRRankItem>(book)) std::const_pointer_cast<ZQRRankItem>(ranked)->top = place;
    }
  }
  const ZQRBookCoverNameReformer reformer;
  ZQRCollectionSection items;
  for (const ZQRStoreBook& book : shown) {
    // A model the reformer can't convert still gets an item with an empty dictionary, so item
    // positions keep matching the models.
    const QVariantMap data = reformer.reformerDataWithModle(book).value_or(QVariantMap());
    if (bookCollectionAs<ZQRAuthor>(book)) {
      auto item = ZQRAuthorCollectionItemVM::initWithDict(data);
      item->setSubViewModel(ZQRAuthorCoverNameVM::initWithDict(data));
      // Needs the sub view model set first, as the command is stored there. Items take the command
      // held at build time.
      item->setDidClickCommand(m_didClickCommand);
      items << item;
    } else {
      auto item = ZQRBookCollectionItemVM::initWithDict(data);
      item->setSubViewModel(ZQRBookCoverNameVM::initWithDict(data));
      item->setDidClickCommand(m_didClickCommand);
      items << item;
    }
  }
  return {items};
}

double ZQRBookCollectionVM::heightAsSubView() const {
  const qint64 count = m_books.size();
  // At least 1, since the setter accepts 0 and the next line divides by it.
  const qint64 perLine = qMax<qint64>(1, m_collectionItemsPerline);
  // Rounds up: 2 books at three to a line give (2 + 2) / 3 = 1 row, and 4 give 2.
  const qint64 rows = count >= 6 ? 2 : (count + perLine - 1) / perLine;
  if (rows == 0) return 0;
  return double(rows) * itemSize().height() + double(rowCount() - 1) * miniLineSpacing();
}

}  // namespace zq
