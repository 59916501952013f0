#pragma once
// The cells of the cover-and-name grid: a book's hosts one ZQRBookCoverName, an author's
// one ZQRAuthorCoverName, each filling the content view edge to edge.
#include <memory>

#include "reader/book/ui/ZQRAuthorCoverName.h"
#include "reader/book/ui/ZQRBookCollectionItemVM.h"
#include "reader/book/ui/ZQRBookCoverName.h"
#include "reader/framework/ui/base/ZQRBaseCollectionViewCell.h"

namespace zq {

class ZQRBookCollectionCell : public ZQRBaseCollectionViewCell {
  Q_OBJECT
 public:
  explicit ZQRBookCollectionCell(const QString& reuseIdentifier = cellIdentifier(), QObject* parent = nullptr);
  static QString cellIdentifier() { return QStringLiteral("ZQRBookCollectionCell"); }
  static QString nibFileName() { return cellIdentifier(); }

  // Keeps a book item and binds the cover-and-name view to its sub view model; anything
  // else shows an empty item.
  void bindViewModel(const std::shared_ptr<ZQRItemViewModel>& viewModel) override;
  std::shared_ptr<ZQRBookCollectionItemVM> bookItemViewModel() const;
  ZQRBookCoverName* coverNameView() const { return m_coverNameView; }

 private:
  ZQRBookCoverName* m_coverNameView = nullptr;
};

class ZQRAuthorCollectionCell : public ZQRBaseCollectionViewCell {
  Q_OBJECT
 public:
  explicit ZQRAuthorCollectionCell(const QString& reuseIdentifier = cellIdentifier(), QObject* parent = nullptr);
  static QString cellIdentifier() { return QStringLiteral("ZQRAuthorCollectionCell"); }
  static QString nibFileName() { return cellIdentifier(); }

  void bindViewModel(const std::shared_ptr<ZQRItemViewModel>& viewModel) override;
  std::shared_ptr<ZQRAuthorCollectionItemVM> authorItemViewModel() const;
  ZQRAuthorCoverName* coverNameView() const { return m_coverNameView; }

 private:
  ZQRAuthorCoverName* m_coverNameView = nullptr;
};

}  // namespace zq
