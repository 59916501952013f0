#pragma once
// One row class drawing ten layouts, chosen once by the cell type at creation: books,
// collected items, recent listens, downloads, listener groups and book details. Each
// type builds its own subviews once; the data setters then change only texts, pictures,
// frames and visibility, so a reused row keeps nothing of its previous record. A field
// the type lacks stays null and every operation on it does nothing.
#include "platform/ui/WeakDelegate.h"
#include "widgets/ui/rows/ZQBookCommonCell.h"

namespace zq::ui {
class Button;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQBookDetail;
class ZQCollection;
class ZQDownloadItem;
class ZQListenerGroupDetail;
class ZQPlayHistory;
class ZQRTagView;
class ZQBooklistCell;

enum ZQBooklistCellType : qint64 {
  ZQBooklistCellTypeBook = 0,
  ZQBooklistCellTypeCollection = 1,
  ZQBooklistCellTypeHistory = 2,
  ZQBooklistCellTypeDownload = 3,
  ZQBooklistCellTypeUpdateTime = 4,
  ZQBooklistCellTypeNoCover = 5,
  ZQBooklistCellTypeListenerGroup = 6,
  ZQBooklistCellTypeHistoryRecommend = 7,
  ZQBooklistCellTypeMineHistory = 8,
  ZQBooklistCellTypeBookDetail = 9,
};

// Told about the row's button taps; a receiver overrides what it answers, the rest do
// nothing. The row itself deletes or recommends nothing.
class ZQBooklistCellDeletionDelegate {
 public:
  virtual ~ZQBooklistCellDeletionDelegate() = default;
  virtual void deleteDidFinishWithCell(ZQBooklistCell* cell) { Q_UNUSED(cell); }
  virtual void recommendButtonDidClickWithCell(ZQBooklistCell* cell) { Q_UNUSED(cell); }
};

class ZQBooklistCell : public ZQBookCommonCell {
  Q_OBJECT
 public:
  ZQBooklistCell(Style style, const QString& reuseIdentifier, qint64 cellType, QObject* parent = nullptr);
  ~ZQBooklistCell() override;

  // ---- data setters: one per kind of record; a null record fills empty texts ----
  void setupCellDataWithBook(const std::shared_ptr<ZQBook>& book) override;
  void setupCellDataWithBookDetail(const std::shared_ptr<ZQBookDetail>& detail);
  void setupCellDataWithCollect(const std::shared_ptr<ZQCollection>& collect);
  void setupCellDataWithHistory(const std::shared_ptr<ZQPlayHistory>& history);
  void setupCellDataWithDownload(const std::shared_ptr<ZQDownloadItem>& download);
  void setupCellDataWithListenerGroup(const std::shared_ptr<ZQListenerGroupDetail>& group);

  // The cover from its address ("loading_cover" until it loads; null reads as empty). The
  // id and type do not change the picture.
  void setCoverWithId(qint64 entityId, qint64 entityType, const QString& cover);
  // "serialize" for states 0 and 1, else "finish"; nothing in the download type.
  void setupSerialStateImage(qint64 state);
  // "album_icon" for programmes (2), else "book_icon"; only where the type has the mark.
  void setupEntityTypeImage(qint64 entityType);
  // Narrows the title to its one-line text (never widens it) and puts the update mark
  // 4 points after it, centred on it.
  void adjustNameLabelWith(const QString& name);

  // Creates the right-hand arrow in the content view.
  void addAccessoryImage();
  void onDeleteButtonClick(ui::Button* button);
  void onRecommendButtonClick(ui::Button* button);

  void layoutSubviews() override;

  qint64 cellType() const { return m_cellType; }
  ZQBooklistCellDeletionDelegate* delegate() const { return m_delegate.get(); }
  // Not owned; with an owner, calls stop once the owner is gone.
  void setDelegate(ZQBooklistCellDeletionDelegate* delegate, QObject* owner = nullptr) {
    m_delegate.set(delegate, owner);
  }

  ui::Label* announcerLabel() const { return m_announcerLabel; }
  ui::Label* sectionCountLabel() const { return m_sectionCountLabel; }
  ui::Label* hotLabel() const { return m_hotLabel; }
  ui::Label* listenTimeLabel() const { return m_listenTimeLabel; }
  ui::Label* downloadedSectionLabel() const { return m_downloadedSectionLabel; }
  ui::Button* deleteButton() const { return m_deleteButton; }
  ui::ImageView* intoImage() const { return m_intoImage; }
  ui::ImageView* updateImage() const { return m_updateImage; }
  ui::Label* updateTimeLabel() const { return m_updateTimeLabel; }
  ui::ImageView* entityTypeImage() const { return m_entityTypeImage; }
  ui::Label* listenerGroupDescL() const { return m_listenerGroupDescL; }
  ui::Label* listenerGroupTypeL() const { return m_listenerGroupTypeL; }
  ui::Label* listenerGroupCountL() const { return m_listenerGroupCountL; }
  ui::Button* recommendButton() const { return m_recommendButton; }
  ZQRTagView* boutiqueTagView() const { return m_boutiqueTagView; }

 private:
  enum class TagVariant { Book, BookDetail };
  void buildType();
  void buildBook();
  void buildCollection();
  void buildHistory();
  void buildDownload();
  void buildUpdateTime();
  void buildNoCover();
  void buildListenerGroup();
  void buildHistoryRecommend();
  void buildMineHistory();
  void buildBookDetail();
  ui::Label* addDetailLabel(const QRectF& frame);
  ui::Label* addCountLabel(const QRectF& frame);
  ui::Button* addDeleteButton(const QRectF& frame);
  ZQRTagView* addBoutiqueTag();
  // Moves the title to the entity mark's right edge + 5 with width W − left − 50.
  void moveTitleBesideEntityMark();
  void setTitleWidth(double width);
  void hideUpdateMark();
  void applyTagRule(qint64 payType, qint64 strategy, TagVariant variant);
  void placeTitleAndTag();
  void resetTexts();
  static void setText(ui::Label* label, const QString& text);

  qint64 m_cellType = ZQBooklistCellTypeBook;
  double m_screenWidth = 0;
  double m_tagGap = 4;
  ui::Label* m_announcerLabel = nullptr;
  ui::Label* m_sectionCountLabel = nullptr;
  ui::Label* m_hotLabel = nullptr;
  ui::Label* m_listenTimeLabel = nullptr;
  ui::Label* m_downloadedSectionLabel = nullptr;
  ui::Button* m_deleteButton = nullptr;
  ui::WeakDelegate<ZQBooklistCellDeletionDelegate> m_delegate;
  ui::ImageView* m_intoImage = nullptr;
  ui::ImageView* m_updateImage = nullptr;
  ui::Label* m_updateTimeLabel = nullptr;
  ui::ImageView* m_entityTypeImage = nullptr;
  ui::Label* m_listenerGroupDescL = nullptr;
  ui::Label* m_listenerGroupTypeL = nullptr;
  ui::Label* m_listenerGroupCountL = nullptr;
  ui::Button* m_recommendButton = nullptr;
  ZQRTagView* m_boutiqueTagView = nullptr;
};

}  // namespace zq
