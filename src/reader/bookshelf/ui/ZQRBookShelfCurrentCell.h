#pragma once
// The one cell of the shelf grid, three covers to a row: a shelf book (cover, title,
// reading progress or update mark, try-read badge, download button, selection mark in
// edit mode), a bought book (dimmed while the shelf is edited) or the add-book card. Its
// sizes come from the screen width (class-level reference metrics).
#include <QPointer>
#include <memory>

#include "platform/ui/WeakDelegate.h"
#include "reader/bookshelf/ui/ZQRBookShelfCurrentVM.h"
#include "reader/framework/ui/base/ZQRBaseCollectionViewCell.h"

namespace zq::ui {
class CollectionView;
class GestureRecognizer;
class ImageView;
class Label;
struct IndexPath;
}  // namespace zq::ui

namespace zq {

class ZQRBookShelfCurrentCell;
class ZQRDownloadButton;

class ZQRBookShelfCurrentCellDelegate {
 public:
  virtual ~ZQRBookShelfCurrentCellDelegate() = default;
  virtual void zqrBookShelfCurrentCellDidLongPress(ZQRBookShelfCurrentCell* cell, ui::GestureRecognizer* recognizer) {
    Q_UNUSED(cell);
    Q_UNUSED(recognizer);
  }
  virtual void zqrBookShelfCurrentCellDidClickDownloadButton(ZQRBookShelfCurrentCell* cell, ZQRDownloadButton* button) {
    Q_UNUSED(cell);
    Q_UNUSED(button);
  }
};

class ZQRBookShelfCurrentCell : public ZQRBaseCollectionViewCell, public ZQRBookShelfCurrentVMDelegate {
  Q_OBJECT
 public:
  explicit ZQRBookShelfCurrentCell(const QString& reuseIdentifier = cellIdentifier(), QObject* parent = nullptr);
  static QString cellIdentifier() { return QStringLiteral("ZQRBookShelfCurrentCell"); }

  // Lengths from the main screen's width W: margin 13 (W ≤ 375) or 17; inner space 27,
  // 35 or 43; width (W − 2 margins − 2 spaces) / 3; cover height width × 226 / 160.
  static double referenceSideMargin();
  static double referenceInnerSpace();
  static double referenceWidth();
  static double referenceCoverHeight();
  static double referenceHeightForAllBooks();
  static double referenceHeightForBoughtBooks();
  static ZQRBookShelfCurrentCell* zqrDequeueReusableCellForCollectionView(ui::CollectionView* collectionView,
                                                                           const ui::IndexPath& indexPath);
  virtual void updateZQRCellConstraints() {}

  ui::ImageView* bookCoverIV() const { return m_bookCoverIV; }
  ui::Label* bookNameLB() const { return m_bookNameLB; }
  ui::Label* stateLabel() const { return m_stateLabel; }
  ui::ImageView* tryReadLogo() const { return m_tryReadLogo; }
  ui::ImageView* selectIcon() const { return m_selectIcon; }
  ui::View* coverMaskView() const { return m_coverMaskView; }
  ZQRDownloadButton* downloadButton() const { return m_downloadButton; }

  ZQRBookShelfCurrentVMPtr currentCellVM() const { return m_currentCellVM.lock(); }
  ZQRBookShelfBoughtVMPtr boughtCellVM() const { return m_boughtCellVM.lock(); }
  std::shared_ptr<ZQRBookShelfEmptyVM> emptyCellVM() const { return m_emptyCellVM.lock(); }
  void setCurrentCellVM(const ZQRBookShelfCurrentVMPtr& viewModel);
  void setBoughtCellVM(const ZQRBookShelfBoughtVMPtr& viewModel);
  void setEmptyCellVM(const std::shared_ptr<ZQRBookShelfEmptyVM>& viewModel);
  // Binds whichever view model is set (the argument is not used).
  void bindViewModel(const std::shared_ptr<ZQRItemViewModel>& viewModel = nullptr) override;

  ZQRBookShelfCurrentCellDelegate* delegate() const { return m_delegate.get(); }
  void setDelegate(ZQRBookShelfCurrentCellDelegate* delegate, QObject* owner = nullptr) { m_delegate.set(delegate, owner); }
  bool isEditMode() const { return m_editMode; }
  // Takes effect at the next view-model setter.
  void setEditMode(bool on) { m_editMode = on; }
  bool isEditSelected() const { return m_editSelected; }
  // Every setting updates the mark; every YES bounces it.
  void setEditSelected(bool on);
  void startAnimation();

  void ZQRBookShelfCurrentVMDidChangeDownloadStatus(ZQRBookShelfCurrentVM* viewModel, qint64 state) override;
  void ZQRBookShelfCurrentVMDidChangeDownloadProgress(ZQRBookShelfCurrentVM* viewModel, double progress) override;

 private:
  void buildSubviews();
  // Stops being the download delegate of the shelf book shown before.
  void detachCurrent();

  ui::ImageView* m_bookCoverIV = nullptr;
  ui::Label* m_bookNameLB = nullptr;
  ui::Label* m_stateLabel = nullptr;
  ui::ImageView* m_tryReadLogo = nullptr;
  ui::ImageView* m_selectIcon = nullptr;
  ui::View* m_coverMaskView = nullptr;
  ZQRDownloadButton* m_downloadButton = nullptr;
  std::weak_ptr<ZQRBookShelfCurrentVM> m_currentCellVM;
  std::weak_ptr<ZQRBookShelfBoughtVM> m_boughtCellVM;
  std::weak_ptr<ZQRBookShelfEmptyVM> m_emptyCellVM;
  ui::WeakDelegate<ZQRBookShelfCurrentCellDelegate> m_delegate;
  bool m_editMode = false;
  bool m_editSelected = false;
};

}  // namespace zq
