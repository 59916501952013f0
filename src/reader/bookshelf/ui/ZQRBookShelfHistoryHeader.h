#pragma once
// The top of the shelf grid, 217 points high: a strip of up to four overlapping covers of
// the books read last (most recent first and on top, a fifth parked beyond the right
// edge), the title row "我的书架" and the switch "全部" / "已购". A tap on a cover opens
// the book at the saved place; a long press asks the screen for edit mode, in which each
// cover carries a delete mark that removes it from the reading history while the rest
// slide together.
#include <QList>
#include <QPointer>
#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/WeakDelegate.h"
#include "reader/bookshelf/ui/ZQRBookShelfHistroyVM.h"
#include "reader/framework/ui/base/ZQRBaseCollectionReuseableView.h"

namespace zq::ui {
class CollectionView;
class GestureRecognizer;
class ImageView;
class Label;
class LongPressGestureRecognizer;
class TapGestureRecognizer;
struct IndexPath;
}  // namespace zq::ui

namespace zq {

class ZQRBookShelfHistoryHeader;

class ZQRBookShelfHistoryHeaderDelegate {
 public:
  virtual ~ZQRBookShelfHistoryHeaderDelegate() = default;
  virtual void zqrBookShelfHistoryHeaderDidLongPressInSuperView(ZQRBookShelfHistoryHeader* header,
                                                                 ui::GestureRecognizer* recognizer) = 0;
  virtual void zqrBookShelfHistoryHeaderDidClickDeleteButtonWithItem(ZQRBookShelfHistoryHeader* header,
                                                                      const ZQRBookShelfHistoryItemVMPtr& item) = 0;
};

// One cover of the strip.
class ZQRBookShelfHistoryItemView : public ui::View {
 public:
  explicit ZQRBookShelfHistoryItemView(QObject* parent = nullptr);
  const ZQRBookShelfHistoryItemVMPtr& itemViewModel() const { return m_itemViewModel; }
  // Shows the entry's cover and opens it on a tap (while the delete mark is hidden).
  void setItemViewModel(const ZQRBookShelfHistoryItemVMPtr& item);
  ui::ImageView* bookCoverIV() const { return m_bookCoverIV; }
  ui::Button* deleteButton() const { return m_deleteButton; }
  ui::LongPressGestureRecognizer* longPressGR() const { return m_longPressGR; }
  void layoutSubviews() override;

 private:
  ZQRBookShelfHistoryItemVMPtr m_itemViewModel;
  ui::ImageView* m_bookCoverIV = nullptr;
  ui::Button* m_deleteButton = nullptr;
  ui::LongPressGestureRecognizer* m_longPressGR = nullptr;
  ui::TapGestureRecognizer* m_tapGR = nullptr;
};

// A switch button that draws a grey capsule behind its title while selected.
class ZQRSectionHeaderSelectedButton : public ui::Button {
 public:
  explicit ZQRSectionHeaderSelectedButton(QObject* parent = nullptr);
  ui::View* bgView() const { return m_bgView; }
  void setSelected(bool on) override;
  void layoutSubviews() override;

 private:
  ui::View* m_bgView = nullptr;
};

class ZQRBookShelfHistoryHeader : public ZQRBaseCollectionReuseableView {
  Q_OBJECT
 public:
  static constexpr double kCoverAreaHeight = 165;
  explicit ZQRBookShelfHistoryHeader(const QString& reuseIdentifier = cellIdentifier(), QObject* parent = nullptr);
  static QString cellIdentifier() { return QStringLiteral("ZQRBookShelfHistoryHeader"); }
  static double referenceHight() { return 217.0; }
  static ZQRBookShelfHistoryHeader* zqrDequeueReusableHeaderForColletionView(ui::CollectionView* collectionView,
                                                                             const ui::IndexPath& indexPath);

  // The frame of cover `index` of `count` shown covers, from the screen's width and size.
  static QRectF frameForIndex(int index, int count);
  // How far neighbouring covers overlap: 22 (3.5- and 4-inch and unknown), 18 (4.7), 10 (5.5).
  static double marginCrossCovers();

  const std::shared_ptr<ZQRBookShelfHistroyVM>& historyVM() const { return m_historyVM; }
  void setHistoryVM(const std::shared_ptr<ZQRBookShelfHistroyVM>& historyVM);
  void bindViewModel(const std::shared_ptr<ZQRViewModel>& viewModel = nullptr) override;
  ZQRBookShelfHistoryHeaderDelegate* delegate() const { return m_delegate.get(); }
  void setDelegate(ZQRBookShelfHistoryHeaderDelegate* delegate, QObject* owner = nullptr) { m_delegate.set(delegate, owner); }
  ui::CollectionView* collectionView() const { return m_collectionView; }
  void setCollectionView(ui::CollectionView* view) { m_collectionView = view; }

  ui::ImageView* backgroundIV() const { return m_backgroundIV; }
  const QList<ZQRBookShelfHistoryItemView*>& bookItemViews() const { return m_bookItemViews; }
  ZQRBookShelfHistoryItemView* backupItemView() const { return m_backupItemView; }
  ui::ImageView* emptyCover() const { return m_emptyCover; }
  ui::Label* emptyLabel() const { return m_emptyLabel; }
  ZQRSectionHeaderSelectedButton* allBooksBtn() const { return m_allBooksBtn; }
  ZQRSectionHeaderSelectedButton* purchasedBooksBtn() const { return m_purchasedBooksBtn; }

  void reloadCovers();
  void deleteEditItemAnimated();
  void updateDisplayRemove(ZQRBookShelfHistoryItemView* view);

 private:
  void buildSubviews();
  void setupBackupItemViewWithVM(const ZQRBookShelfHistoryItemVMPtr& item);
  void setupSignalForHistoryItemView(ZQRBookShelfHistoryItemView* view);

  std::shared_ptr<ZQRBookShelfHistroyVM> m_historyVM;
  ui::WeakDelegate<ZQRBookShelfHistoryHeaderDelegate> m_delegate;
  QPointer<ui::CollectionView> m_collectionView;
  ui::ImageView* m_backgroundIV = nullptr;
  QList<ZQRBookShelfHistoryItemView*> m_bookItemViews;
  ZQRBookShelfHistoryItemView* m_backupItemView = nullptr;
  QPointer<ZQRBookShelfHistoryItemView> m_editItemView;
  ui::ImageView* m_emptyCover = nullptr;
  ui::Label* m_emptyLabel = nullptr;
  ui::ImageView* m_myShelfMarkIcon = nullptr;
  ui::Label* m_myShelfLabel = nullptr;
  ZQRSectionHeaderSelectedButton* m_allBooksBtn = nullptr;
  ZQRSectionHeaderSelectedButton* m_purchasedBooksBtn = nullptr;
  QList<Observation> m_observations;
};

}  // namespace zq
