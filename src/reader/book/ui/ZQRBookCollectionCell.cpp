/*
 * Hosts a cover-and-name view inside a collection cell, once for books and once for authors. Each
 * constructor creates the view and pins it to the content view. On binding, the base takes the
 * item, the cell casts it to its own kind and passes the item's sub view model on to the hosted
 * view.
 */
#include "reader/book/ui/ZQRBookCollectionCell.h"

#include "platform/ui/LayoutConstraint.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
// Adds the view as well as pinning it, and does so first, since the constraints tie it to
// `content` as its parent.
void bookCollectionPinEdges(ui::View* view, ui::View* content) {
  view->setTranslatesAutoresizingMaskIntoConstraints(false);
  content->addSubview(view);
  ui::LayoutConstraint::activate({
      view->topAnchor().constraintEqualTo(content->topAnchor()),
      view->leftAnchor().constraintEqualTo(content->leftAnchor()),
      view->bottomAnchor().constraintEqualTo(content->bottomAnchor()),
      view->rightAnchor().constraintEqualTo(content->rightAnchor()),
  });
}
}  // namespace

ZQRBookCollectionCell::ZQRBookCollectionCell(const QString& reuseIdentifier, QObject* parent)
    : ZQRBaseCollectionViewCell(reuseIdentifier, parent) {
  setBackgroundColor(style::kClear);
  contentView()->setBackgroundColor(style::kClear);
  m_coverNameView = ZQRBookCoverName::loadFromNib();
  bookCollectionPinEdges(m_coverNameView, contentView());
}

void ZQRBookCollectionCell::bindViewModel(const std::shared_ptr<ZQRItemViewModel>& viewModel) {
  // The base goes first, because bookItemViewModel() reads the item back through itemViewModel().
  ZQRBaseCollectionViewCell::bindViewModel(viewModel);
  const auto item = bookItemViewModel();
  m_coverNameView->bindViewModel(item ? item->subViewModel() : nullptr);
}

std::shared_ptr<ZQRBookCollectionItemVM> ZQRBookCollectionCell::bookItemViewModel() const {
  // The cast gives null for an item of another kind as well as for no item.
  return std::dynamic_pointer_cast<ZQRBookCollectionItemVM>(itemViewModel());
}

ZQRAuthorCollectionCell::ZQRAuthorCollectionCell(const QString& reuseIdentifier, QObject* parent)
    : ZQRBaseCollectionViewCell(reuseIdentifier, parent) {
  setBackgroundColor(style::kClear);
  contentView()->setBackgroundColor(style::kClear);
  m_coverNameView = new ZQRAuthorCoverName;
  bookCollectionPinEdges(m_coverNameView, contentView());
}

void ZQRAuthorCollectionCell::bindViewModel(const std::shared_ptr<ZQRItemViewModel>& viewModel) {
  ZQRBaseCollectionViewCell::bindViewModel(viewModel);
  const auto item = authorItemViewModel();
  // A null sub view model is passed on deliberately: the hosted view then clears the name and tag
  // of the author shown before.
  m_coverNameView->bindViewModel(item ? item->subViewModel() : nullptr);
}

std::shared_ptr<ZQRAuthorCollectionItemVM> ZQRAuthorCollectionCell::authorItemViewModel() const {
  return std::dynamic_pointer_cast<ZQRAuthorCollectionItemVM>(itemViewModel());
}

}  // namespace zq
